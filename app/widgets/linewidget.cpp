/*
 * Draws white lines between the centres of CurvePoint handles, which it reparents to itself and
 * sets as their limitParent. Only the constructor's two handles are connected, so their
 * sigPosChanged schedules a repaint. Pairs added by addLine are reparented but are drawn only when
 * something else triggers a paint. Any line with a null end is skipped.
 */
#include "linewidget.h"

#include <QPainter>

#include "curvepoint.h"

LineWidget::LineWidget(CurvePoint* start, CurvePoint* end, QWidget* parent)
    : QWidget(parent), startHandle(start), endHandle(end) {
    for (CurvePoint* h : {start, end}) {
        if (!h)
            continue;
        h->setParent(this);
        h->limitParent = this;
        // update, not repaint: a point moves while its window is being
        // shown too, where painting at once is not allowed.
        connect(h, &CurvePoint::sigPosChanged, this, [this] { update(); });
    }
}

void LineWidget::addLine(CurvePoint* from, CurvePoint* to) {
    for (CurvePoint* h : {from, to}) {
        if (!h)
            continue;
        h->setParent(this);
        h->limitParent = this;
    }
    extraLines.append(qMakePair(from, to));
}

QPointF LineWidget::centreOf(const QWidget* w) const {
    // Mapping through global coordinates gives the centre in this widget's coordinates whatever
    // the handle's parent chain is.
    const QPoint global = w->mapToGlobal(w->rect().center());
    return QPointF(global - mapToGlobal(QPoint(0, 0)));
}

void LineWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QBrush(Qt::white), lineWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    if (startHandle && endHandle)
        p.drawLine(centreOf(startHandle), centreOf(endHandle));
    // Extra lines are drawn in the order they were added, on top of the main line.
    for (const auto& line : extraLines) {
        if (line.first && line.second)
            p.drawLine(centreOf(line.first), centreOf(line.second));
    }
}
