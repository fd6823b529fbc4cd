// karvonitectl: the controller from the shell. No windows; the same key
// table, profile records and JSON code as the program.
#include "ctl.h"
#include "devicecommands.h"
#include "embeddedpad.h"
#include "escape.h"
#include "helptext.h"
#include "keytable.h"

#include <QCoreApplication>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifndef KP_VERSION
#define KP_VERSION "1.0.0"
#endif

namespace {

int usage(const QString& message)
{
    if (!message.isEmpty())
        std::fprintf(stderr, "karvonitectl: %s\n", qPrintable(escapeControls(message)));
    std::fprintf(stderr, "Try 'karvonitectl --help'.\n");
    return kExitUsage;
}

// The subcommand a word list names ("profile import ..." -> "profile import").
const CommandHelp* helpFor(const QStringList& words)
{
    if (words.size() >= 2) {
        if (const CommandHelp* h = findCommandHelp(words[0] + QLatin1Char(' ') + words[1]))
            return h;
    }
    return words.isEmpty() ? nullptr : findCommandHelp(words[0]);
}

// The usage of the command words name; kExitUsage.
int usageLine(const QStringList& words)
{
    const CommandHelp* h = helpFor(words);
    std::fprintf(stderr, "Usage: karvonitectl %s\n", qPrintable(h ? h->usage : QString()));
    return kExitUsage;
}

// What standard output could not take is only known once it is flushed: a
// command whose output was lost has not done its job.
int finishOutput(int code)
{
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    const int error = errno;
    if (flushed && !std::ferror(stdout))
        return code;
    // A write that failed earlier left its mark (ferror) but perhaps no errno.
    if (!flushed && error != 0)
        std::fprintf(stderr, "karvonitectl: cannot write standard output: %s\n", std::strerror(error));
    else
        std::fprintf(stderr, "karvonitectl: cannot write standard output\n");
    return code == kExitDone ? kExitBadFile : code;
}

int run(const QCoreApplication& app)
{
    bool useVirtual = false;
    QString virtualState;
    QStringList words;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--virtual")) {
            useVirtual = true;
        } else if (a == QLatin1String("--virtual-state")) {
            if (i + 1 >= args.size())
                return usage(QStringLiteral("--virtual-state needs a FILE"));
            useVirtual = true;
            virtualState = args[++i];
        } else if (a == QLatin1String("--version")) {
            std::printf("karvonitectl %s\n", KP_VERSION);
            return kExitDone;
        } else if (a == QLatin1String("--man")) {
            std::printf("%s", qPrintable(manPage(QStringLiteral(KP_VERSION))));
            return kExitDone;
        } else if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
            const CommandHelp* h = helpFor(words);
            std::printf("%s", qPrintable(h ? commandHelpText(*h) : overallHelp()));
            return kExitDone;
        } else if (a == QLatin1String("--names")) {
            words << a;   // keys' and buttons' own option
        } else if (a.startsWith(QLatin1String("--")) && a != QLatin1String("-")) {
            return usage(QStringLiteral("unknown option %1").arg(a));
        } else {
            words << a;
        }
    }
    if (words.isEmpty())
        return usage(QStringLiteral("no command"));
    if (words.first() == QLatin1String("help")) {
        const CommandHelp* h = helpFor(words.mid(1));
        std::printf("%s", qPrintable(h ? commandHelpText(*h) : overallHelp()));
        return kExitDone;
    }
    if (!helpFor(words))
        return usage(QStringLiteral("unknown command '%1'").arg(words.join(QLatin1Char(' '))));

    // Arguments and files first: a usage error or a bad file is reported as
    // such whether a controller is attached or not.
    buildKeyTables();
    Command command;
    if (const int code = command.prepare(words); code != kExitDone)
        return code == kExitUsage ? usageLine(words) : code;

    if (!command.needsController())
        return command.run();

    // Before the library opens: it looks for the bus only at its first start.
    EmbeddedPad pad;
    if (useVirtual) {
        QString error;
        if (!pad.start(virtualState.isEmpty() ? EmbeddedPad::defaultStatePath() : virtualState, &error)) {
            std::fprintf(stderr, "karvonitectl: virtual controller: %s\n", qPrintable(error));
            return kExitNoController;
        }
    }
    if (!devicecommands::openLibrary() && !command.runsWithoutController()) {
        std::fprintf(stderr, "karvonitectl: no controller found\n");
        return kExitNoController;
    }
    return command.run();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("karvonitectl"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KP_VERSION));
    return finishOutput(run(app));
}
