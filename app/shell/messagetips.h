#pragma once
#include <QPoint>
#include <QWidget>

class QLabel;
class QPushButton;

// The saving toast: covers the page while a save thread runs. Shown and
// hidden by the main window; no timer of its own.
class MessageTips : public QWidget {
    Q_OBJECT
public:
    explicit MessageTips(QWidget* parent = nullptr);

    QWidget* titleWid;
    QLabel* titleLab;
    QPushButton* clsBtn;
    QWidget* contentWid;
    QLabel* msgLab;

protected:
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void translateUI();
    QPoint dragStartGlobal;
    QPoint dragStartFrame;
    bool dragging = false;
};
