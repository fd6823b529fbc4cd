// The curve editor of the stick and trigger pages: an area in which two
// draggable points A and B move, joined by a white line from a fixed start
// marker through A and B to a fixed end marker. A stays left of and below B
// while dragged. A point's percent is read from its position; placement
// rounds, so every percent set reads back as itself.
#pragma once

#include "curvemath.h"

#include <QWidget>

class LineWidget;
class CurvePoint;

class CurveArea : public QWidget {
    Q_OBJECT
public:
    struct Layout {
        QSize area;          // the widget's own size
        int lineHeight;      // the line overlay's height (the conversion uses it)
        QSize point;         // size of A and B
        QRect start, end;    // the fixed markers
        QPoint aAt, bAt;     // where A and B sit before any curve is set
        const char* startName;
        const char* pointAName;
        const char* pointBName;
        const char* endName;
    };

    CurveArea(const Layout& layout, QWidget* parent = nullptr);

    // Moves A and B to the curve (percent, each clamped to 0-100); a point
    // already there is not moved.
    void setCurve(const Curve& c);
    // Percent of A and B as shown.
    Curve curve() const;
    const CurveGeometry& geometryOfPoints() const { return geom; }

    // Names A and B for screen readers, as parts of owner ("Response curve").
    void nameParts(const QString& owner);

    CurvePoint* pointA() const { return a; }
    CurvePoint* pointB() const { return b; }
    CurvePoint* startMarker() const { return startPoint; }
    CurvePoint* endMarker() const { return endPoint; }
    LineWidget* lines() const { return line; }

private:
    void placePoint(CurvePoint* p, int px, int py);

    CurveGeometry geom;
    LineWidget* line;
    CurvePoint* startPoint;
    CurvePoint* a;
    CurvePoint* b;
    CurvePoint* endPoint;
};
