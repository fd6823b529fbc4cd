#include "language.h"

#include "settings.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

int indexOfUiLanguage(const QString& name)
{
    // "zh-Hans-CN", "de_DE", "en": the language is the part before the first
    // separator.
    const QString language = name.section(QRegularExpression(QStringLiteral("[-_.@]")), 0, 0).toLower();
    for (int i = 0; i < kLanguageCount; ++i) {
        if (language == QLatin1String(kLanguageCodes[i]))
            return i;
    }
    return -1;
}

} // namespace

int startLanguage(const QStringList& uiLanguages, std::optional<int> stored)
{
    if (stored)
        return *stored >= 0 && *stored < kLanguageCount ? *stored : 0;
    for (const QString& name : uiLanguages) {
        const int index = indexOfUiLanguage(name);
        if (index >= 0)
            return index;
    }
    return 0;
}

std::optional<int> storedLanguage()
{
    QString text;
    readUserSetting(QStringLiteral("language"), text);
    bool number = false;
    const int value = text.trimmed().toInt(&number);
    if (!number)
        return std::nullopt;
    return value;
}

int startLanguageOfThisSession()
{
    return startLanguage(QLocale::system().uiLanguages(), storedLanguage());
}
