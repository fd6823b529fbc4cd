// Arithmetic shared by the curve editors and sliders of the stick, trigger
// and motion pages: percent <-> position of a curve point, the preset table,
// the place of a slider's value bubble. Pure functions, no widgets.
#pragma once

#include <QPoint>
#include <QSize>

#include <array>

// A curve point of size `point` moving inside `area` (top-left positions).
struct CurveGeometry {
    QSize area;
    QSize point;

    // The travel of a point's top-left along each axis; 0 when the point does
    // not fit (a degenerate area never divides by zero).
    int spanX() const { return area.width() > point.width() ? area.width() - point.width() : 0; }
    int spanY() const { return area.height() > point.height() ? area.height() - point.height() : 0; }
};

// Percent (clamped to 0-100) -> top-left inside the area. x grows with the
// physical travel, y shrinks with the output (screen y points down): 0/0 %
// is the bottom-left, 100/100 % the top-right. Rounded to the nearest pixel,
// so that every percent reads back as itself (truncation loses one percent
// on spans where a pixel is less than 1/100 of the travel apart).
QPoint curvePosition(const CurveGeometry& g, int percentX, int percentY);
// Top-left -> percent, each clamped to 0-100; 0 on a degenerate axis.
int curvePercentX(const CurveGeometry& g, int x);
int curvePercentY(const CurveGeometry& g, int y);

// A response curve: point A (x0, y0) and point B (x1, y1), in percent.
struct Curve {
    int ax, ay, bx, by;
    bool operator==(const Curve& o) const { return ax == o.ax && ay == o.ay && bx == o.bx && by == o.by; }
    bool operator!=(const Curve& o) const { return !(*this == o); }
};

// Indexed like the pages' preset combo boxes: 0 custom, 1 default, 2 fast,
// 3 slow. Row 0 equals row 1 until a page overwrites its own copy.
constexpr int kCurvePresetCount = 4;
using CurvePresets = std::array<Curve, kCurvePresetCount>;
constexpr CurvePresets kCurvePresets = {{{33, 34, 66, 67}, {33, 34, 66, 67}, {20, 66, 33, 80}, {66, 20, 80, 33}}};

// The first row equal to curve, or 0 when none is.
int curvePresetIndex(const CurvePresets& presets, const Curve& curve);

// The x of a slider's value bubble: (value - minimum) * (width - 16) /
// (maximum - minimum) + 4, the handle's centre minus 4. The value is clamped into the
// range first; an empty range puts the bubble at the start.
int sliderBubbleX(int value, int minimum, int maximum, int sliderWidth);

// Live view: a raw axis value 0-255 scaled to a view of `width` pixels
// (value * width / 256), clamped into the view.
int liveAxisPosition(int raw, int width);
