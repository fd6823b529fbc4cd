// What a screen reader is told about the window's controls: a role that
// matches what each does, its name in the language shown, decoration left
// out, the controls under a popup out of view while it shows, and places in
// the screen's pixels.
#pragma once

#include <QRect>
#include <QString>
#include <functional>

class QWidget;

namespace screenreader {

// Once per process, before the first window (keyboard::installAccessibility
// calls it).
void install();

// A control that only shows a state (a lit key on the test page, a live
// arrow, a speed segment): read as text, never offered to be pressed.
// `lit` is said after the name while a checkable indicator is checked
// ("pressed" when empty). Without a name, a key button's key names it.
void markIndicator(QWidget* w, const QString& name = {}, const QString& lit = {});

// Left out entirely: decoration, an empty place.
void hide(QWidget* w, bool hidden = true);

// A popup drawn inside the window: read as a dialog. While one shows, the
// rest of its window is out of view for screen readers, as under a dialog.
void markDialog(QWidget* popup);

// Qt 5 tells screen readers where a control is in its own scaled pixels;
// the window's scaling hands in the map to the screen's pixels here.
void setScreenMapping(std::function<QRect(const QRect&)> toScreen, std::function<QPoint(const QPoint&)> fromScreen);

} // namespace screenreader
