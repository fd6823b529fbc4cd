#pragma once
#include <QColor>
#include <QRect>
#include <QWidget>

// Slider with a lower and/or an upper handle inside [minimum, maximum].
class RangeSlider : public QWidget {
    Q_OBJECT
public:
    enum Handle { LowerHandle = 1, UpperHandle = 2, DoubleHandles = 3 };

    RangeSlider(Qt::Orientation orientation = Qt::Horizontal, int handles = DoubleHandles,
                QWidget* parent = nullptr);

    int lowerValue() const { return lower; }
    int upperValue() const { return upper; }
    int minimum() const { return min; }
    int maximum() const { return max; }
    int interval() const { return max - min; }

    QSize minimumSizeHint() const override;

    // Handle geometry, exposed for the pages' markers and for tests.
    int lowerPos() const;
    int upperPos() const;
    QRect lowerHandleRect() const;
    QRect upperHandleRect() const;

signals:
    void lowerValueChanged(int aLowerValue);
    void upperValueChanged(int aUpperValue);
    void rangeChanged(int aMin, int aMax);

public slots:
    void setLowerValue(int aLowerValue);
    void setUpperValue(int aUpperValue);
    void setMinimum(int aMinimum);
    void setMaximum(int aMaximum);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    // Arrows move a handle by one, Page Up/Down by a tenth, Home/End to the
    // end; with two handles Shift moves the upper one.
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    static constexpr int kHandleSide = 11;
    static constexpr int kGroove = 5;
    static constexpr int kMargin = 1;

    bool hasLower() const { return handles & LowerHandle; }
    bool hasUpper() const { return handles & UpperHandle; }
    int length() const;
    int validLength() const;
    double fraction(int value) const;
    QRect handleRect(int pos) const;
    QRectF grooveRect() const;
    int valueAt(double pos) const;

    int min = 0;
    int max = 100;
    int lower = 0;
    int upper = 100;
    Qt::Orientation orientation;
    int handles;
    bool lowerPressed = false;
    bool upperPressed = false;
    int pressDelta = 0;
    QColor rangeColourEnabled{1, 240, 249};
    QColor rangeColourDisabled{Qt::darkGray};
    QColor rangeColour{rangeColourEnabled};
};
