/*
 * Converts curve percents to point positions and back, finds a curve's preset row, and places a
 * slider's value bubble and the live axis marker. Both conversion directions round to nearest with
 * lround, which is what lets every percent 0-100 read back as itself.
 */
#include "curvemath.h"

#include <QtGlobal>

#include <cmath>

namespace {

int clampPercent(int p)
{
    return qBound(0, p, 100);
}

// span * percent / 100, halves away from zero.
int scaled(int span, int percent)
{
    // Stick y at 34 %: 271 * 34 / 100 = 92.14, rounded to 92.
    return int(std::lround(double(span) * clampPercent(percent) / 100.0));
}

int percentOf(int offset, int span)
{
    if (span <= 0)
        return 0;
    // Clamping after rounding makes an offset past the end read 100 (999 on the stick) and a
    // negative one read 0.
    return clampPercent(int(std::lround(double(offset) * 100.0 / span)));
}

} // namespace

QPoint curvePosition(const CurveGeometry& g, int percentX, int percentY)
{
    return QPoint(scaled(g.spanX(), percentX), g.spanY() - scaled(g.spanY(), percentY));
}

int curvePercentX(const CurveGeometry& g, int x)
{
    return percentOf(x, g.spanX());
}

int curvePercentY(const CurveGeometry& g, int y)
{
    // y is measured up from the bottom: y 179 on the stick is offset 271 - 179 = 92, and 92 * 100
    // / 271 = 33.9, which rounds to 34.
    return percentOf(g.spanY() - y, g.spanY());
}

int curvePresetIndex(const CurvePresets& presets, const Curve& curve)
{
    for (int i = 0; i < kCurvePresetCount; ++i) {
        if (presets[size_t(i)] == curve)
            return i;
    }
    // No match returns 0, the custom row, so an unknown curve shows as custom.
    return 0;
}

int sliderBubbleX(int value, int minimum, int maximum, int sliderWidth)
{
    const int range = maximum - minimum;
    if (range <= 0)
        return 4;
    const int v = qBound(minimum, value, maximum);
    // The product is taken in 64 bits. Range 0-255, width 271, value 128: 128 * 255 / 255 + 4 =
    // 132.
    return int(qint64(v - minimum) * qMax(0, sliderWidth - 16) / range) + 4;
}

int liveAxisPosition(int raw, int width)
{
    if (width <= 0)
        return 0;
    // 255 on a 313-pixel view: 255 * 313 / 256 = 311 in integer division.
    return qBound(0, qBound(0, raw, 255) * width / 256, width - 1);
}
