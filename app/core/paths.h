// Where the program's files live: read-only resources (style sheet, pictures,
// translations, fonts) and writable files (log, settings, downloads).
//
// A build or an unpacked copy keeps everything beside the executable; an
// installed copy reads its resources from the share folder and writes under
// the user's XDG folders, with the same relative names in both cases.
#pragma once

#include <QString>

namespace paths {

// Folder of the executable.
QString appDir();

// Folder that holds the shipped read-only files ("config/", "images/",
// "language/", "Font-OPPOSans/"): beside the executable when they are there,
// else the installed share folder.
QString resourceDir();
QString resourcePath(const QString& relative);

// True when writable files go beside the executable (its folder is writable).
bool portable();

// Absolute path of a writable file, e.g. "log.txt" or "config/user.ini".
// Portable: beside the executable. Otherwise files under "config/" go below the
// XDG config folder, everything else below the XDG data folder.
QString writablePath(const QString& relative);

// Creates the parent folder of a writable path; false when that fails.
bool ensureParentDir(const QString& absolutePath);

// Redirects both roots (tests, or a caller that wants its own folder). An empty
// text restores the default for that root.
void overrideRoots(const QString& writableRoot, const QString& resourceRoot);

} // namespace paths
