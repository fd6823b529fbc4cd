/*
 * Builds the curve editor from a Layout: two disabled fixed markers, two draggable points and a
 * LineWidget overlay joining start, A, B and end. setCurve places A and B through curvePosition,
 * and curve() reads them back through curvePercentX and curvePercentY, so both directions use the
 * one CurveGeometry built here. nameParts gives A and B names and help for screen readers.
 */
#include "curvearea.h"

#include <QCoreApplication>

#include "keyboardaccess.h"
#include "linewidget.h"
#include "curvepoint.h"

CurveArea::CurveArea(const Layout& layout, QWidget* parent) : QWidget(parent)
{
    resize(layout.area);
    // The geometry's height is the line overlay's height, not the area's, so vertical percent is
    // measured over lineHeight minus the point's height: 292 - 21 = 271 pixels for the stick.
    geom = CurveGeometry{QSize(layout.area.width(), layout.lineHeight), layout.point};

    // The object names set here are what the tests look the parts up by ("RockerPointA" and so
    // on).
    auto make = [](const char* name, const QRect& r) {
        auto* p = new CurvePoint;
        p->setObjectName(QLatin1String(name));
        p->setGeometry(r);
        return p;
    };
    startPoint = make(layout.startName, layout.start);
    a = make(layout.pointAName, QRect(layout.aAt, layout.point));
    b = make(layout.pointBName, QRect(layout.bAt, layout.point));
    endPoint = make(layout.endName, layout.end);
    startPoint->setEnabled(false);
    endPoint->setEnabled(false);
    a->setCursor(Qt::PointingHandCursor);
    b->setCursor(Qt::PointingHandCursor);
    // A stays left of and below B, B right of and above A.
    b->setNeighbour(a, 1);
    a->setNeighbour(b, 0);

    line = new LineWidget(a, b, this);
    line->setObjectName(QStringLiteral("curveLineWid"));
    line->setLineWidth(2);
    line->addLine(startPoint, a);
    line->addLine(b, endPoint);
    // The overlay is as tall as the height the geometry converts with, so the drawn line and the
    // percent math share one vertical extent.
    line->setGeometry(0, 0, layout.area.width(), layout.lineHeight);
    // The markers under the points, so a point is never hidden by them.
    startPoint->lower();
    endPoint->lower();
    a->raise();
    b->raise();
}

void CurveArea::placePoint(CurvePoint* p, int px, int py)
{
    const QPoint target = curvePosition(geom, px, py);
    if (p->pos() != target)
        p->move(target);
}

void CurveArea::setCurve(const Curve& c)
{
    placePoint(a, c.ax, c.ay);
    placePoint(b, c.bx, c.by);
}

Curve CurveArea::curve() const
{
    // Percent is read from the positions, so a value clamped on the way in reads back clamped:
    // {64, 192, -3, 1000} is set and {64, 100, 0, 100} comes back.
    return Curve{curvePercentX(geom, a->x()), curvePercentY(geom, a->y()), curvePercentX(geom, b->x()),
                 curvePercentY(geom, b->y())};
}

void CurveArea::nameParts(const QString& owner)
{
    // n runs 1 then 2, so A is "曲线点 1" and B "曲线点 2", each passed with owner through
    // keyboard::within.
    int n = 1;
    for (CurvePoint* p : {a, b}) {
        p->setAccessibleName(keyboard::within(owner, QCoreApplication::translate("Keyboard", "曲线点 %1").arg(n++)));
        p->setAccessibleDescription(keyboard::pointHelp());
    }
}
