#include "rangemarkers.h"

#include "rangeslider.h"

#include <QLabel>
#include <QVariant>

// Builds a two-handle RangeSlider with a marker and a value label per handle. Both handles' value
// signals go to follow, which places that handle's marker and label from the slider's handle
// rectangle and writes the value. follow runs once per handle at the end, so the markers sit right
// before any value changes.
RangeMarkers::RangeMarkers(const Names& names, QSize sliderSize, QWidget* parent) : QWidget(parent)
{
    // Half a label of room at either end, so the end values are not cut.
    resize(sliderSize.width() + kLabelWidth, sliderSize.height() + kMarkerSize + 22);
    range = new RangeSlider(Qt::Horizontal, RangeSlider::DoubleHandles, this);
    range->setObjectName(QLatin1String(names.slider));
    // The slider starts half a label (18 px) in, so a label centred under the lower end starts at
    // x 0.
    range->setGeometry(QRect(QPoint(kLabelWidth / 2, 0), sliderSize));
    // Maximum before minimum, as the pages set them.
    range->setMaximum(100);
    range->setMinimum(0);
    range->setCursor(Qt::PointingHandCursor);

    const char* markerNames[2] = {names.lowerMarker, names.upperMarker};
    const char* labelNames[2] = {names.lowerLabel, names.upperLabel};
    for (int i = 0; i < 2; ++i) {
        markers[i] = new QWidget(this);
        markers[i]->setObjectName(QLatin1String(markerNames[i]));
        markers[i]->setAttribute(Qt::WA_StyledBackground);
        markers[i]->resize(kMarkerSize, kMarkerSize);
        labels[i] = new QLabel(this);
        labels[i]->setObjectName(QLatin1String(labelNames[i]));
        labels[i]->setAlignment(Qt::AlignCenter);
        labels[i]->setProperty("font-size", 14);
        labels[i]->resize(kLabelWidth, 20);
    }
    // Each lambda fixes which handle follow updates: 0 lower, 1 upper.
    connect(range, &RangeSlider::lowerValueChanged, this, [this](int v) { follow(0, v); });
    connect(range, &RangeSlider::upperValueChanged, this, [this](int v) { follow(1, v); });
    // Places both markers for the initial values, since no signal has fired yet.
    follow(0, range->lowerValue());
    follow(1, range->upperValue());
}

void RangeMarkers::follow(int which, int value)
{
    const QRect handle = which == 0 ? range->lowerHandleRect() : range->upperHandleRect();
    // The handle rectangle is in slider coordinates; adding the slider's x gives the centre in
    // this widget's coordinates. An odd width rounds down: 15 gives x + 7.
    const int centre = range->x() + handle.x() + handle.width() / 2;
    const int y = range->y() + range->height();
    // The marker's top is the slider's bottom edge plus one; the label sits directly under the
    // marker, both centred on the handle.
    markers[which]->move(centre - kMarkerSize / 2, y);
    labels[which]->move(centre - kLabelWidth / 2, y + kMarkerSize);
    labels[which]->setText(QString::number(value));
}
