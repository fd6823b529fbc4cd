/*
 * Paints a QProgressBar as a vertical gauge. The background picture is stretched over the whole
 * widget, then a grey bar with rounded ends rises from the bottom to a height that fillHeight
 * scales from value().
 */
#include "levelbar.h"

#include "paths.h"

#include <QPainter>
#include <algorithm>

LevelBar::LevelBar(QWidget* parent)
    : QProgressBar(parent),
      background(paths::resourcePath(QStringLiteral("images/trigger_slices/2.png"))) {}

int LevelBar::fillHeight() const {
    // A reset bar reports minimum - 1 and a zero maximum has no scale: no fill.
    if (maximum() <= 0)
        return 0;
    // The value is scaled against maximum() alone and multiplied before dividing, then clamped to
    // 0 through height(). For example, value 50, maximum 100 and height 200 give 100.
    const int h = value() * height() / maximum();
    return std::min(height(), std::max(0, h));
}

void LevelBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.drawPixmap(rect(), background);
    const int h = fillHeight();
    if (h <= 0)
        return;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#B8BCBF"));
    // A radius of half the width makes both ends of the fill fully round.
    const qreal r = width() / 2.0;
    p.drawRoundedRect(QRectF(0, height() - h, width(), h), r, r);
}
