/*
 * Draws a two-state switch as a rounded track with a round thumb that slides between its ends.
 * click flips the state, tells screen readers that the checked state changed and emits toggled;
 * setToggled sets the state without either. Both start a 10 ms timer, and onTimeout steps the
 * thumb 2 px per tick toward the matching end. A left-button release and Space or Enter all go
 * through click, so a disabled switch ignores them.
 */
#include "switchcontrol.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

SwitchControl::SwitchControl(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    connect(&animTimer, &QTimer::timeout, this, &SwitchControl::onTimeout);
}

QSize SwitchControl::sizeHint() const {
    return QSize(2 * (thumbSize + margin), thumbSize + 2 * margin);
}

QSize SwitchControl::minimumSizeHint() const { return sizeHint(); }

void SwitchControl::setToggled(bool checked) {
    switchOn = checked;
    animTimer.start(10);
}

void SwitchControl::onTimeout() {
    if (switchOn) {
        thumbX += 2;
        // The timer stops once the thumb reaches or passes an end, so a 2 px step can overshoot
        // the end by one pixel.
        if (thumbX >= width() - thumbSize)
            animTimer.stop();
    } else {
        thumbX -= 2;
        if (thumbX <= thumbSize / 2)
            animTimer.stop();
    }
    update();
}

void SwitchControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(Qt::NoPen);
    p.setRenderHint(QPainter::Antialiasing, true);

    QColor track;
    QColor thumb;
    qreal opacity;
    // A disabled switch is drawn with the off track whether it is on or off.
    if (!isEnabled()) {
        track = offColor;
        thumb = disabledColor;
        opacity = 0.26;
    } else if (switchOn) {
        track = onColor;
        thumb = QColor("#FFFFFFFF");
        opacity = 0.6;
    } else {
        track = offColor;
        thumb = QColor("#FFFFFFFF");
        opacity = 0.8;
    }

    QPainterPath path;
    path.addRoundedRect(QRectF(margin, margin, width() - 2 * margin, height() - 2 * margin),
                        radius, radius);
    p.setOpacity(opacity);
    p.setBrush(track);
    p.drawPath(path.simplified());

    p.setOpacity(1.0);
    p.setBrush(thumb);
    const qreal d = height() - 4;
    p.drawEllipse(QRectF(thumbX - thumbSize / 2, thumbY - thumbSize / 2 + 2, d, d));
}

void SwitchControl::mousePressEvent(QMouseEvent* e) {
    // Accepting the press keeps the release with this switch; the state changes only on release.
    if (isEnabled() && (e->buttons() & Qt::LeftButton))
        e->accept();
    else
        e->ignore();
}

void SwitchControl::mouseReleaseEvent(QMouseEvent* e) {
    if (!isEnabled() || e->type() != QEvent::MouseButtonRelease || e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    click();
}

void SwitchControl::click() {
    if (!isEnabled())
        return;
    switchOn = !switchOn;
    // Screen readers hear of the change before toggled is emitted, while the thumb is still at its
    // old end.
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
    emit toggled(switchOn);
    animTimer.start(10);
}

void SwitchControl::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        click();
    else
        QWidget::keyPressEvent(e);
}
