// Start-up pieces of the program entry that need no window: the command line,
// and the process set-up done before anything logs (codec, working folder,
// log handler).
#pragma once

#include <QString>
#include <QStringList>

class QCommandLineParser;

struct StartOptions {
    bool virtualPad = false;   // --virtual: run the virtual controller in-process
    QString virtualState;      // --virtual-state FILE (implies --virtual)
    bool minimized = false;    // --minimized: start minimised (autostart)
};

// Declares the options on parser (with --help and --version).
void addStartOptions(QCommandLineParser& parser);
// Parses arguments (argv with the program name first). false with a message
// in error for an unknown option or a missing value; --help/--version are
// left to the caller (parser.isSet).
bool parseStartOptions(QCommandLineParser& parser, const QStringList& arguments, StartOptions& options,
                       QString* error);

// Locale codec UTF-8, working folder = the folder with the read-only
// resources (style sheet pictures resolve against it), log handler installed.
void setupProcess();

// SIGTERM, SIGINT and SIGHUP end the event loop normally, so the program's
// objects (the virtual controller writing its memory above all) are torn
// down as on a normal exit. Needs the application object.
void quitOnTerminationSignals();

// Whether a termination signal has been seen (GUI thread); clearing it is for
// tests that raise several.
bool terminationRequested();
void clearTerminationRequest();
// QCoreApplication::exec(), unless a termination signal came before it (for
// instance during a nested event loop at start-up): then 0 at once.
int execUnlessTerminated();
