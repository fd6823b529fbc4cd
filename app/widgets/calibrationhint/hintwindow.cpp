/*
 * Paints a looping stick and trigger animation and runs the shared hint window. StickAnimation
 * advances one step per 40 ms timer tick, wraps after kSteps and repaints that frame. HintWindow
 * starts hidden and listens to the calibration service: a start opens it in mode 1 or 2 with
 * matching texts, centred over the anchor page, and an end hides it. Its show and hide events,
 * guarded by active, disable and re-enable the main window's other children, and an explicit hide
 * during a calibration finishes that calibration.
 */
#include "hintwindow.h"

#include <QHideEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>

#include <cmath>

#include "calibration.h"
#include "frameless.h"
#include "keyboardaccess.h"

namespace {

constexpr int kFrameMs = 40;

} // namespace

StickAnimation::StickAnimation(QWidget* parent) : QLabel(parent), timer(new QTimer(this))
{
    timer->setInterval(kFrameMs);
    // The step wraps from 47 back to 0, so one loop is 48 frames, about 1.9 seconds.
    connect(timer, &QTimer::timeout, this, [this] { setStep((step + 1) % kSteps); });
}

void StickAnimation::start() { timer->start(); }
void StickAnimation::stop() { timer->stop(); }
bool StickAnimation::isRunning() const { return timer->isActive(); }

void StickAnimation::setStep(int s)
{
    step = s;
    update();
}

void StickAnimation::paintEvent(QPaintEvent*)
{
    // 384 x 208 drawing centred in the label: first half of the loop both
    // sticks circle their rims, second half both triggers go down and up.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // In the 400 x 280 label this puts the drawing's origin at (8, 36).
    p.translate((width() - 384) / 2, (height() - 208) / 2);
    const QColor rim(0x5A, 0x60, 0x66), accent(0x00, 0xFF, 0xFC), body(0x2B, 0x2F, 0x33);
    const int half = kSteps / 2;
    // Step 6 of the 24-step first half gives an angle of 2π·6/24, a quarter turn; in the second
    // half both thumbs rest at their centres.
    const double stickAngle = step < half ? 2 * M_PI * step / half : 0;
    const double stickReach = step < half ? 1.0 : 0.0;
    // Step 36 gives sin(π·12/24) = 1, a fully pressed trigger; steps near 24 and 47 give almost
    // none.
    const double pull = step < half ? 0 : std::sin(M_PI * (step - half) / half);

    const QPointF centres[2] = {{112, 124}, {272, 124}};
    for (const QPointF& c : centres) {
        p.setPen(QPen(rim, 3));
        p.setBrush(body);
        p.drawEllipse(c, 52, 52);
        const QPointF thumb = c + QPointF(std::cos(stickAngle), std::sin(stickAngle)) * 30 * stickReach;
        p.setPen(QPen(accent, 2));
        p.drawLine(c, thumb);
        p.setBrush(accent);
        p.drawEllipse(thumb, 14, 14);
    }
    const QRectF triggers[2] = {{40, 14, 20, 90}, {324, 14, 20, 90}};
    for (const QRectF& t : triggers) {
        p.setPen(QPen(rim, 2));
        p.setBrush(body);
        p.drawRoundedRect(t, 4, 4);
        const double h = t.height() * pull;
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        // The accent fill grows up from the trigger's bottom edge by pull times its 90-pixel
        // height.
        p.drawRoundedRect(QRectF(t.left(), t.bottom() - h, t.width(), h), 4, 4);
    }
}

HintWindow::HintWindow(CalibrationService* calibration, QWidget* parent)
    : QWidget(parent), calibration(calibration)
{
    setObjectName(QStringLiteral("HintWindow"));
    setAttribute(Qt::WA_StyledBackground);
    setGeometry(300, 300, 500, 300);

    titleWid = new QWidget(this);
    titleWid->setObjectName(QStringLiteral("HintTitleWid"));
    titleWid->setAttribute(Qt::WA_StyledBackground);
    titleWid->setGeometry(0, 0, width(), 32);
    bodyWid = new QWidget(this);
    bodyWid->setObjectName(QStringLiteral("HintBodyWid"));
    bodyWid->setAttribute(Qt::WA_StyledBackground);
    bodyWid->setGeometry(0, 30, width(), height() - 30);

    titleLabel = new QLabel(this);
    titleLabel->setGeometry(10, 0, width(), 30);
    titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    bodyLabel = new QLabel(this);
    bodyLabel->setGeometry(30, 100, width(), 30);

    animationLabel = new StickAnimation(this);
    animationLabel->setGeometry(100, 30, 400, 280);
    animationLabel->setFixedSize(400, 280);
    animationLabel->setStyleSheet(QStringLiteral("QLabel { border: 0px; }"));
    animationLabel->hide();

    exitBtn = new QPushButton(this);
    exitBtn->setObjectName(QStringLiteral("exitBtn"));
    exitBtn->setGeometry(width() - 25, 7, 18, 18);
    // Hiding through this button runs hideEvent, which re-enables the main window and finishes a
    // running calibration.
    connect(exitBtn, &QPushButton::clicked, this, &QWidget::hide);

    // Dragged by its title, inside the main window.
    FramelessDrag::install(this, titleWid);
    // active is still false here, so this hide ends nothing.
    hide();

    if (calibration) {
        connect(calibration, &CalibrationService::started, this,
                [this](CalibrationService::Kind kind) { onStarted(int(kind)); });
        connect(calibration, &CalibrationService::ended, this, &HintWindow::onEnded);
    }
}

HintWindow::~HintWindow() = default;

void HintWindow::setTexts(const QString& title, const QString& body)
{
    titleLabel->setText(title);
    bodyLabel->setText(body);
    // Mode 2 wraps the text into a 100 x 100 box and starts the animation.
    if (hintMode == 2) {
        bodyLabel->setWordWrap(true);
        animationLabel->setVisible(true);
        animationLabel->start();
        bodyLabel->setGeometry(30, 100, 100, 100);
    } else {
        // Unwrapped before it is measured: a stick calibration's hint
        // before this one left it wrapped at 100 pixels.
        bodyLabel->setWordWrap(false);
        bodyLabel->adjustSize();
        animationLabel->stop();
        animationLabel->hide();
        bodyLabel->move(30, 100);
    }
    bodyLabel->raise();
}

void HintWindow::open(int mode, const QString& title, const QString& body)
{
    hintMode = mode;
    setTexts(title, body);
    // Falls back to the parent and then to the window itself; centring over itself gives (0, 0).
    QWidget* over = anchor ? anchor() : nullptr;
    centreOver(over ? over : parentWidget() ? parentWidget() : this);
    show();
    raise();
}

void HintWindow::onStarted(int kind)
{
    if (kind == int(CalibrationService::Kind::Motion))
        open(1, tr("体感校准"), tr("请稍等,体感校准中....."));
    else
        open(2, tr("摇杆扳机校准"), tr("请稍等,摇杆扳机校准中....."));
}

void HintWindow::onEnded()
{
    // Only a window opened in a calibration mode closes when that calibration ends.
    if (hintMode == 1 || hintMode == 2)
        hide();
}

void HintWindow::centreOver(const QWidget* page)
{
    QWidget* main = parentWidget();
    // The position is centred in page's own coordinates, so a 1400 x 728 page and this 500 x 300
    // window give (450, 214); it is then mapped into the main window when page lies inside it.
    QPoint topLeft((page->width() - width()) / 2, (page->height() - height()) / 2);
    if (main && page != main && main->isAncestorOf(page))
        topLeft = page->mapTo(main, topLeft);
    move(topLeft);
}

void HintWindow::setSiblingsEnabled(bool enabled)
{
    QWidget* main = parentWidget();
    if (!main)
        return;
    for (QObject* child : main->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // Top-level children such as dialogs, and this window itself, are left as they are.
        if (w && w != this && !w->isWindow())
            w->setEnabled(enabled);
    }
}

void HintWindow::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    keyboard::setPictureName(exitBtn, keyboard::closeName());
    // A repeated show, as when the main window is restored, does not disable anything a second
    // time.
    if (active)
        return;
    active = true;
    raise();
    setSiblingsEnabled(false);
}

void HintWindow::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    // Only an explicit hide ends anything; a hidden main window hides us too.
    if (!active || !isHidden())
        return;
    active = false;
    animationLabel->stop();
    setSiblingsEnabled(true);
    // The exit button during a calibration ends it; an end that hid us is
    // already over, and finishing again sends nothing.
    if ((hintMode == 1 || hintMode == 2) && calibration)
        calibration->finish();
}
