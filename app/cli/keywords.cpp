/*
 * Resolves what a user types as a button or key name to the code written in profile files, and
 * lists those names. KeyWords holds one entry per code of the key table, with its English spoken
 * name and its legend, sorted by kind and target byte. Lookups try codes before words and exact
 * case before folded case. A level succeeds only when it yields a single key value. When nothing
 * matches, edit distance gives up to three suggestions, which unknownNameMessage words for the
 * user.
 */
#include "keywords.h"

#include "keytable.h"

#include <QMap>
#include <QSet>
#include <QTranslator>

#include <algorithm>
#include <cstddef>

// The English translation, compiled in (english_qm.cpp, made at build time).
extern const unsigned char kEnglishQm[];
extern const std::size_t kEnglishQmSize;

namespace {

// Edit distance, letter case ignored.
int distance(const QString& a, const QString& b)
{
    // Edit distance on case-folded text, kept in a single row: diagonal holds the previous row's
    // value at j-1. A swap counts as two edits, so Strat against Start is 2.
    const QString x = a.toCaseFolded(), y = b.toCaseFolded();
    QVector<int> row(y.size() + 1);
    for (int j = 0; j <= y.size(); ++j)
        row[j] = j;
    for (int i = 1; i <= x.size(); ++i) {
        int diagonal = row[0];
        row[0] = i;
        for (int j = 1; j <= y.size(); ++j) {
            const int up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (x[i - 1] == y[j - 1] ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[y.size()];
}

// Lists the code first, then the spoken name when it differs, then the legend. The legend may
// repeat either, and namesOf drops such repeats.
QStringList wordNames(const KeyWord& w)
{
    QStringList names{w.code};
    if (!w.spoken.isEmpty() && w.spoken != w.code)
        names << w.spoken;
    if (!w.legend.isEmpty())
        names << w.legend;
    return names;
}

// The name a key is written with in files: where two names share a code,
// the later one in name order ("LS" rather than "L").
QString fileName(quint32 value)
{
    return keyNameOf(value);
}

} // namespace

KeyTextTranslator englishTexts()
{
    // Loaded once from the compiled-in data and kept until exit. A failed load only warns, because
    // translate then gives empty text and the lambda falls back to the source.
    static QTranslator* const english = [] {
        auto* t = new QTranslator;
        if (!t->load(kEnglishQm, int(kEnglishQmSize)))
            qWarning("the English translation compiled into the tool does not load");
        return t;
    }();
    return [](const char* context, const char* source) {
        const QString text = english->translate(context, source);
        return text.isEmpty() ? QString::fromUtf8(source) : text;
    };
}

KeyWords::KeyWords(const KeyTextTranslator& english)
{
    for (auto it = keyCodeTable.cbegin(); it != keyCodeTable.cend(); ++it) {
        KeyWord w;
        w.code = it.key();
        w.value = it.value();
        w.spoken = keySpokenName(w.code, english);
        w.legend = keyLegend(w.code);
        all << w;
    }
    // stable_sort keeps the table's iteration order among entries of equal kind and target byte.
    std::stable_sort(all.begin(), all.end(), [](const KeyWord& a, const KeyWord& b) {
        if (keyKindOf(a.value) != keyKindOf(b.value))
            return int(keyKindOf(a.value)) < int(keyKindOf(b.value));
        return keyTargetByte(a.value) < keyTargetByte(b.value);
    });
}

QVector<KeyWord> KeyWords::buttons() const
{
    QVector<KeyWord> out;
    const QMap<QString, QVector<int>> map = defaultKeyMap();
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        for (const KeyWord& w : all) {
            if (w.code == it.key())
                out << w;
        }
    }
    return out;
}

QString KeyWords::kindText(quint32 value)
{
    switch (keyKindOf(value)) {
    case KeyKind::Controller: return QStringLiteral("controller input");
    case KeyKind::Keyboard: return QStringLiteral("keyboard key");
    case KeyKind::Mouse: return QStringLiteral("mouse button");
    case KeyKind::Media: return QStringLiteral("media key");
    }
    return QString();
}

KeyLookup KeyWords::find(const QString& text, const QVector<KeyWord>& among) const
{
    KeyLookup result;
    // Codes before the window's words, exact letter case before any.
    const auto byCode = [](const KeyWord& w, const QString& t, Qt::CaseSensitivity cs) {
        return w.code.compare(t, cs) == 0;
    };
    const auto byWords = [](const KeyWord& w, const QString& t, Qt::CaseSensitivity cs) {
        return (!w.spoken.isEmpty() && w.spoken.compare(t, cs) == 0) ||
               (!w.legend.isEmpty() && w.legend.compare(t, cs) == 0);
    };
    const struct {
        bool (*match)(const KeyWord&, const QString&, Qt::CaseSensitivity);
        Qt::CaseSensitivity cs;
    } levels[] = {{byCode, Qt::CaseSensitive},
                  {byWords, Qt::CaseSensitive},
                  {byCode, Qt::CaseInsensitive},
                  {byWords, Qt::CaseInsensitive}};
    // At each level, matches are gathered by value, so two codes of one key count once. One value
    // resolves the name, several make it ambiguous, and none moves on to the next level.
    for (const auto& level : levels) {
        QMap<quint32, const KeyWord*> found;
        for (const KeyWord& w : among) {
            if (level.match(w, text, level.cs) && !found.contains(w.value))
                found.insert(w.value, &w);
        }
        if (found.size() == 1) {
            // The code comes from the value, not from the name that matched, so every name of one
            // key gives the same code.
            result.code = fileName(found.firstKey());
            return result;
        }
        if (found.size() > 1) {
            for (const KeyWord* w : found)
                result.ambiguous << QStringLiteral("%1 (%2: %3)").arg(fileName(w->value), kindText(w->value), w->spoken);
            return result;
        }
    }
    // Unknown: the names nearest to what was typed, and those it begins.
    const int limit = std::max(2, int(text.size()) / 3);
    // A suggestion may be at most max(2, length/3) edits away; for Volum up (8 characters) that is
    // 2. A typed prefix of three or more characters counts as distance 1 at most.
    QMap<QString, int> best;   // name -> distance
    for (const KeyWord& w : among) {
        for (const QString& name : wordNames(w)) {
            int d = distance(text, name);
            if (text.size() >= 3 && name.startsWith(text, Qt::CaseInsensitive))
                d = std::min(d, 1);
            if (d <= limit && (!best.contains(name) || best.value(name) > d))
                best.insert(name, d);
        }
    }
    QVector<QPair<int, QString>> ranked;
    for (auto it = best.cbegin(); it != best.cend(); ++it)
        ranked << qMakePair(it.value(), it.key());
    // Pairs sort by distance, then by name, and only the first three are kept. code and ambiguous
    // stay empty on this path.
    std::sort(ranked.begin(), ranked.end());
    for (const auto& r : ranked) {
        if (result.nearest.size() == 3)
            break;
        result.nearest << r.second;
    }
    return result;
}

KeyLookup KeyWords::key(const QString& text) const
{
    return find(text, all);
}

KeyLookup KeyWords::button(const QString& text) const
{
    // Among the controller inputs that are remappable buttons, under every
    // name of theirs ("LS" and "L" are one button).
    QMap<quint32, QString> buttonOf;
    // Maps each button's first default value to its button code. A match through any code sharing
    // that value is turned back into the button's own code below.
    const QMap<QString, QVector<int>> map = defaultKeyMap();
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        buttonOf.insert(quint32(it.value().value(0)), it.key());
    QVector<KeyWord> among;
    for (const KeyWord& w : all) {
        if (buttonOf.contains(w.value))
            among << w;
    }
    KeyLookup result = find(text, among);
    if (!result.code.isEmpty())
        result.code = buttonOf.value(keyCodeTable.value(result.code));
    return result;
}

QStringList KeyWords::namesOf(const QVector<KeyWord>& among)
{
    QStringList names;
    QSet<QString> seen;
    for (const KeyWord& w : among) {
        for (const QString& name : wordNames(w)) {
            if (!seen.contains(name)) {
                seen.insert(name);
                names << name;
            }
        }
    }
    return names;
}

QStringList KeyWords::keyNames() const
{
    return namesOf(all);
}

QStringList KeyWords::buttonNames() const
{
    QMap<quint32, QString> buttonOf;
    const QMap<QString, QVector<int>> map = defaultKeyMap();
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        buttonOf.insert(quint32(it.value().value(0)), it.key());
    QVector<KeyWord> among;
    for (const KeyWord& w : all) {
        if (buttonOf.contains(w.value))
            among << w;
    }
    return namesOf(among);
}

// Ambiguity is reported before suggestions. The closing hint adds s to what, so key names the keys
// listing.
QString unknownNameMessage(const QString& what, const QString& text, const KeyLookup& lookup)
{
    if (!lookup.ambiguous.isEmpty())
        return QStringLiteral("\"%1\" names more than one %2: %3; give its code")
            .arg(text, what, lookup.ambiguous.join(QStringLiteral(", ")));
    QString message = QStringLiteral("unknown %1 \"%2\"").arg(what, text);
    if (!lookup.nearest.isEmpty()) {
        QStringList quoted;
        for (const QString& n : lookup.nearest)
            quoted << QLatin1Char('"') + n + QLatin1Char('"');
        message += QStringLiteral("; did you mean %1?").arg(quoted.join(QStringLiteral(", ")));
    }
    return message + QStringLiteral(" (karvonitectl %1s lists them)").arg(what);
}
