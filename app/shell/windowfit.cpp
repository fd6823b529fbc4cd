#include "windowfit.h"

#include "screenreader.h"
#include "settings.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QGraphicsEffect>
#include <QHash>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSizeGrip>
#include <QTimer>
#include <QWindow>
#include <cmath>
#include <cstdio>

// Qt 5 sets its scale once at start; changing it while the window lives
// needs its private scaling class and the window-system interface (the
// same calls Qt makes when a window moves to a screen of another scale).
#ifdef KP_RUNTIME_SCALE
#include <private/qhighdpiscaling_p.h>
#include <qpa/qplatformwindow.h>
#include <qpa/qwindowsysteminterface.h>
#endif

namespace windowfit {

QSize designSize() { return {1400, 800}; }

qreal desktopScale(qreal qtScale) {
    if (!(qtScale > 0))
        return 1;
    return qMax(1.0, std::round(qtScale * 4) / 4);
}

qreal largestScale(const QSizeF& area, const QSize& design) {
    if (area.isEmpty() || design.isEmpty())
        return 0;
    return qMin(area.width() / design.width(), area.height() / design.height());
}

bool holdsScale(const QSizeF& area, qreal scale, const QSize& design) {
    // A hair of tolerance: the work area and the design are whole pixels.
    return largestScale(area, design) + 1e-6 >= scale;
}

qreal startScale(qreal wanted, const QSizeF& area, const QSize& design, qreal minimum) {
    const qreal largest = largestScale(area, design);
    qreal scale = qMax(wanted, minimum);
    if (largest > 0 && scale > largest)
        scale = largest;
    return scale;
}

QMargins letterbox(const QSize& window, const QSize& design) {
    const int dx = qMax(0, window.width() - design.width());
    const int dy = qMax(0, window.height() - design.height());
    return {dx / 2, dy / 2, dx - dx / 2, dy - dy / 2};
}

qreal parseScale(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && value > 0 && value <= 8 ? value : 0;
}

} // namespace windowfit

namespace {

using namespace windowfit;

const char kScaleSetting[] = "WindowScale";         // size relative to the desktop's scale
const char kMaximizedSetting[] = "WindowMaximized";
const char kDoubleSetting[] = "Scale4K";

// The GUI thread's view of the scale; set only there.
qreal globalFactor = 1;   // the factor this program gave Qt on top of the screens'
qreal userFactor = 1;     // QT_SCALE_FACTOR as the user set it
bool doubled = false;     // "4K适配"
bool prepared = false;

// The smallest the user may shrink the window to, relative to the
// desktop's scale.
constexpr qreal kSmallest = 0.5;

#ifdef KP_RUNTIME_SCALE
QtMessageHandler previousHandler = nullptr;

// Qt warns that its factor should be set before the first window; the
// windows are brought up to date right after, as below.
void dropFactorWarning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("QHighDpiScaling::setFactor")))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}
#endif

// Qt's own scale of the screen, without the factor this program added.
qreal qtScaleOf(const QScreen* screen) { return screen->devicePixelRatio() / globalFactor; }

QSizeF availableArea(const QScreen* screen) {
    return QSizeF(screen->availableGeometry().size()) * screen->devicePixelRatio();
}

// Below a pixel ratio of 1 Qt 5 draws widgets at full size (its painter
// never scales down), so a window smaller than its design would be cut.
// Each window then draws itself at full size and is shrunk on the way to
// the screen; the controls keep their places for the mouse and for screen
// readers, which Qt maps with the same ratio.
class ShrinkEffect : public QGraphicsEffect {
public:
    explicit ShrinkEffect(QWidget* target) : QGraphicsEffect(target), target(target) {}

protected:
    void draw(QPainter* painter) override {
        const qreal ratio = target->devicePixelRatioF();
        if (ratio >= 1) {
            drawSource(painter);
            return;
        }
        // What Qt repaints, in the window's pixels; widened by two pixels
        // of the design so the smoothing has its neighbours.
        const QPaintEngine* engine = painter->paintEngine();
        QRect device = engine ? engine->systemClip().boundingRect() : QRect();
        if (device.isEmpty())
            device = QRect(QPoint(), (QSizeF(target->size()) * ratio).toSize());
        const QRect design = QRectF(QPointF(device.topLeft()) / ratio, QSizeF(device.size()) / ratio)
                                 .toAlignedRect()
                                 .adjusted(-2, -2, 2, 2) &
                             target->rect();
        if (design.isEmpty())
            return;
        QPixmap full(design.size());
        full.fill(Qt::transparent);
        {
            QPainter p(&full);
            target->render(&p, QPoint(), QRegion(design), QWidget::DrawWindowBackground | QWidget::DrawChildren);
        }
        painter->save();
        painter->setWorldTransform(QTransform());
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawPixmap(QRectF(QPointF(design.topLeft()) * ratio, QSizeF(design.size()) * ratio), full,
                            QRectF(full.rect()));
        painter->restore();
    }

private:
    QWidget* target;
};

// Gives every window that shows a shrinking effect while the ratio is below
// 1, and takes it away above.
class ShrinkWatch : public QObject {
public:
    static ShrinkWatch* instance() {
        static ShrinkWatch* watch = new ShrinkWatch;
        return watch;
    }

    void update(bool shrinking) {
        active = shrinking;
        for (QWidget* w : QApplication::topLevelWidgets())
            follow(w);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType())
            follow(static_cast<QWidget*>(watched));
        return false;
    }

private:
    ShrinkWatch() : QObject(qApp) { qApp->installEventFilter(this); }

    void follow(QWidget* w) {
        if (!w->isWindow())
            return;
        auto* effect = dynamic_cast<ShrinkEffect*>(w->graphicsEffect());
        if (active && !effect && !w->graphicsEffect())
            w->setGraphicsEffect(new ShrinkEffect(w));
        else if (!active && effect)
            w->setGraphicsEffect(nullptr);
    }

    bool active = false;
};

// The scale the desktop asks for on this screen, before the user's size.
qreal baseScale(const QScreen* screen) {
    return (doubled ? 2.0 : desktopScale(qtScaleOf(screen))) * userFactor;
}

// Gives Qt the factor that makes the screen's scale `scale`. Windows keep
// their size in device pixels, so their logical size follows; those in
// keepLogical keep their logical size instead (and grow or shrink).
void applyScale(const QScreen* screen, qreal scale, const QList<QWidget*>& keepLogical) {
    const qreal factor = scale / qtScaleOf(screen);
    if (std::abs(factor - globalFactor) < 1e-4)
        return;
#ifdef KP_RUNTIME_SCALE
    QHash<QWidget*, QSize> sizes;
    for (QWidget* w : keepLogical)
        sizes.insert(w, w->size());
    previousHandler = qInstallMessageHandler(dropFactorWarning);
    QHighDpiScaling::setGlobalFactor(factor);
    qInstallMessageHandler(previousHandler);
    globalFactor = factor;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (!window->handle())
            continue;
        QWindowSystemInterface::handleGeometryChange<QWindowSystemInterface::SynchronousDelivery>(
            window, window->handle()->geometry());
        // What depends on the pixel ratio (pictures, the backing store) is
        // made again, as after a move to another screen.
        QEvent change(QEvent::ScreenChangeInternal);
        QCoreApplication::sendEvent(window, &change);
    }
    for (auto it = sizes.cbegin(); it != sizes.cend(); ++it)
        it.key()->resize(it.value());
    ShrinkWatch::instance()->update(scale < 1 - 1e-4);
    // Style sheet pictures are picked for the pixel ratio when they are
    // loaded: 2x ones from above 1.
    static int pictureRatio = 0;
    const int ratio = int(std::ceil(scale - 1e-3));
    if (pictureRatio != 0 && ratio != pictureRatio && !qApp->styleSheet().isEmpty())
        qApp->setStyleSheet(qApp->styleSheet());
    pictureRatio = ratio;
#else
    Q_UNUSED(keepLogical);
#endif
}

QScreen* screenOf(const QWidget* w) {
    if (QWindow* handle = w->windowHandle(); handle && handle->screen())
        return handle->screen();
    if (QScreen* s = QGuiApplication::screenAt(QCursor::pos()))
        return s;
    return QGuiApplication::primaryScreen();
}

#ifdef KP_RUNTIME_SCALE
// Screen readers get places in the screen's pixels (Qt 5 hands them its
// scaled ones).
QRect toScreenPixels(const QRect& logical) {
    const QScreen* screen = QGuiApplication::screenAt(logical.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? QHighDpi::toNativePixels(logical, screen) : logical;
}

QPoint fromScreenPixels(const QPoint& device) {
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (QHighDpi::toNativePixels(screen->geometry(), screen).contains(device))
            return QHighDpi::fromNativePixels(device, screen);
    }
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? QHighDpi::fromNativePixels(device, primary) : device;
}
#endif

qreal storedRelativeSize() {
    QString text;
    readUserSetting(QLatin1String(kScaleSetting), text);
    const qreal relative = parseScale(text);
    return relative > 0 ? relative : 1;
}

} // namespace

void WindowFit::prepareApplication() {
    userFactor = parseScale(qEnvironmentVariable("QT_SCALE_FACTOR"));
    if (userFactor <= 0)
        userFactor = 1;
    globalFactor = userFactor;
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    prepared = true;
}

bool WindowFit::available() {
#ifdef KP_RUNTIME_SCALE
    return prepared && QGuiApplication::platformName() != QLatin1String("offscreen") &&
           QGuiApplication::platformName() != QLatin1String("minimal");
#else
    return false;
#endif
}

qreal WindowFit::contentScale() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1;
}

void WindowFit::chooseStartScale() {
    if (!available())
        return;
    QString text;
    readUserSetting(QLatin1String(kDoubleSetting), text);
    doubled = text.toInt() == 1;
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const qreal base = baseScale(screen);
    const qreal scale = startScale(base * storedRelativeSize(), availableArea(screen), designSize(), base * kSmallest);
    applyScale(screen, scale, {});
    qInfo("window scale %.3g (desktop %.3g) on a %dx%d screen", scale, base,
          int(screen->geometry().width() * screen->devicePixelRatio()),
          int(screen->geometry().height() * screen->devicePixelRatio()));
}

WindowFit::WindowFit(QMainWindow* window, std::function<bool(const QPoint&)> titleBar)
    : QObject(window), window(window), titleBar(std::move(titleBar)) {
    refitTimer = new QTimer(this);
    refitTimer->setSingleShot(true);
    refitTimer->setInterval(0);
    connect(refitTimer, &QTimer::timeout, this, &WindowFit::refit);

    // The pages lie in the central widget at their design size; the window
    // around it may be larger (the content then sits in the middle).
    if (QWidget* content = window->centralWidget())
        content->setMinimumSize(0, 0);
    window->resize(designSize());
    // Frameless: the corner grip resizes (the window system's keys and
    // maximising work as well).
    grip = new QSizeGrip(window);
    grip->setObjectName(QStringLiteral("windowGrip"));
    // For the mouse; the keyboard has the window system's keys.
    screenreader::hide(grip);
    grip->resize(16, 16);
    window->installEventFilter(this);
    normalScale = contentScale();
    window->winId();
    screen = screenOf(window);
    if (QWindow* handle = window->windowHandle())
        connect(handle, &QWindow::screenChanged, this, &WindowFit::followScreen);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &WindowFit::remember);
#ifdef KP_RUNTIME_SCALE
    screenreader::setScreenMapping(toScreenPixels, fromScreenPixels);
#endif
    QString text;
    readUserSetting(QLatin1String(kMaximizedSetting), text);
    if (text.toInt() == 1)
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
    updateMargins();
    place();
}

void WindowFit::place() {
    if (window->isMaximized() || window->isFullScreen() || !screen)
        return;
    const QRect area = screen->availableGeometry();
    QRect r(QPoint(), window->size());
    r.moveCenter(area.center());
    r.moveLeft(qMax(area.left(), r.left()));
    r.moveTop(qMax(area.top(), r.top()));
    window->move(r.topLeft());
}

bool WindowFit::setDoubled(bool on) {
    // The size the user left the window at, relative to the scale it was at.
    const qreal relative = screen ? normalScale / baseScale(screen) : 1;
    doubled = on;
    if (!screen)
        return true;
    const bool holds = !on || holdsScale(availableArea(screen), 2.0 * userFactor, designSize());
    if (window->isMaximized() || window->isFullScreen()) {
        refit();
        return holds;
    }
    const qreal base = baseScale(screen);
    const qreal scale = startScale(base * relative, availableArea(screen), designSize(), base * kSmallest);
    applyScale(screen, scale, {window});
    normalScale = scale;
    updateMargins();
    place();
    remember();
    return holds;
}

void WindowFit::followScreen() {
    QScreen* now = screenOf(window);
    if (now == screen)
        return;
    screen = now;
    if (window->isMaximized() || window->isFullScreen()) {
        refitTimer->start();
        return;
    }
    // The size the user chose, at the new screen's scale, as far as it fits.
    const qreal base = baseScale(screen);
    const qreal scale = startScale(base * storedRelativeSize(), availableArea(screen), designSize(), base * kSmallest);
    applyScale(screen, scale, {window});
    normalScale = scale;
    updateMargins();
}

void WindowFit::refit() {
    if (!screen)
        return;
    // The window's size in device pixels stays; the content takes the
    // largest scale that shows all of it.
    const QSizeF device = QSizeF(window->size()) * window->devicePixelRatioF();
    const qreal base = baseScale(screen);
    const qreal scale = qMax(largestScale(device, designSize()), base * kSmallest);
    if (std::abs(scale - contentScale()) > 1e-3)
        applyScale(screen, scale, {});
    if (!window->isMaximized() && !window->isFullScreen())
        normalScale = scale;
    updateMargins();
}

void WindowFit::updateMargins() {
    const QMargins margins = letterbox(window->size(), designSize());
    if (window->contentsMargins() != margins)
        window->setContentsMargins(margins);
    // Small enough to shrink the content to its smallest scale.
    const qreal smallest = screen ? baseScale(screen) * kSmallest : kSmallest;
    const QSizeF minimum = QSizeF(designSize()) * smallest / contentScale();
    window->setMinimumSize(minimum.toSize());
    grip->move(window->width() - grip->width(), window->height() - grip->height());
    grip->raise();
}

void WindowFit::remember() {
    if (!screen)
        return;
    const qreal relative = normalScale / baseScale(screen);
    writeUserSetting(QLatin1String(kScaleSetting), QString::number(relative, 'f', 3));
    writeUserSetting(QLatin1String(kMaximizedSetting), window->isMaximized() ? QStringLiteral("1") : QStringLiteral("0"));
}

bool WindowFit::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window)
        return false;
    switch (event->type()) {
    case QEvent::Resize:
        updateMargins();
        refitTimer->start();
        break;
    case QEvent::WindowStateChange:
        refitTimer->start();
        break;
    case QEvent::Hide:
        remember();
        break;
    case QEvent::MouseButtonDblClick: {
        // A double click on the title bar maximises and restores.
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton || !titleBar || !titleBar(e->pos()))
            break;
        if (window->isMaximized())
            window->showNormal();
        else
            window->showMaximized();
        return true;
    }
    default:
        break;
    }
    return false;
}
