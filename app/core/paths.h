// Where the program's files live: read-only resources (style sheet, pictures,
// translations, fonts) and writable files (log, settings, exports).
//
// A portable copy (the build tree, an unpacked archive) has the marker file
// beside its executable and keeps everything there. Any other copy is an
// installed one: it reads its resources from <prefix>/share/karvonite, found
// relative to the executable so a moved prefix still works, and writes only
// under the user's XDG folders, never into its own folders.
#pragma once

#include <QString>

namespace paths {

// Name of the file that marks a portable copy.
extern const char* const kPortableMarker;

// Folder of the executable.
QString appDir();

// Folder that holds the shipped read-only files ("config/", "images/",
// "language/", "Font-OPPOSans/").
QString resourceDir();
// Every resource path of the program goes through here.
QString resourcePath(const QString& relative);

// True when this is a portable copy (the marker is beside the executable).
bool portable();

// Absolute path of a writable file, e.g. "log.txt" or "config/user.ini".
// Portable with a writable folder: beside the executable. Otherwise files
// under "config/" go below the XDG config folder, everything else below the
// XDG data folder.
QString writablePath(const QString& relative);

// Folder the file dialogs start in: the user's documents folder, else home.
QString documentsDir();

// Creates the parent folder of a writable path; false when that fails.
bool ensureParentDir(const QString& absolutePath);

// Redirects both roots (tests, or a caller that wants its own folder). An empty
// text restores the default for that root.
void overrideRoots(const QString& writableRoot, const QString& resourceRoot);

} // namespace paths
