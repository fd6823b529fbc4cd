// A stick's live position over a picture: a marker joined by a line to the
// centre, fed raw axis values 0-255 (128 centred) from the live feed.
#pragma once

#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

class LineWidget;
class CurvePoint;

class StickView : public QWidget {
    Q_OBJECT
public:
    struct Layout {
        QSize size;
        QPoint origin;      // the marker's top-left at raw 0, 0
        int span = 0;       // pixels the raw range 0-256 covers on each axis
        QRect centre;       // the centre marker
        QRect marker;       // the live marker before the first sample
        bool accentDots = false;   // both markers the 8 px accent dot; else named by the page's style sheet
    };
    // The test page's and the streamer's 180 px view: the 8 px dot travels
    // 147 px from (14, 15), over images/anchor_slices/rocker.png.
    static const Layout kCompact;
    // The stick and motion pages' view: the raw range spans the whole width,
    // a 2 px marker and an 8 px centre.
    static Layout fullWidth(QSize size);

    // What the view leaves out while the stick rests near the centre.
    enum class AtRest { ShowAll, HidePicture, HideView };
    // Closer to the centre than this (in raw units): at rest.
    static constexpr int kRestDistance = 20;

    explicit StickView(const Layout& layout, QWidget* parent = nullptr);

    // The marker's top-left for a sample; values outside 0-255 count as the
    // nearest end.
    static QPoint markerPosition(const Layout& layout, int x, int y);

    // Drawn stretched over the view, under the line and the markers.
    void setPicture(const QString& path);
    QString picture() const { return picturePath; }
    void setAtRest(AtRest rule);
    bool atRest() const { return resting; }
    // False while the rest rule hides the picture.
    bool pictureShown() const;

    CurvePoint* marker() const { return liveMarker; }
    CurvePoint* centreMarker() const { return centre; }
    LineWidget* line() const { return lineWidget; }
    const Layout& layout() const { return geometry_; }

public slots:
    void setPosition(int x, int y);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void applyRestRule();

    Layout geometry_;
    CurvePoint* centre;
    CurvePoint* liveMarker;
    LineWidget* lineWidget;
    QString picturePath;
    QPixmap pixmap;
    AtRest restRule = AtRest::ShowAll;
    bool resting = true;
};
