/*
 * A slider with one or two round handles on a groove, holding lower and upper values within min to
 * max. fraction and validLength turn a value into a pixel position, and valueAt turns a pixel back
 * into a value. A mouse press chooses a handle to drag or steps a value, a move drags the pressed
 * handle, and a release re-clamps and re-emits its value. Arrow, page, Home and End keys move the
 * lower handle, or the upper one with Shift or when there is no lower. Each setter clamps into the
 * range and emits a signal.
 */
#include "rangeslider.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

RangeSlider::RangeSlider(Qt::Orientation o, int h, QWidget* parent)
    : QWidget(parent), orientation(o), handles(h) {
    setMouseTracking(true);
    setFocusPolicy(Qt::TabFocus);
}

QSize RangeSlider::minimumSizeHint() const { return QSize(24, 11); }

int RangeSlider::length() const { return orientation == Qt::Horizontal ? width() : height(); }

int RangeSlider::validLength() const {
    const bool both = handles == DoubleHandles;
    // The handles' own sides are taken out of the length. With two handles both sides are removed,
    // because upperPos places the upper handle one side further along.
    return length() - 2 * kMargin - (both ? 2 * kHandleSide : kHandleSide);
}

// An empty range (minimum == maximum) puts every value at the start instead of
// dividing by zero.
double RangeSlider::fraction(int value) const {
    const int span = interval();
    // For example, with min 0 and interval() 100, the value 25 gives 0.25.
    return span == 0 ? 0.0 : double(value - min) / span;
}

int RangeSlider::lowerPos() const {
    // One pixel in from the start, truncated to an int.
    const float p = float(validLength()) * float(fraction(lower)) + 1.0f;
    return int(p);
}

int RangeSlider::upperPos() const {
    // Shifting the upper handle by one side when there is a lower handle keeps the two from
    // overlapping: at equal values, upperPos is lowerPos plus kHandleSide.
    const float p = float(validLength()) * float(fraction(upper)) + 1.0f +
                    (hasLower() ? float(kHandleSide) : 0.0f);
    return int(p);
}

QRect RangeSlider::handleRect(int pos) const {
    if (orientation == Qt::Horizontal)
        return QRect(pos, (height() - kHandleSide) / 2, kHandleSide, kHandleSide);
    return QRect((width() - kHandleSide) / 2, pos, kHandleSide, kHandleSide);
}

QRect RangeSlider::lowerHandleRect() const { return handleRect(lowerPos()); }
QRect RangeSlider::upperHandleRect() const { return handleRect(upperPos()); }

QRectF RangeSlider::grooveRect() const {
    if (orientation == Qt::Horizontal)
        return QRectF(1, (height() - kGroove) / 2, width() - 2, kGroove);
    return QRectF((width() - kGroove) / 2, 1, kGroove, height() - 2);
}

int RangeSlider::valueAt(double pos) const {
    const int v = validLength();
    if (v <= 0)
        return min;
    // Inverse of the position mapping, truncated toward zero and not clamped. For example, pos 50,
    // validLength 100, interval 10 and min 0 give 5. The setters clamp the result.
    return int(std::trunc(pos / v * interval() + min));
}

void RangeSlider::setLowerValue(int v) {
    // The value is clamped to the range but not to upper; callers keep lower at or below upper.
    // The signal is emitted even when the value is unchanged.
    lower = std::min(max, std::max(min, v));
    emit lowerValueChanged(lower);
    update();
}

void RangeSlider::setUpperValue(int v) {
    upper = std::min(max, std::max(min, v));
    emit upperValueChanged(upper);
    update();
}

void RangeSlider::setMaximum(int m) {
    // A maximum below min swaps the two: min 10 with setMaximum(5) gives 5 to 10. lower and upper
    // are not re-clamped here.
    if (m >= min) {
        max = m;
    } else {
        max = min;
        min = m;
    }
    update();
    emit rangeChanged(min, max);
}

void RangeSlider::setMinimum(int m) {
    if (m <= max) {
        min = m;
    } else {
        min = max;
        max = m;
    }
    update();
    emit rangeChanged(min, max);
}

void RangeSlider::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF groove = grooveRect();
    p.setPen(QPen(Qt::gray, 0.8));
    p.setBrush(QColor(208, 208, 208));
    p.drawRoundedRect(groove, 1, 1);

    p.setPen(QPen(Qt::darkGray, 0));
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(QColor(250, 250, 250));
    // The circle's diameter is four thirds of a handle side, so it extends past the handle
    // rectangle.
    const int radius = 2 * kHandleSide / 3;
    const QRect lr = lowerHandleRect();
    const QRect ur = upperHandleRect();
    if (hasLower())
        p.drawEllipse(QRectF(lr).center(), radius, radius);
    if (hasUpper())
        p.drawEllipse(QRectF(ur).center(), radius, radius);

    p.setRenderHint(QPainter::Antialiasing, false);
    // The coloured span lies between the inner edges of the handles that exist; a missing handle's
    // side is measured from its rectangle's far edge instead.
    QRectF span = groove;
    if (orientation == Qt::Horizontal) {
        span.setLeft((hasLower() ? lr.right() : lr.left()) + 2);
        span.setRight((hasUpper() ? ur.left() : ur.right()) - 2);
    } else {
        span.setTop((hasLower() ? lr.bottom() : lr.top()) + 0.5);
        span.setBottom((hasUpper() ? ur.top() : ur.bottom()) - 0.5);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(rangeColour);
    p.drawRect(span);
}

void RangeSlider::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    const bool horizontal = orientation == Qt::Horizontal;
    const int posValue = horizontal ? e->pos().x() : e->pos().y();
    const int posCheck = horizontal ? e->pos().y() : e->pos().x();
    const int posMax = horizontal ? height() : width();
    const int pL = lowerPos();
    const int pU = upperPos();

    // Upper wins where the two rectangles overlap.
    upperPressed = hasUpper() && upperHandleRect().contains(e->pos());
    if (!upperPressed)
        lowerPressed = hasLower() && lowerHandleRect().contains(e->pos());
    if (upperPressed)
        pressDelta = posValue - pU - kHandleSide / 2;
    else if (lowerPressed)
        pressDelta = posValue - pL - kHandleSide / 2;

    // Clicks within 2 pixels of the cross-axis edges do not step, though a handle pressed there
    // can still be dragged.
    if (posCheck < 2 || posCheck > posMax - 2)
        return;

    const int span = interval();
    // A tenth of the interval, at least 1: an interval of 50 steps by 5, an interval of 7 by 1.
    const int step = span > 9 ? span / 10 : 1;

    if (posValue < pL) {
        setLowerValue(lower - step);
        return;
    }
    const bool onLower = hasLower() && posValue <= pL + kHandleSide;
    const bool onOrBeyondUpper = hasUpper() && posValue >= pU;
    // A click on the lower handle or at the upper handle changes nothing; only a click past the
    // upper handle's far edge steps upper up.
    if (onLower || onOrBeyondUpper) {
        if (posValue > pU + kHandleSide)
            setUpperValue(upper + step);
        return;
    }
    bool moveLower;
    // Between the two handles, the handle on the nearer half moves one step toward the click,
    // stopping at the other handle.
    if (handles == DoubleHandles)
        moveLower = posValue - pL - kHandleSide < (pU - pL - kHandleSide) / 2;
    else
        moveLower = hasLower();
    if (moveLower)
        setLowerValue(std::min(lower + step, upper));
    else
        setUpperValue(std::max(upper - step, lower));
}

void RangeSlider::mouseMoveEvent(QMouseEvent* e) {
    if (!(e->buttons() & Qt::LeftButton))
        return;
    const int posValue = orientation == Qt::Horizontal ? e->pos().x() : e->pos().y();
    const bool both = handles == DoubleHandles;
    if (lowerPressed && hasLower()) {
        // A lower handle dragged past the upper position snaps to upper.
        if (posValue - pressDelta + kHandleSide / 2 > upperPos())
            setLowerValue(upper);
        else
            setLowerValue(valueAt(double(posValue - pressDelta - 6)));
    } else if (upperPressed && hasUpper()) {
        // The upper handle must stay at least 1.5 sides past the lower position (0.5 with one
        // handle); closer than that, it snaps to lower.
        if (lowerPos() + (both ? 1.5 : 0.5) * kHandleSide <= posValue - pressDelta)
            setUpperValue(valueAt(double(posValue - (both ? kHandleSide : 0) - pressDelta - 6)));
        else
            setUpperValue(lower);
    }
}

void RangeSlider::mouseReleaseEvent(QMouseEvent*) {
    // The final value is re-clamped and emitted once more after the drag.
    if (lowerPressed) {
        lowerPressed = upperPressed = false;
        lower = std::min(max, std::max(min, lower));
        emit lowerValueChanged(lower);
        update();
    } else if (upperPressed) {
        upperPressed = false;
        upper = std::min(max, std::max(min, upper));
        emit upperValueChanged(upper);
        update();
    }
}

void RangeSlider::keyPressEvent(QKeyEvent* e) {
    // The same tenth-of-interval step as a mouse click.
    const int page = interval() > 9 ? interval() / 10 : 1;
    int delta = 0;
    switch (e->key()) {
    case Qt::Key_Left: case Qt::Key_Down: delta = -1; break;
    case Qt::Key_Right: case Qt::Key_Up: delta = 1; break;
    case Qt::Key_PageDown: delta = -page; break;
    case Qt::Key_PageUp: delta = page; break;
    // A whole-range delta is clamped to the end, so Home and End jump to the limits.
    case Qt::Key_Home: delta = min - max; break;
    case Qt::Key_End: delta = max - min; break;
    default:
        QWidget::keyPressEvent(e);
        return;
    }
    // Shift picks the upper handle when both exist; with no lower handle, the upper one always
    // moves.
    const bool upperHandle = !hasLower() || (hasUpper() && (e->modifiers() & Qt::ShiftModifier));
    // A handle stops at the other one, as when dragged.
    if (upperHandle)
        setUpperValue(std::max(hasLower() ? lower : min, std::min(max, upper + delta)));
    else
        setLowerValue(std::min(hasUpper() ? upper : max, std::max(min, lower + delta)));
}

void RangeSlider::changeEvent(QEvent* e) {
    if (e->type() == QEvent::EnabledChange) {
        // The span colour follows the enabled state.
        rangeColour = isEnabled() ? rangeColourEnabled : rangeColourDisabled;
        update();
    }
    QWidget::changeEvent(e);
}
