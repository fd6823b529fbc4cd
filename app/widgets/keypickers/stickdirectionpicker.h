// The stick-direction key picker shared by the stick page (target 0) and the
// motion page (target 1): seventeen controller buttons and a no-key button,
// "选择" and "取消". It remembers one chosen key code per target. One
// instance lives in the main window, hidden until a page opens it; while it is
// shown the rest of the window is disabled.
#pragma once

#include <QWidget>

#include <array>
#include <vector>

class QPushButton;

class StickDirectionPicker : public QWidget {
    Q_OBJECT
public:
    // parent: the main window; the picker sits in its bottom-right corner.
    explicit StickDirectionPicker(QWidget* parent = nullptr);

    static constexpr int kKeyCount = 18;

    int target = 0;   // 0 stick page, 1 motion page

    int currentTargetKey() const { return targetKey[size_t(target == 0 ? 0 : 1)]; }
    void setCurrentTargetKey(int code) { targetKey[size_t(target == 0 ? 0 : 1)] = code; }

    const std::vector<QPushButton*>& keyButtons() const { return buttons; }
    QPushButton* selectButton() const { return okBtn; }
    QPushButton* cancelButton() const { return cancelBtn; }
    QPushButton* closeButton() const { return clsBtn; }

signals:
    void onStickKeyChosen(QString strKey);
    void onMotionKeyChosen(QString strKey);

public slots:
    void closeClick();
    void cancelClick();
    void selectClick();
    void refreshCtrls();
    void disableAllWidgets(QWidget* parentWidget, QWidget* exceptWidget);
    void enableAllWidgets(QWidget* parentWidget, QWidget* exceptWidget);
    void selectKeyClick() {}
    void keySelectClick() {}

protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void translateUI();
    void fitButtons();

    std::vector<QPushButton*> buttons;
    std::array<int, 2> targetKey{{0, 0}};
    QWidget* keyWid;
    QPushButton* clsBtn;
    QPushButton* cancelBtn;
    QPushButton* okBtn;
};
