/*
 * Shows a hint panel inside the main window, with a title, a text and, in mode 2, a looping
 * stick-and-trigger animation drawn by StickAnimation. While the panel is shown it disables its
 * sibling widgets. An explicit hide re-enables them and, for hint modes 1 and 2, sends the
 * matching calibration-end command through endCalibration; when that succeeds it clears the test
 * page's calibrating property. startTimeout hides the panel after a delay through the replaceable
 * timer() hook.
 */
#include "hintwid.h"

#include <QHideEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <karvonitepad.h>

#include <cmath>

#include "frameless.h"
#include "gloal.h"
#include "shellaccess.h"
#include "threads.h"

namespace {

constexpr int kFrameMs = 40;

// Mode 1 ends the motion calibration and any other mode the stick one. The call blocks until the
// command returns, and true means it succeeded.
bool sendEndCommand(int mode)
{
    return runBlockingTask([mode] {
        return (mode == 1 ? HandleFeelCalibrationEnd() : RockerCalibrationEnd()) ? 1 : 0;
    }) != 0;
}

} // namespace

// Reaches the test page by name through its meta-object, so nothing is called when there is no
// shell, no page, or no setCalibrating(int) slot. The direct connection runs the slot at once, in
// this thread.
void setTestPageCalibrating(int value)
{
    ShellAccess* shell = gloal::getInstance()->shell;
    QWidget* test = shell ? shell->page(PageId::Test) : nullptr;
    if (test && test->metaObject()->indexOfMethod("setCalibrating(int)") >= 0)
        QMetaObject::invokeMethod(test, "setCalibrating", Qt::DirectConnection, Q_ARG(int, value));
}

StickAnimation::StickAnimation(QWidget* parent) : QLabel(parent), timer(new QTimer(this))
{
    timer->setInterval(kFrameMs);
    // The step wraps to 0 after kSteps - 1, so the loop repeats for as long as the timer runs.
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
    // In the fixed 400x280 label this offsets the drawing by (8, 36).
    p.translate((width() - 384) / 2, (height() - 208) / 2);
    const QColor rim(0x5A, 0x60, 0x66), accent(0x00, 0xFF, 0xFC), body(0x2B, 0x2F, 0x33);
    const int half = kSteps / 2;
    // In the first half the angle goes through a full turn; in the second half the reach is 0 and
    // the thumb sits at the centre.
    const double stickAngle = step < half ? 2 * M_PI * step / half : 0;
    const double stickReach = step < half ? 1.0 : 0.0;
    // Over the second half pull rises from 0 to 1 and falls back, giving one press and release of
    // the triggers.
    const double pull = step < half ? 0 : std::sin(M_PI * (step - half) / half);

    const QPointF centres[2] = {{112, 124}, {272, 124}};
    for (const QPointF& c : centres) {
        p.setPen(QPen(rim, 3));
        p.setBrush(body);
        p.drawEllipse(c, 52, 52);
        // The thumb circles at radius 30 inside a rim of radius 52.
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
        // The accent fill grows up from the trigger's bottom edge, pull times 90 px.
        p.drawRoundedRect(QRectF(t.left(), t.bottom() - h, t.width(), h), 4, 4);
    }
}

// A single function shared by every hintWid and kept as a static reference, so assigning to it
// changes the timer for all of them. The default passes the context to QTimer::singleShot, which
// drops the action if the context is gone.
hintWid::TimerFn& hintWid::timer()
{
    static TimerFn fn = [](int ms, QObject* context, std::function<void()> action) {
        QTimer::singleShot(ms, context, std::move(action));
    };
    return fn;
}

// endCalibration starts as the real end command and can be replaced through the member.
hintWid::hintWid(QWidget* parent) : QWidget(parent), endCalibration(sendEndCommand)
{
    setObjectName(QStringLiteral("hintWid"));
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
    exitBtn->setFocusPolicy(Qt::NoFocus);
    // A click hides the panel, so hideEvent ends any calibration.
    connect(exitBtn, &QPushButton::clicked, this, &QWidget::hide);

    // Dragged by its title, inside the main window.
    FramelessDrag::install(this, titleWid);
    // The panel starts hidden; nothing runs until it is shown.
    hide();
}

hintWid::~hintWid()
{
    auto global = gloal::getInstance();
    // Clears the global pointer only when it still refers to this panel.
    if (global->hintWindow == this)
        global->hintWindow = nullptr;
}

void hintWid::setTexts(const QString& title, const QString& body)
{
    titleLabel->setText(title);
    bodyLabel->setText(body);
    bodyLabel->adjustSize();
    // Mode 2 wraps the text into a 100x100 box beside the animation. Other modes keep one line at
    // (30, 100) and stop the animation.
    if (hintMode == 2) {
        bodyLabel->setWordWrap(true);
        animationLabel->setVisible(true);
        animationLabel->start();
        bodyLabel->setGeometry(30, 100, 100, 100);
    } else {
        bodyLabel->setWordWrap(false);
        animationLabel->stop();
        animationLabel->hide();
        bodyLabel->move(30, 100);
    }
    // The animation label was created after the body label, so without raise it would cover the
    // text.
    bodyLabel->raise();
}

void hintWid::startTimeout(int ms)
{
    // The guard covers a replaced timer that ignores the context, and a panel that was already
    // hidden, which must not clear the calibrating state.
    QPointer<hintWid> self(this);
    timer()(ms, this, [self] {
        if (!self || self->isHidden())
            return;
        setTestPageCalibrating(0);
        self->hide();
    });
}

void hintWid::centreOver(const QWidget* page)
{
    QWidget* main = parentWidget();
    // Centres the panel on the page. The offset is mapped into the main window's coordinates only
    // when the page is a descendant of it; otherwise it is used as is.
    QPoint topLeft((page->width() - width()) / 2, (page->height() - height()) / 2);
    if (main && page != main && main->isAncestorOf(page))
        topLeft = page->mapTo(main, topLeft);
    move(topLeft);
}

void hintWid::setSiblingsEnabled(bool enabled)
{
    QWidget* main = parentWidget();
    if (!main)
        return;
    for (QObject* child : main->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // Only direct child widgets of the main window are toggled, never this panel or separate
        // top-level windows.
        if (w && w != this && !w->isWindow())
            w->setEnabled(enabled);
    }
}

void hintWid::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // active stops a repeated show, e.g. after the main window is shown again, from raising the
    // panel and disabling its siblings a second time.
    if (active)
        return;
    active = true;
    raise();
    setSiblingsEnabled(false);
}

void hintWid::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    // Only an explicit hide ends anything; a hidden main window hides us too.
    if (!active || !isHidden())
        return;
    active = false;
    animationLabel->stop();
    setSiblingsEnabled(true);
    // The end command is sent only in modes 1 and 2, and calibrating is cleared only when that
    // command succeeds.
    if ((hintMode == 1 || hintMode == 2) && endCalibration && endCalibration(hintMode))
        setTestPageCalibrating(0);
}
