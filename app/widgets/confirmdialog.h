#pragma once
#include <QDialog>
#include <QPoint>

class QLabel;
class QPushButton;

// Frameless Yes/No dialog; closing it is a rejection.
class ConfirmDialog : public QDialog {
    Q_OBJECT
public:
    ConfirmDialog();

    void setTitle(const QString& text);
    void setMessage(const QString& text);

    QLabel* labTitle;
    QLabel* labMsg;
    QPushButton* btnClose;
    QPushButton* btnYes;
    QPushButton* btnNo;

    // Yes and No as wide as their words, right-aligned; after a text or
    // No's visibility changed.
    void fitButtons();

protected:
    void changeEvent(QEvent* e) override;

private:
    void translateUI();
};
