#pragma once
#include <QList>
#include <QPair>
#include <QWidget>

class CurvePoint;

// Transparent overlay drawing white lines between the centres of its handles.
// It becomes the Qt parent and the limit of every handle given to it.
class LineWidget : public QWidget {
    Q_OBJECT
public:
    LineWidget(CurvePoint* start, CurvePoint* end, QWidget* parent = nullptr);

    void setLineWidth(int width) { lineWidth = width; }
    int getLineWidth() const { return lineWidth; }
    // Moves of these two are not tracked; pair them with a connected handle.
    void addLine(CurvePoint* from, CurvePoint* to);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QPointF centreOf(const QWidget* w) const;

    CurvePoint* startHandle;
    CurvePoint* endHandle;
    QList<QPair<CurvePoint*, CurvePoint*>> extraLines;
    int lineWidth = 2;
};
