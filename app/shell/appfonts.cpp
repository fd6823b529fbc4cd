#include "appfonts.h"

#include "settings.h"

#include <QApplication>

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QStringList>

void installFontSubstitutions() {
    QFont::insertSubstitutions(QStringLiteral("黑体"),
                               {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                                QStringLiteral("Droid Sans Fallback")});
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("DejaVu Sans")});
}

int registerApplicationFonts(const QString& resourceDir) {
    static const char* const files[] = {"OPPOSans-B.ttf", "OPPOSans-H.ttf", "OPPOSans-L.ttf",
                                        "OPPOSans-M.ttf", "OPPOSans-R.ttf"};
    int loaded = 0;
    for (const char* name : files) {
        const QString path = resourceDir + "/Font-OPPOSans/" + QLatin1String(name);
        if (QFile::exists(path) && QFontDatabase::addApplicationFont(path) >= 0)
            ++loaded;
    }
    return loaded;
}

void loadStyleSheet()
{
    const QString text = styleSheetText();
    // One line that tells, from the log alone, whether the look was found.
    qInfo("style sheet: %d characters", int(text.size()));
    qApp->setStyleSheet(text);
}
