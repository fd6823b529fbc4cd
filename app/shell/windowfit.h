// The main window on every screen: at the desktop's scale, wholly on the
// screen it opens on, and its content scaled with the window when the user
// resizes or maximises it.
//
// Every page is drawn for one size (1400 x 800). Rather than move each
// control, the window changes the scale at which Qt draws it: Qt's own
// high-DPI scaling, so text and vector pictures are drawn at the screen's
// pixels (sharp at 150 % and 200 %, 2x pictures where they exist), and the
// controls stay real widgets at their real places for screen readers.
#pragma once

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QSizeF>

#include <functional>

class QEvent;
class QMainWindow;
class QScreen;
class QSizeGrip;
class QTimer;

namespace windowfit {

// The size every page is drawn for.
QSize designSize();

// A screen's scale as Qt found it (Xft.dpi, QT_SCREEN_SCALE_FACTORS, the
// Wayland output), in quarter steps: 1.04, a guess from the screen's
// physical size when the desktop set nothing, is 1.
qreal desktopScale(qreal qtScale);

// The largest scale (device pixels per design pixel) at which `design`
// fits into `area` (device pixels); 0 for an empty area or design.
qreal largestScale(const QSizeF& area, const QSize& design);

// Whether `area` holds `design` at `scale`.
bool holdsScale(const QSizeF& area, qreal scale, const QSize& design);

// The scale to open at: `wanted`, shrunk only as far as `area` needs,
// never below `minimum` unless the area itself is smaller.
qreal startScale(qreal wanted, const QSizeF& area, const QSize& design, qreal minimum);

// The margins that centre `design` in a window of logical size `window`
// (none where the window is smaller).
QMargins letterbox(const QSize& window, const QSize& design);

// Parses "1.25"; 0 for anything that is not a positive number up to 8.
qreal parseScale(const QString& text);

} // namespace windowfit

class WindowFit : public QObject {
    Q_OBJECT
public:
    // Before the application object: Qt's high-DPI scaling on, with
    // fractional factors kept as they are (150 % stays 1.5).
    static void prepareApplication();
    // Before the first window: the scale the window opens at, from the
    // remembered size and the "4K" setting, fitted to the screen the
    // pointer is on. Does nothing where Qt cannot scale at run time.
    static void chooseStartScale();
    // Whether the scale can change at run time here (not on the offscreen
    // platform the tests use).
    static bool available();

    // Follows the window from now on: places it, scales its content with its
    // size, remembers the size, and applies the "4K" override. Owned by the
    // window.
    // titleBar: whether a point (window coordinates) is on the title bar,
    // where a double click maximises and restores.
    WindowFit(QMainWindow* window, std::function<bool(const QPoint&)> titleBar);

    // "4K适配": twice the size instead of the desktop's scale (false: the
    // desktop's). Applied at once; false when the screen cannot hold the
    // window at twice the size (it is then as large as the screen allows).
    bool setDoubled(bool doubled);
    // Device pixels per design pixel, now.
    static qreal contentScale();
    // Centres the window on its screen's work area, keeping it wholly there.
    void place();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refit();
    void followScreen();
    void remember();
    void updateMargins();

    QMainWindow* window;
    std::function<bool(const QPoint&)> titleBar;
    QSizeGrip* grip;
    QTimer* refitTimer;
    QPointer<QScreen> screen;
    qreal normalScale = 0;   // the last scale while neither maximised nor full screen
};
