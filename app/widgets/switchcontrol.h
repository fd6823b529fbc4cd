#pragma once
#include <QColor>
#include <QTimer>
#include <QWidget>

// Animated on/off switch. Only a left-button release toggles it.
class SwitchControl : public QWidget {
    Q_OBJECT
public:
    explicit SwitchControl(QWidget* parent = nullptr);

    bool isToggled() const { return switchOn; }
    // Shows a state without emitting `toggled`.
    void setToggled(bool checked);
    // As a click: flips the state and emits `toggled` (also Space and Enter).
    void click();
    void setOffColor(const QColor& c) { offColor = c; update(); }
    void setOnColor(const QColor& c) { onColor = c; update(); }
    QColor getOffColor() const { return offColor; }
    QColor getOnColor() const { return onColor; }
    double thumbPosition() const { return thumbX; }
    bool isAnimating() const { return animTimer.isActive(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void toggled(bool checked);

private slots:
    void onTimeout();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool switchOn = false;
    QColor offColor{Qt::red};
    QColor onColor{0, 150, 136};
    QColor disabledColor{190, 190, 190};
    double radius = 8.0;
    short thumbSize = 16;
    short margin = 3;
    double thumbX = 8;
    double thumbY = 8;
    QTimer animTimer;
};
