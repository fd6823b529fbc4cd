// The names the tool takes for keys and buttons: the key table's codes
// ("KQ", "mouseLft", "L"), and, in any letter case, the window's words for
// them in English: what a key shows ("Q", "SELECT") and what the screen
// reader says ("Left Shift", "Volume up", "Left stick button").
#pragma once

#include "keyspeech.h"

#include <QString>
#include <QStringList>
#include <QVector>

struct KeyWord {
    QString code;      // the key table's name, as profile files write it
    quint32 value = 0; // key code
    QString spoken;    // what the screen reader says, in English
    QString legend;    // what the picker prints on it, where that is not its name
};

// What a name given to the tool stands for.
struct KeyLookup {
    QString code;            // the key table's name; empty when none or several
    QStringList ambiguous;   // several keys answer to it: "BACK (controller input)", ...
    QStringList nearest;     // unknown: the closest names, best first
};

class KeyWords {
public:
    // english gives the English text of a translatable source text. Needs
    // the key tables.
    explicit KeyWords(const KeyTextTranslator& english);

    // Every key, controller inputs first, then keyboard, mouse and media,
    // each by code.
    const QVector<KeyWord>& keys() const { return all; }
    // The 19 remappable buttons, in the order the key page shows them.
    QVector<KeyWord> buttons() const;

    // A key for "map ... KEY". The codes win over the window's words, exact
    // letter case over any other: "A" is the controller's A (the keyboard's
    // is "KA"), "Q" the keyboard's Q.
    KeyLookup key(const QString& text) const;
    // A remappable button for "map N BUTTON": the same names, among the 19
    // buttons; the code is the button's ("LS" gives "L").
    KeyLookup button(const QString& text) const;

    // Every name key() or button() takes, one each, for completion.
    QStringList keyNames() const;
    QStringList buttonNames() const;

    // "controller input", "keyboard key", "mouse button", "media key".
    static QString kindText(quint32 value);

private:
    KeyLookup find(const QString& text, const QVector<KeyWord>& among) const;
    static QStringList namesOf(const QVector<KeyWord>& among);

    QVector<KeyWord> all;
};

// The English text of the program's translatable texts, from the English
// translation compiled into the tool.
KeyTextTranslator englishTexts();

// The message for a name key() or button() did not take: unknown (with the
// nearest names) or ambiguous (with what it could mean). what: "key" or "button".
QString unknownNameMessage(const QString& what, const QString& text, const KeyLookup& lookup);
