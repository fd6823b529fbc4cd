// The subcommands of karvonitectl. Each returns the tool's exit code and
// writes its errors to stderr, one line each.
#pragma once

#include <QStringList>

#include <memory>

enum ExitCode { kExitDone = 0, kExitUsage = 1, kExitNoController = 2, kExitNoAnswer = 3, kExitBadFile = 4 };

class Command {
public:
    Command();
    ~Command();

    // Before the controller is looked for: checks the arguments ("profile",
    // "export", "2", "-"), reads and checks an import file whole, and checks
    // an export's target. kExitDone when the command can run, else its exit
    // code after saying why. Needs the key tables.
    int prepare(const QStringList& args);
    // Runs the prepared command against the controller.
    int run();
    // The prepared command runs (and says why) when no controller was found.
    bool runsWithoutController() const;
    // False for the commands that only print tables: they run before any
    // controller is looked for.
    bool needsController() const;

private:
    struct Request;
    std::unique_ptr<Request> request;
};
