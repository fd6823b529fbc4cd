/*
 * A point widget dragged by mouse or moved by arrow keys inside the parent it was created with,
 * optionally kept on one side of a neighbour widget, emitting sigPosChanged when it moves;
 * stickDot makes a small cyan dot that only shows a position.
 */
#include "curvepoint.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <algorithm>

CurvePoint::CurvePoint(QWidget* parent) : QWidget(parent), limitParent(parent) {
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CurvePoint"));
    resize(400, 300);
    setWindowTitle(tr("Form"));
    // Tab focus lets the arrow keys reach keyPressEvent; holding Shift moves 10 pixels instead of
    // 1.
    setFocusPolicy(Qt::TabFocus);
}

CurvePoint* CurvePoint::stickDot(QWidget* area) {
    auto* dot = new CurvePoint(area);
    dot->setObjectName(QStringLiteral("testpoint"));
    dot->resize(8, 8);
    // Mouse events pass through and the dot takes no focus, so only code can move it.
    dot->setAttribute(Qt::WA_TransparentForMouseEvents);
    dot->setFocusPolicy(Qt::NoFocus);
    dot->setStyleSheet(QStringLiteral("#testpoint {background: #00FFFC; border-radius: 4px;}"));
    return dot;
}

void CurvePoint::setNeighbour(QWidget* neighbour, int side) {
    neighbour_ = neighbour;
    neighbourSide = side;
}

void CurvePoint::onExitClicked() { hide(); }

void CurvePoint::paintEvent(QPaintEvent*) {
    // Lets style sheets (images, borders, radii) apply to subclasses too.
    QStyleOption opt;
    opt.initFrom(this);
    QPainter p(this);
    style()->drawPrimitive(QStyle::PE_Widget, &opt, &p, this);
}

void CurvePoint::mousePressEvent(QMouseEvent* e) {
    pressed = true;
    pressOffset = e->globalPos() - frameGeometry().topLeft();
}

void CurvePoint::mouseMoveEvent(QMouseEvent* e) {
    if (!pressed || !limitParent)
        return;
    // Equals the position at the press plus the cursor's displacement since,
    // in the parent's coordinates.
    moveWithinLimits(mapToGlobal(e->pos() - pressOffset));
}

void CurvePoint::keyPressEvent(QKeyEvent* e) {
    const int step = (e->modifiers() & Qt::ShiftModifier) ? 10 : 1;
    QPoint by;
    switch (e->key()) {
    case Qt::Key_Left: by = QPoint(-step, 0); break;
    case Qt::Key_Right: by = QPoint(step, 0); break;
    case Qt::Key_Up: by = QPoint(0, -step); break;
    case Qt::Key_Down: by = QPoint(0, step); break;
    default:
        QWidget::keyPressEvent(e);
        return;
    }
    if (limitParent)
        moveWithinLimits(pos() + by);
}

void CurvePoint::moveWithinLimits(const QPoint& target) {
    // These are the highest positions that keep the whole point inside the parent, e.g. 192 for an
    // 8-wide point in a 200-wide parent.
    const int maxX = limitParent->width() - width();
    const int maxY = limitParent->height() - height();
    int x = target.x();
    int y = target.y();
    if (neighbour_) {
        const QPoint n = neighbour_->pos();
        // Side 0 keeps the point at or left of, and at or below, the neighbour's position, so a
        // neighbour at (50, 40) turns a target of (70, 20) into (50, 40); any other side mirrors
        // that.
        if (neighbourSide == 0) {
            x = std::min(x, n.x());
            y = std::max(y, n.y());
        } else {
            x = std::max(x, n.x());
            y = std::min(y, n.y());
        }
    }
    // The bounds win over the neighbour rule.
    x = std::min(maxX, std::max(0, x));
    y = std::min(maxY, std::max(0, y));
    move(x, y);
    // The signal is emitted even when clamping left the position unchanged; an actual move also
    // emits it through moveEvent.
    emit sigPosChanged();
}

void CurvePoint::mouseReleaseEvent(QMouseEvent*) { pressed = false; }

void CurvePoint::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    emit sigPosChanged();
}
