// The interface language at start: the user's stored choice, else the
// desktop's.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Number of interface languages; their indexes are those of the language box:
// 0 Chinese, 1 English, 2 German, 3 French, 4 Italian, 5 Spanish.
constexpr int kLanguageCount = 6;
// ISO 639 codes in the order of the indexes; the translation files are named
// after them.
inline constexpr const char* kLanguageCodes[kLanguageCount] = {"zh", "en", "de", "fr", "it", "es"};

// Pictures with text, drawn once per language at build time.
enum class TextPicture { Guide, KeyComb };

// Where a language's copy of a picture lies below the resource folder, e.g.
// "images/config_slices/jiaocchen-de.png". Chinese and English keep the names
// they have always had; an index outside 0-5 gives Chinese, as the language
// switch does.
inline QString textPicturePath(TextPicture picture, int language)
{
    if (language < 0 || language >= kLanguageCount)
        language = 0;
    const bool guide = picture == TextPicture::Guide;
    if (language == 0)
        return guide ? QStringLiteral("images/mainfrm/buzhou.png") : QStringLiteral("images/other_slices/key-comb.png");
    const QString name = guide ? QStringLiteral("images/config_slices/jiaocchen") : QStringLiteral("images/other_slices/key-comb");
    if (language == 1)
        return name + (guide ? QStringLiteral(".png") : QStringLiteral("-en.png"));
    return name + QLatin1Char('-') + QLatin1String(kLanguageCodes[language]) + QStringLiteral(".png");
}

// Key pictures with words on them ("Entf", "Suppr", "Invio") have a copy per
// language that names its keys otherwise than English: images/<code>/<folder>/
// beside images/<folder>/. The window tells which language it shows; until
// then, and for Chinese and English, the plain pictures.
void setPictureLanguage(int language);
int pictureLanguage();
// The language's copy of a picture below the resource folder
// ("images/de/keyPad_slices/del-sel.png" for "images/keyPad_slices/del-sel.png")
// when there is one, else relative itself.
QString languagePicture(const QString& relative);

// The language index to start with. A stored choice always wins (one outside
// 0-5 gives 0, as the language switch treats it); without one, the first of
// the desktop's UI languages (QLocale::uiLanguages(): "de-DE", "en",
// "zh-Hans-CN") whose language is one of ours; 0 (Chinese) when none is.
int startLanguage(const QStringList& uiLanguages, std::optional<int> stored);

// user.ini's "language": none when it is missing or not a number.
std::optional<int> storedLanguage();

// startLanguage of user.ini and the desktop's languages (QLocale::system()).
int startLanguageOfThisSession();
