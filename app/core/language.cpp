/*
 * Chooses the interface language as an index into kLanguageCodes. A stored index from the user
 * settings wins; without one, the first desktop UI language whose leading code matches one of ours
 * is used. A separate file-level index, set by setPictureLanguage, steers languagePicture toward a
 * per-language copy of an image when that file exists.
 */
#include "language.h"

#include "paths.h"
#include "settings.h"

#include <QFile>

#include <QLocale>
#include <QRegularExpression>

namespace {

// Returns -1 when the language part is not one of kLanguageCodes; e.g. "pt-BR" gives "pt".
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

int shownPictureLanguage = 0;

} // namespace

void setPictureLanguage(int language)
{
    // Out-of-range indexes fall back to 0, so later lookups into kLanguageCodes stay in bounds.
    shownPictureLanguage = language >= 0 && language < kLanguageCount ? language : 0;
}

int pictureLanguage()
{
    return shownPictureLanguage;
}

QString languagePicture(const QString& relative)
{
    static const QLatin1String images("images/");
    // Indexes 0 and 1, and paths outside images/, come back unchanged. With index 2,
    // "images/keyPad_slices/del-sel.png" becomes "images/de/keyPad_slices/del-sel.png", but only
    // if that file exists.
    if (shownPictureLanguage <= 1 || !relative.startsWith(images))
        return relative;
    const QString own = images + QLatin1String(kLanguageCodes[shownPictureLanguage]) + QLatin1Char('/') +
                        relative.mid(images.size());
    return QFile::exists(paths::resourcePath(own)) ? own : relative;
}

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
    // Text that does not parse as an integer gives no stored choice. An out-of-range number still
    // counts, and startLanguage turns it into 0.
    const int value = text.trimmed().toInt(&number);
    if (!number)
        return std::nullopt;
    return value;
}

int startLanguageOfThisSession()
{
    return startLanguage(QLocale::system().uiLanguages(), storedLanguage());
}
