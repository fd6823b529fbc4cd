/*
 * Shows a stick's live position as a marker moved over a picture, joined by a line to a fixed
 * centre marker. The constructor builds both markers and the line from a Layout and makes them
 * display-only. setPosition places the marker for each raw sample and works out whether the stick
 * rests near the centre. applyRestRule then hides the whole view or only the picture, according to
 * the AtRest rule; paintEvent reads that choice through pictureShown.
 */
#include "stickview.h"

#include <QPainter>

#include "analog/curvemath.h"
#include "linewidget.h"
#include "curvepoint.h"

const StickView::Layout StickView::kCompact{QSize(180, 180), QPoint(14, 15), 147,
                                            QRect(86, 89, 8, 8), QRect(70, 72, 8, 8), true};

StickView::Layout StickView::fullWidth(QSize size)
{
    // Both markers are centred on the width: for a 200 px width, half is 100, so the 8 px centre
    // starts at (96, 96) and the 2 px marker at (99, 99).
    const int half = size.width() / 2;
    return Layout{size, QPoint(0, 0), size.width(), QRect(half - 4, half - 4, 8, 8), QRect(half - 1, half - 1, 2, 2),
                  false};
}

StickView::StickView(const Layout& layout, QWidget* parent) : QWidget(parent), geometry_(layout)
{
    setObjectName(QStringLiteral("StickView"));
    resize(layout.size);
    if (layout.accentDots) {
        centre = CurvePoint::stickDot(this);
        liveMarker = CurvePoint::stickDot(this);
    } else {
        centre = new CurvePoint(this);
        liveMarker = new CurvePoint(this);
    }
    lineWidget = new LineWidget(centre, liveMarker, this);
    lineWidget->setGeometry(rect());
    lineWidget->setAttribute(Qt::WA_TransparentForMouseEvents);
    centre->setGeometry(layout.centre);
    liveMarker->setGeometry(layout.marker);
    for (CurvePoint* dot : {centre, liveMarker}) {
        dot->setEnabled(false);   // shows data; not for dragging
        dot->setFocusPolicy(Qt::NoFocus);
        dot->setAttribute(Qt::WA_TransparentForMouseEvents);
        dot->limitParent = nullptr;
    }
}

QPoint StickView::markerPosition(const Layout& layout, int x, int y)
{
    return layout.origin + QPoint(liveAxisPosition(x, layout.span), liveAxisPosition(y, layout.span));
}

void StickView::setPicture(const QString& path)
{
    if (path == picturePath)
        return;
    picturePath = path;
    pixmap = QPixmap(path);
    update();
}

void StickView::setAtRest(AtRest rule)
{
    restRule = rule;
    applyRestRule();
}

bool StickView::pictureShown() const
{
    return !(resting && restRule == AtRest::HidePicture);
}

void StickView::setPosition(int x, int y)
{
    liveMarker->move(markerPosition(geometry_, x, y));
    // Clamping before subtracting 128 keeps dx and dy within -128..127. For example, a sample of
    // (140, 135) gives 12² + 7² = 193, which is under 20² = 400, so the stick counts as resting.
    const int dx = qBound(0, x, 255) - 128, dy = qBound(0, y, 255) - 128;
    const bool nowResting = dx * dx + dy * dy < kRestDistance * kRestDistance;
    // The rule is reapplied only when the resting state flips, so a run of samples on one side
    // neither repaints the view nor toggles its visibility each time.
    if (nowResting != resting) {
        resting = nowResting;
        applyRestRule();
    }
    // A hidden marker sends its move only when shown; the line is drawn now.
    lineWidget->update();
}

void StickView::applyRestRule()
{
    if (restRule == AtRest::HideView)
        setVisible(!resting);
    update();
}

void StickView::paintEvent(QPaintEvent*)
{
    if (pixmap.isNull() || !pictureShown())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawPixmap(rect(), pixmap);
}
