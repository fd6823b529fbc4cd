/*
 * Draws a colour picker: an outer ring shaded from the current colour through black and white, a
 * black band, and a conical hue disc with a small square marker at the last pick. Mouse presses
 * inside the disc, drags and the arrow and page keys all end in pickAt, which places the marker,
 * reads the hue the painter draws at that angle through hueAt, applies the stored lightness
 * through withLightness and emits SigSelectColor. setLightness rewrites the current colour and
 * emits as well, while setCurrentColor only repaints. pickEnabled gates mouse input, keys, focus
 * and the drawing of the marker.
 */
#include "colorwheel.h"

#include <QConicalGradient>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace {

// Hue disc stops, counter-clockwise from 3 o'clock.
const QGradientStops& hueStops()
{
    // Positions run from 0 to 1 round the conical gradient, and the first and last stops are the
    // same red, so the colour joins up where the gradient wraps.
    static const QGradientStops stops = {
        {0.0, QColor(255, 0, 0)},   {0.17, QColor(255, 0, 255)}, {0.34, QColor(0, 0, 255)},
        {0.52, QColor(0, 255, 255)}, {0.69, QColor(0, 255, 0)},  {0.86, QColor(255, 255, 0)},
        {1.0, QColor(255, 0, 0)},
    };
    return stops;
}

// Colour of the conical gradient at angle degrees (0 at 3 o'clock, growing
// counter-clockwise), as the painter draws it.
QColor hueAt(qreal degrees)
{
    // Adding 360 before fmod turns -90 into 270, since fmod keeps the sign of a negative input.
    // For example, 90 degrees gives t = 0.25, which lies between the stops at 0.17 and 0.34, so f
    // = 0.08 / 0.17 ≈ 0.47 and red falls from 1 to about 0.53 on the way from magenta to blue.
    const qreal t = std::fmod(degrees + 360.0, 360.0) / 360.0;
    const QGradientStops& stops = hueStops();
    for (int i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].first) {
            const qreal span = stops[i].first - stops[i - 1].first;
            const qreal f = span > 0 ? (t - stops[i - 1].first) / span : 0;
            const QColor a = stops[i - 1].second, b = stops[i].second;
            return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * f, a.greenF() + (b.greenF() - a.greenF()) * f,
                                    a.blueF() + (b.blueF() - a.blueF()) * f);
        }
    }
    return stops.last().second;
}

} // namespace

ColorWheel::ColorWheel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ColorWheel"));
    resize(400, 300);
    setWindowTitle(tr("Form"));
    setCursor(Qt::CrossCursor);
    setFocusPolicy(Qt::TabFocus);
}

void ColorWheel::setPickEnabled(bool enabled)
{
    pickEnabled = enabled;
    // The focus policy follows pickEnabled, so a disabled wheel can't be reached with Tab.
    setFocusPolicy(enabled ? Qt::TabFocus : Qt::NoFocus);
    update();
}

void ColorWheel::keyPressEvent(QKeyEvent* e)
{
    qreal turn = 0;
    switch (e->key()) {
    case Qt::Key_Right: case Qt::Key_Up: turn = 5; break;
    case Qt::Key_Left: case Qt::Key_Down: turn = -5; break;
    case Qt::Key_PageUp: turn = 30; break;
    case Qt::Key_PageDown: turn = -30; break;
    // Other keys go to QWidget and can propagate. The turning keys are taken even when picking is
    // off.
    default:
        QWidget::keyPressEvent(e);
        return;
    }
    if (!pickEnabled)
        return;
    // The y offset is negated because screen y grows downward, so atan2 gives an angle that grows
    // counter-clockwise, the same as the gradient.
    const QPointF d = QPointF(markerRect.center()) - discCentre();
    // A marker near the middle moves out towards the rim, so each step shows.
    // The hue grows clockwise round the wheel.
    const qreal degrees = qRadiansToDegrees(std::atan2(-d.y(), d.x())) - turn;
    // Radius floor: with a disc radius of 150, a marker at the centre is moved out to 120, so the
    // turn changes a visible position and hue.
    const qreal r = std::max(std::hypot(d.x(), d.y()), 0.8 * discRadius());
    const qreal a = qDegreesToRadians(degrees);
    // The sine term is negated to go back from the counter-clockwise angle to screen y, which
    // grows downward.
    pickAt((discCentre() + QPointF(r * std::cos(a), -r * std::sin(a))).toPoint());
}

QPointF ColorWheel::discCentre() const
{
    // The disc occupies the middle three quarters of the widget, using integer division; at the
    // default 400x300 its centre is (200, 150).
    return QRectF(width() / 8, height() / 8, 3 * width() / 4, 3 * height() / 4).center();
}

qreal ColorWheel::discRadius() const
{
    // Taken from the width alone: a width of 400 gives 150.
    return width() * 3 / 8;
}

QColor ColorWheel::withLightness(const QColor& c) const
{
    const QColor hsl = c.toHsl();
    // Keeps hue and saturation, replaces the lightness and forces full alpha.
    return QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), lightness, 255);
}

void ColorWheel::setCurrentColor(const QString& name)
{
    const QColor c(name);
    // Names that don't parse, and a name equal to the one shown (compared as #rrggbb, so alpha is
    // ignored), return without a repaint.
    if (!c.isValid() || (currentColor.isValid() && c.name() == currentColor.name()))
        return;
    // Shown as given: the ring tells what the controller will get.
    currentColor = c;
    update();
}

void ColorWheel::setLightness(int value)
{
    // Values are clamped, so 300 becomes 255. Before any colour exists, the value is only stored,
    // and no signal is sent.
    lightness = qBound(0, value, 255);
    if (!currentColor.isValid())
        return;
    currentColor = withLightness(currentColor);
    update();
    emit SigSelectColor(currentColor.name());
}

void ColorWheel::paintEvent(QPaintEvent*)
{
    const int w = width(), h = height();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QPointF centre = rect().center();

    if (currentColor.isValid()) {
        // The ring is drawn 2 px inside the edge. The black ellipse at a 1/12 inset then covers
        // its middle, leaving a band, and the hue disc at a 1/8 inset is painted over both.
        QConicalGradient ring(centre, 0);
        ring.setColorAt(0, currentColor);
        ring.setColorAt(0.33, Qt::black);
        ring.setColorAt(0.67, Qt::white);
        ring.setColorAt(1, currentColor);
        p.setBrush(ring);
        p.drawEllipse(QRect(2, 2, w - 4, h - 4));
    }
    p.setBrush(Qt::black);
    p.drawEllipse(QRect(w / 12, h / 12, w - w / 6, h - h / 6));

    QConicalGradient hue(discCentre(), 0);
    hue.setStops(hueStops());
    p.setBrush(hue);
    p.drawEllipse(QRect(w / 8, h / 8, 3 * w / 4, 3 * h / 4));

    // A markerRect stays invalid until the first pick. The 1.5 px black square inside a 1 px white
    // square, 2 px larger, stays visible on any hue.
    if (pickEnabled && markerRect.isValid()) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::black, 1.5));
        p.drawRect(markerRect);
        p.setPen(QPen(Qt::white, 1));
        p.drawRect(markerRect.adjusted(-2, -2, 2, 2));
    }
}

void ColorWheel::pickAt(const QPoint& pos)
{
    const QPointF d = QPointF(pos) - discCentre();
    // Beyond the disc while dragging: the marker stays on its rim.
    const qreal r = std::hypot(d.x(), d.y());
    QPointF onDisc = QPointF(pos);
    // A point beyond the rim is pulled back along its direction; with radius 150, a point 300 px
    // from the centre is scaled by 0.5. The r > 0 test keeps the division from dividing by zero.
    if (r > discRadius() && r > 0)
        onDisc = discCentre() + d * (discRadius() / r);
    markerRect = QRect(0, 0, 10, 10);
    markerRect.moveCenter(onDisc.toPoint());
    // The angle comes from the unclamped offset, but clamping keeps its direction, so the hue
    // matches the marker.
    const qreal degrees = qRadiansToDegrees(std::atan2(-d.y(), d.x()));
    currentColor = withLightness(hueAt(degrees));
    update();
    emit SigSelectColor(currentColor.name());
}

void ColorWheel::mousePressEvent(QMouseEvent* e)
{
    if (!pickEnabled || e->button() != Qt::LeftButton)
        return;
    const QPointF d = QPointF(e->pos()) - discCentre();
    // A press outside the disc starts no drag. Later moves may leave the disc and are clamped by
    // pickAt.
    if (std::hypot(d.x(), d.y()) > discRadius())
        return;
    dragging = true;
    pickAt(e->pos());
}

void ColorWheel::mouseMoveEvent(QMouseEvent* e)
{
    // pickEnabled is checked again because it can be switched off during a drag.
    if (dragging && pickEnabled)
        pickAt(e->pos());
}

void ColorWheel::mouseReleaseEvent(QMouseEvent*)
{
    // A release of any button ends the drag.
    dragging = false;
}
