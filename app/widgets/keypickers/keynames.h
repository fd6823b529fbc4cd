// What a screen reader says for a key: the key tables' names are short codes
// ("KQ", "LSLFT", "addVoice"); people hear "Q", "Left stick: left",
// "Volume up", in the language shown.
#pragma once

#include <QString>

// The spoken name of a key-table name; the name itself where it is already
// what the key shows ("A", "LB", "F5").
QString spokenKeyName(const QString& name);
