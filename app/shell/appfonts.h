#pragma once
#include <QString>

// "黑体" and "Arial" are named by the language table but are not on a Linux
// desktop; map them to installed fonts that cover the same scripts, a Latin
// font first for "Arial".
void installFontSubstitutions();
// Registers the fonts under <resources>/Font-OPPOSans/ that exist; returns how
// many were loaded. Missing files are skipped.
int registerApplicationFonts(const QString& resourceDir);
// Applies the style sheet (settings.h: styleSheetText) to the application.
void loadStyleSheet();
