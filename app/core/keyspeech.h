// What people read on a key and hear for it. The key tables' names are
// short codes ("KQ", "LSLFT", "addVoice"); the window shows "Q" on the key,
// "SELECT" on the back button, and a screen reader says "Left stick: left",
// "Volume up", in the language shown. One table for the window (through its
// installed translators) and for the command-line tool (which asks the
// English translation).
#pragma once

#include <QString>

#include <functional>

// Context and Chinese source text -> the text in some language.
using KeyTextTranslator = std::function<QString(const char* context, const char* source)>;

// The spoken name of a key-table name in the language translate gives; the
// name itself where it is already what the key shows ("A", "LB", "F5"). An
// empty name is the pickers' "no key".
QString keySpokenName(const QString& name, const KeyTextTranslator& translate);

// The legend the key pickers or the live view print on a key where it is not
// its name ("SELECT" for BACK, "START" for STR, "HOME" for HM); empty when
// there is none.
QString keyLegend(const QString& name);
