#pragma once
#include <QWidget>

class QFrame;
class QPushButton;

// Base of every tab page: the back button and the save/reset bar.
class baseTabForm : public QWidget {
    Q_OBJECT
public:
    explicit baseTabForm(QWidget* parent = nullptr);

    QPushButton* returnBtn;
    QPushButton* saveBtn;
    QPushButton* resetBtn;
    QFrame* tableLine;

protected slots:
    virtual void SlotSaveBtnClicked();
    virtual void SlotResetBtnClicked();

public slots:
    // Default: back to the profile layer without saving anything.
    virtual void returnClicked();

protected:
    // The page's own texts, again on every language change (the base's
    // changeEvent calls it after its own texts); pages override only this.
    virtual void translateUI() {}
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void translateBar();
};
