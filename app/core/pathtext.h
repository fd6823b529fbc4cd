// Paths and file names in running text stay on one line: a label that wraps
// "/home/user/…" or "70-karvonite.rules" at a slash or a hyphen leaves the
// reader a path that is not there.
#pragma once

#include <QString>
#include <QStringList>

// U+2060 WORD JOINER: no line break on either side, and nothing drawn.
constexpr char16_t kWordJoiner = 0x2060;

// The path as shown: a word joiner after every character that allows a
// break (slash, hyphen, dot...), spaces made no-break. Copy the path from its
// source, never from this text.
QString unbreakablePath(const QString& path);

// text with every occurrence of each path made unbreakable.
QString keepPathsWhole(QString text, const QStringList& paths);

// The text without its word joiners.
QString withoutJoiners(QString text);
