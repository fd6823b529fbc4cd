// Text that came from outside (arguments, files, file names, the bus folder)
// shown in the tool's messages.
#pragma once

#include <QString>

// The text whole, with every control character written out: "\n", "\t",
// "\r", "\\" for a backslash, "\x1b" for other C0 characters and DEL,
// "\u0085" for C1 controls, line and paragraph separators and the
// direction overrides that could hide or reorder what follows.
QString escapeControls(const QString& text);
