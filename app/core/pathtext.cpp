/*
 * Builds the on-screen form of paths: spaces become no-break spaces and word joiners block breaks,
 * applied to every non-empty path found in a text and removable again.
 */
#include "pathtext.h"

QString unbreakablePath(const QString& path)
{
    QString out;
    out.reserve(path.size() * 2);
    for (int i = 0; i < path.size(); ++i) {
        const QChar c = path.at(i);
        if (c == QLatin1Char(' ')) {
            out += QChar(0x00A0);
            continue;
        }
        // For "a/b": 'a' gets a joiner, '/' gets one, and the last 'b' gets none.
        out += c;
        // A joiner between any two characters but letters and digits, which
        // never break among themselves.
        if (i + 1 < path.size() && !(c.isLetterOrNumber() && path.at(i + 1).isLetterOrNumber()))
            out += QChar(kWordJoiner);
    }
    return out;
}

QString keepPathsWhole(QString text, const QStringList& paths)
{
    for (const QString& path : paths) {
        if (!path.isEmpty())
            text.replace(path, unbreakablePath(path));
    }
    return text;
}

QString withoutJoiners(QString text)
{
    text.remove(QChar(kWordJoiner));
    return text;
}
