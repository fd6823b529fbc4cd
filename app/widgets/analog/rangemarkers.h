// A travel-range slider with a marker and a value label under each handle,
// as the stick and trigger pages show it. The markers follow the handles'
// drawn rectangles, so they stay under them at any width.
#pragma once

#include <QWidget>

class QLabel;
class RangeSlider;

class RangeMarkers : public QWidget {
    Q_OBJECT
public:
    struct Names {
        const char* slider;
        const char* lowerMarker;
        const char* upperMarker;
        const char* lowerLabel;
        const char* upperLabel;
    };
    // sliderSize: the slider's own size; the control adds half a label at
    // either end and the marker and label rows below. Range 0-100, both
    // handles.
    RangeMarkers(const Names& names, QSize sliderSize, QWidget* parent = nullptr);

    RangeSlider* slider() const { return range; }
    QWidget* lowerMarker() const { return markers[0]; }
    QWidget* upperMarker() const { return markers[1]; }
    QLabel* lowerLabel() const { return labels[0]; }
    QLabel* upperLabel() const { return labels[1]; }

    static constexpr int kMarkerSize = 7;
    static constexpr int kLabelWidth = 36;

private:
    void follow(int which, int value);

    RangeSlider* range;
    QWidget* markers[2];
    QLabel* labels[2];
};
