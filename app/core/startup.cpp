#include "startup.h"

#include "log.h"
#include "paths.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QSocketNotifier>
#include <QTextCodec>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

void addStartOptions(QCommandLineParser& parser)
{
    parser.setApplicationDescription(QStringLiteral("Configuration program of the KARVONITE T8 Air controller"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(QCommandLineOption(QStringLiteral("virtual"),
                                        QStringLiteral("Use a virtual controller run inside the program.")));
    parser.addOption(QCommandLineOption(QStringLiteral("virtual-state"),
                                        QStringLiteral("Memory file of the virtual controller (implies --virtual)."),
                                        QStringLiteral("FILE")));
    parser.addOption(QCommandLineOption(QStringLiteral("minimized"), QStringLiteral("Start in the tray, or minimised where the desktop has no tray.")));
}

bool parseStartOptions(QCommandLineParser& parser, const QStringList& arguments, StartOptions& options,
                       QString* error)
{
    if (!parser.parse(arguments)) {
        if (error)
            *error = parser.errorText();
        return false;
    }
    if (!parser.positionalArguments().isEmpty()) {
        if (error)
            *error = QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first());
        return false;
    }
    options.virtualState = parser.value(QStringLiteral("virtual-state"));
    options.virtualPad = parser.isSet(QStringLiteral("virtual")) || parser.isSet(QStringLiteral("virtual-state"));
    options.minimized = parser.isSet(QStringLiteral("minimized"));
    return true;
}

void setupProcess()
{
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    QDir::setCurrent(paths::resourceDir());
    qInstallMessageHandler(logMessageHandler);
}

namespace {
int signalPipe[2] = {-1, -1};
// Set on the GUI thread when a termination signal has been seen; read there.
bool terminationSeen = false;

void onTerminationSignal(int)
{
    // Only async-signal-safe work here: wake the event loop through the pipe.
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[0], &byte, 1);
}
} // namespace

void quitOnTerminationSignals()
{
    if (signalPipe[0] >= 0 || !QCoreApplication::instance())
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, QCoreApplication::instance());
    // The notifier stays armed and the request is remembered: a signal that
    // ends only a nested event loop (a start-up query) must still end the
    // program once the main loop runs.
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char bytes[16];
        [[maybe_unused]] const ssize_t n = ::read(signalPipe[1], bytes, sizeof bytes);
        terminationSeen = true;
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(sig, &action, nullptr);
}

bool terminationRequested()
{
    return terminationSeen;
}

void clearTerminationRequest()
{
    terminationSeen = false;
}

int execUnlessTerminated()
{
    // Signals that arrived while no loop was running are still in the pipe.
    QCoreApplication::sendPostedEvents();
    if (signalPipe[1] >= 0) {
        char bytes[16];
        const ssize_t n = ::recv(signalPipe[1], bytes, sizeof bytes, MSG_DONTWAIT);
        if (n > 0)
            terminationSeen = true;
    }
    if (terminationSeen)
        return 0;
    return QCoreApplication::exec();
}
