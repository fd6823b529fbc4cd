// The interface language at start: the user's stored choice, else the
// desktop's.
#pragma once

#include <QStringList>

#include <optional>

// Number of interface languages; their indexes are those of the language box:
// 0 Chinese, 1 English, 2 German, 3 French, 4 Italian, 5 Spanish.
constexpr int kLanguageCount = 6;
// ISO 639 codes in the order of the indexes; the translation files are named
// after them.
inline constexpr const char* kLanguageCodes[kLanguageCount] = {"zh", "en", "de", "fr", "it", "es"};

// The language index to start with. A stored choice always wins (one outside
// 0-5 gives 0, as the language switch treats it); without one, the first of
// the desktop's UI languages (QLocale::uiLanguages(): "de-DE", "en",
// "zh-Hans-CN") whose language is one of ours; 0 (Chinese) when none is.
int startLanguage(const QStringList& uiLanguages, std::optional<int> stored);

// user.ini's "language": none when it is missing or not a number.
std::optional<int> storedLanguage();

// startLanguage of user.ini and the desktop's languages (QLocale::system()).
int startLanguageOfThisSession();
