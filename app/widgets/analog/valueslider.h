// A horizontal slider with a value bubble that follows its handle and two end
// labels, as the stick, trigger and motion pages show their values. The
// object names are the pages' own: maxSlider, hitWid, lbval.
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

class QLabel;
class QSlider;

class ValueSlider : public QWidget {
    Q_OBJECT
public:
    enum class Ends {
        Below,    // under the slider's ends, hidden while the bubble covers them
        Beside,   // left and right of the slider, always shown
    };
    // width: of the whole control; the bubble text is the value + suffix.
    ValueSlider(int minimum, int maximum, const QString& suffix, Ends ends, int width, QWidget* parent = nullptr);

    QSlider* slider() const { return maxSlider; }
    QWidget* bubble() const { return hitWid; }
    QLabel* bubbleLabel() const { return lbval; }
    QLabel* minimumLabel() const { return minLab; }
    QLabel* maximumLabel() const { return maxLab; }
    int value() const;
    void setValue(int v);

    static constexpr int kSliderHeight = 22;
    static constexpr int kBubbleWidth = 48;
    static constexpr int kBubbleHeight = 24;

    // Where an end label's text lies in the control.
    static QRect endTextRect(const QLabel* label);

signals:
    void valueChanged(int value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void follow(int v);
    void updateEnds();

    QSlider* maxSlider = nullptr;
    QWidget* hitWid = nullptr;
    QLabel* lbval = nullptr;
    QLabel* minLab = nullptr;
    QLabel* maxLab = nullptr;
    QString suffix;
    Ends ends;
    int sliderLeft;
};
