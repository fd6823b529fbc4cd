/*
 * Declares a Yes/No dialog with title and message labels, close, Yes and No buttons, setters for
 * both texts, and retranslation on language change.
 */
#pragma once
#include <QDialog>
#include <QPoint>

class QLabel;
class QPushButton;

// Frameless Yes/No dialog; closing it is a rejection.
class ConfirmDlg : public QDialog {
    Q_OBJECT
public:
    ConfirmDlg();

    void setTitle(const QString& text);
    void setMessage(const QString& text);

    QLabel* labTitle;
    QLabel* labMsg;
    QPushButton* btnClose;
    QPushButton* btnYes;
    QPushButton* btnNo;

protected:
    void changeEvent(QEvent* e) override;

private:
    void translateUI();
};
