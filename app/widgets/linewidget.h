#pragma once
#include <QList>
#include <QPair>
#include <QWidget>

class SonCtrl;

// Transparent overlay drawing white lines between the centres of its handles.
// It becomes the Qt parent and the limit of every handle given to it.
class LineWidget : public QWidget {
    Q_OBJECT
public:
    LineWidget(SonCtrl* start, SonCtrl* end, QWidget* parent = nullptr);

    void setLineWidth(int width) { lineWidth = width; }
    int getLineWidth() const { return lineWidth; }
    // Moves of these two are not tracked; pair them with a connected handle.
    void addLine(SonCtrl* from, SonCtrl* to);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QPointF centreOf(const QWidget* w) const;

    SonCtrl* startHandle;
    SonCtrl* endHandle;
    QList<QPair<SonCtrl*, SonCtrl*>> extraLines;
    int lineWidth = 2;
};
