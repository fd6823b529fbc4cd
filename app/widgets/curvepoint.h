#pragma once
#include <QPoint>
#include <QWidget>

// A child widget the user drags inside `limitParent`, optionally kept on one
// side of a neighbour. Curve points and the movable popups build on it.
class CurvePoint : public QWidget {
    Q_OBJECT
public:
    explicit CurvePoint(QWidget* parent = nullptr);

    // An 8 x 8 accent dot that marks a stick's position on a live view; it
    // takes no mouse input.
    static CurvePoint* stickDot(QWidget* area);

    // side 0: stay left of and below the neighbour; side 1: right of and above.
    void setNeighbour(QWidget* neighbour, int side);
    QWidget* neighbour() const { return neighbour_; }

    QWidget* limitParent = nullptr;

signals:
    void sigPosChanged();

public slots:
    void onExitClicked();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    // Arrows move by a pixel, with Shift by ten.
    void keyPressEvent(QKeyEvent* e) override;
    void moveEvent(QMoveEvent* e) override;

private:
    void moveWithinLimits(const QPoint& target);
    bool pressed = false;
    QPoint pressOffset;
    QWidget* neighbour_ = nullptr;
    int neighbourSide = 0;
};
