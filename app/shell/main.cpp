// Program entry of KARVONITE-GamePad.
#include "device.h"
#include "embeddedpad.h"
#include "mainwindow.h"
#include "paths.h"
#include "singleinstance.h"
#include "startup.h"
#include "windowfit.h"

#include <QApplication>
#include <QCommandLineParser>


#include <cstdio>

#ifndef KP_VERSION
#define KP_VERSION "1.0.0"
#endif

namespace {

// Library first, so the first page state says whether a controller was found.
MainWindow* initApplication()
{
    const bool deviceReady = Device::openLibrary();
    auto* window = new MainWindow();
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->setPageState(deviceReady ? 1 : 0);
    return window;
}

// --help and --version answer without a display, before any window system.
bool wantsTextOnly(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "-h" || a == "--help" || a == "-?" || a == "--help-all" || a == "-v" || a == "--version")
            return true;
    }
    return false;
}

void nameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("KARVONITE-GamePad"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KP_VERSION));
    // The desktop matches the window to the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.karvonite.GamePad"));
}

// Names the application and parses the command line of the application
// object that exists now; false (with the reason on stderr) for a bad one.
bool parseCommandLine(QCommandLineParser& parser, StartOptions& options)
{
    nameApplication();
    addStartOptions(parser);
    QString error;
    if (parseStartOptions(parser, QCoreApplication::arguments(), options, &error))
        return true;
    std::fprintf(stderr, "%s\n", qPrintable(error));
    return false;
}

int printTextOnly(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    StartOptions options;
    if (!parseCommandLine(parser, options))
        return 2;
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();
    parser.showHelp(0);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (wantsTextOnly(argc, argv))
        return printTextOnly(argc, argv);

    // The desktop's scale (Xft.dpi, QT_SCREEN_SCALE_FACTORS, the Wayland
    // output), before Qt fixes it with the application object.
    WindowFit::prepareApplication();

    // Every window is drawn by the raster engine. Without this the X11
    // platform loads the OpenGL driver at start for nothing: with Mesa that
    // maps its LLVM, some 50 MB of the program's memory. A user's own
    // setting wins.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");

    QApplication app(argc, argv);
    // The window may sit in the tray while the streamer window closes; the
    // main window's close ends the program itself.
    app.setQuitOnLastWindowClosed(false);
    QCommandLineParser parser;
    StartOptions options;
    if (!parseCommandLine(parser, options))
        return 2;

    setupProcess();
    quitOnTerminationSignals();
    qInfo("%s %s, resources in %s (%s copy)", qPrintable(QCoreApplication::applicationName()),
          qPrintable(QCoreApplication::applicationVersion()), qPrintable(paths::resourceDir()),
          paths::portable() ? "portable" : "installed");

    // One program per session: a later start brings the running window to
    // the front and ends.
    SingleInstance instance;
    if (!instance.claim()) {
        if (instance.runningCopyAsked())
            std::fprintf(stderr, "KARVONITE-GamePad is already running; its window was asked to come to the front.\n");
        else
            std::fprintf(stderr, "KARVONITE-GamePad is already running; its window could not be asked to come to the front.\n");
        return 0;
    }

    // Before the library opens: it looks for the bus only at its first start.
    EmbeddedPad virtualPad;
    QString error;
    if (options.virtualPad) {
        const QString state =
            options.virtualState.isEmpty() ? EmbeddedPad::defaultStatePath() : options.virtualState;
        if (!virtualPad.start(state, &error)) {
            qCritical("virtual controller: %s", qPrintable(error));
            std::fprintf(stderr, "virtual controller: %s\n", qPrintable(error));
            return 1;
        }
    }

    // Only now are the screen and the remembered size known; before the
    // window, so its pictures are loaded for the scale it shows at.
    WindowFit::chooseStartScale();
    std::unique_ptr<MainWindow> window(initApplication());
    if (WindowFit::available()) {
        MainWindow* w = window.get();
        auto* fit = new WindowFit(w, [w](const QPoint& pos) { return w->onDragArea(pos); });
        window->setDoubleSizeHandler([fit](bool doubled) { return fit->setDoubled(doubled); });
    }

    QObject::connect(&instance, &SingleInstance::activationRequested, window.get(), &MainWindow::bringToFront);

    if (options.minimized)
        window->showInBackground();
    else
        window->show();
    qInfo("window shown");
    const int result = execUnlessTerminated();
    window.reset();
    return result;
}
