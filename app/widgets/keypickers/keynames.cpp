#include "keynames.h"

#include "keyspeech.h"

#include <QCoreApplication>

QString spokenKeyName(const QString& name)
{
    // The name table lives in the core, which the command-line tool shares;
    // here it speaks the language the window shows.
    return keySpokenName(name, [](const char* context, const char* source) {
        return QCoreApplication::translate(context, source);
    });
}
