// The subcommands of karvonitectl. Each returns the tool's exit code and
// writes its errors to stderr, one line each.
#pragma once

#include <QStringList>

enum ExitCode { kExitDone = 0, kExitUsage = 1, kExitNoController = 2, kExitNoAnswer = 3, kExitBadFile = 4 };

// args: the subcommand and its arguments ("profile", "export", "2", "-").
int runCommand(const QStringList& args);
