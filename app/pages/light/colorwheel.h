#pragma once
#include <QColor>
#include <QRect>
#include <QWidget>

// Colour wheel of the lighting page: a hue disc inside a ring that shows the
// current colour. Picking keeps the hue and saturation of the pixel under the
// marker and gives it the wheel's lightness.
class ColorWheel : public QWidget {
    Q_OBJECT
public:
    explicit ColorWheel(QWidget* parent = nullptr);

    // The colour with the wheel's lightness; no signal. Nothing for the name
    // already shown.
    void setCurrentColor(const QString& name);
    // HSL lightness 0-255 for the current and every picked colour; emits
    // SigSelectColor with the current colour at that lightness.
    void setLightness(int value);
    // Off, the wheel takes neither clicks nor the keyboard's focus.
    void setPickEnabled(bool enabled);

    QColor color() const { return currentColor; }
    int colorLightness() const { return lightness; }
    bool isPickEnabled() const { return pickEnabled; }
    QRect marker() const { return markerRect; }
    // Centre and radius of the hue disc, in widget coordinates.
    QPointF discCentre() const;
    qreal discRadius() const;

signals:
    void SigSelectColor(QString _color);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    // Arrows turn the hue by 5 degrees, Page Up/Down by 30.
    void keyPressEvent(QKeyEvent* e) override;

private:
    void pickAt(const QPoint& pos);
    QColor withLightness(const QColor& c) const;

    QColor currentColor;
    int lightness = 0;
    QRect markerRect;
    bool dragging = false;
    bool pickEnabled = true;
};
