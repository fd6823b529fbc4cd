#pragma once
#include <QPoint>
#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

// The saving toast, shown and hidden by the main window while a save runs;
// also a short notice ("the controller did not confirm the save").
class MessageTips : public QWidget {
    Q_OBJECT
public:
    explicit MessageTips(QWidget* parent = nullptr);

    QWidget* titleWid;
    QLabel* titleLab;
    QPushButton* clsBtn;
    QWidget* contentWid;
    QLabel* msgLab;

    // The saving text; stays until hidden.
    void showSaving();
    // text until closed, or for milliseconds (0: until closed).
    void showNotice(const QString& text, int milliseconds = 6000);
    QString noticeText() const { return notice; }

protected:
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void translateUI();
    QTimer* noticeTimer;
    QString notice;   // empty: the saving text
};
