/*
 * Builds a horizontal slider with a value bubble under its handle and two end labels showing the
 * range with the suffix. Every slider change runs follow, which moves the bubble, sets its text
 * and lets updateEnds hide any Below end label whose text the bubble overlaps; the control then
 * re-emits the value. updateEnds runs again when an end label's font changes and when the control
 * is shown, since the text rectangles depend on font metrics and geometry.
 */
#include "valueslider.h"

#include "curvemath.h"

#include <QLabel>
#include <QVariant>
#include <QEvent>
#include <QSlider>
#include <QStyle>

ValueSlider::ValueSlider(int minimum, int maximum, const QString& suffix, Ends ends, int width, QWidget* parent)
    : QWidget(parent), suffix(suffix), ends(ends)
{
    const int endWidth = ends == Ends::Beside ? 44 : 0;
    // Room for half a bubble on either side, so it is never cut at the ends.
    sliderLeft = qMax(endWidth, kBubbleWidth / 2 - 4);
    const int sliderWidth = width - 2 * sliderLeft;
    // The height is 22 for the slider, 24 for the bubble row and a 2-pixel gap between them: 48.
    resize(width, kSliderHeight + kBubbleHeight + 2);

    maxSlider = new QSlider(Qt::Horizontal, this);
    maxSlider->setObjectName(QStringLiteral("maxSlider"));
    maxSlider->setGeometry(sliderLeft, 0, sliderWidth, kSliderHeight);
    maxSlider->setRange(minimum, maximum);
    maxSlider->setSingleStep(1);
    maxSlider->setPageStep(10);
    maxSlider->setTickInterval(1);
    // This is set before the valueChanged connection, so it runs no follow; the explicit follow at
    // the end of the constructor places the bubble for this first value.
    maxSlider->setValue(minimum);
    maxSlider->setCursor(Qt::PointingHandCursor);

    auto endLabel = [this](int value, const QString& name) {
        auto* l = new QLabel(QString::number(value) + this->suffix, this);
        l->setObjectName(name);
        l->setProperty("font-size", 14);
        return l;
    };
    minLab = endLabel(minimum, QStringLiteral("minLab"));
    maxLab = endLabel(maximum, QStringLiteral("maxLab"));
    // The filter watches for font changes; it is installed before hitWid exists, which is why
    // updateEnds checks for a null hitWid.
    minLab->installEventFilter(this);
    maxLab->installEventFilter(this);
    if (ends == Ends::Beside) {
        minLab->setGeometry(0, 0, endWidth - 6, kSliderHeight);
        minLab->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        maxLab->setGeometry(width - endWidth + 6, 0, endWidth - 6, kSliderHeight);
        maxLab->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    } else {
        // Both labels sit in the bubble row and reach 8 pixels past each slider end, where the
        // bubble can cover them.
        minLab->setGeometry(sliderLeft - 8, kSliderHeight + 2, 50, kBubbleHeight);
        minLab->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        maxLab->setGeometry(sliderLeft + sliderWidth - 42, kSliderHeight + 2, 50, kBubbleHeight);
        maxLab->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    hitWid = new QWidget(this);
    hitWid->setObjectName(QStringLiteral("hitWid"));
    hitWid->setAttribute(Qt::WA_StyledBackground);
    hitWid->resize(kBubbleWidth, kBubbleHeight);
    lbval = new QLabel(hitWid);
    lbval->setObjectName(QStringLiteral("lbval"));
    lbval->setGeometry(0, 0, kBubbleWidth, kBubbleHeight);
    lbval->setAlignment(Qt::AlignCenter);
    lbval->setProperty("font-size", 13);

    connect(maxSlider, &QSlider::valueChanged, this, [this](int v) {
        follow(v);
        emit valueChanged(v);
    });
    follow(maxSlider->value());
}

int ValueSlider::value() const
{
    return maxSlider->value();
}

void ValueSlider::setValue(int v)
{
    maxSlider->setValue(v);
}

void ValueSlider::follow(int v)
{
    const int x = sliderBubbleX(v, maxSlider->minimum(), maxSlider->maximum(), maxSlider->width());
    // x + 4 is the handle's centre; the bubble is centred under it.
    hitWid->move(sliderLeft + x + 4 - kBubbleWidth / 2, kSliderHeight + 2);
    hitWid->raise();
    lbval->setText(QString::number(v) + suffix);
    updateEnds();
}

QRect ValueSlider::endTextRect(const QLabel* label)
{
    const QRect inside = label->contentsRect();
    const QRect text = QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                                           label->fontMetrics().size(Qt::TextSingleLine, label->text()), inside);
    // The text is aligned within the label's contents, then shifted by the label's position into
    // the control's coordinates, where the bubble's geometry also lies.
    return text.translated(label->pos());
}

// An end label stays only while the bubble leaves its text free: near an end
// the bubble would cover part of it ("95% %").
void ValueSlider::updateEnds()
{
    if (ends != Ends::Below || !hitWid)
        return;
    const QRect bubbleRect = hitWid->geometry();
    // Hidden labels keep their geometry, so a label comes back as soon as the bubble moves off it.
    minLab->setVisible(!endTextRect(minLab).intersects(bubbleRect));
    maxLab->setVisible(!endTextRect(maxLab).intersects(bubbleRect));
}

bool ValueSlider::eventFilter(QObject* watched, QEvent* event)
{
    // The window sets the end labels' fonts after the control is made.
    if ((watched == minLab || watched == maxLab) && event->type() == QEvent::FontChange)
        updateEnds();
    return QWidget::eventFilter(watched, event);
}

void ValueSlider::showEvent(QShowEvent* event)
{
    updateEnds();
    QWidget::showEvent(event);
}
