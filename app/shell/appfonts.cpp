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
    // Latin text in a Latin font: the CJK font's Latin punctuation is drawn
    // for CJK text ("…" as centred dots, narrow « »). Liberation Sans has
    // Arial's widths (fonts-liberation2, a dependency of the package); the CJK
    // font comes last, for the Chinese names a Latin page may show.
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Micro Hei")});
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
