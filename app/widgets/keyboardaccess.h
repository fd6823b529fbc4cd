// Reaching every control from the keyboard, and naming what shows only a
// picture for screen readers.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace keyboard {

// Tab walks root's controls as they are drawn: rows from top to bottom, left
// to right within a row. Done again on every show of root, because pages
// move and reveal controls as they change.
void followLayout(QWidget* root);

// A popup drawn inside the window (a child widget, not a window of its own):
// it takes the focus when shown, Tab and Shift+Tab stay inside it, Esc runs
// `close` (hide() when none), and the focus goes back to where it was.
void installPopup(QWidget* popup, std::function<void()> close = {});

// A cover over the window while work runs (a save, a read-back): it holds
// the focus while it shows, and gives it back where it was when it hides.
void returnFocusAfter(QWidget* cover);

// A control that shows only a picture: reachable by Tab, and read out by
// name (and description, where the picture says more than the name).
void setPictureName(QWidget* control, const QString& name, const QString& description = {});

// "Close", for the close marks of popups and dialogs.
QString closeName();
// A control's name within its group: "Left trigger: threshold".
QString within(const QString& group, const QString& name);
// A name taken from a label's text, without the colon some labels end in.
QString fromLabel(const QString& text);
// How the arrow keys work a range slider and a curve point.
QString rangeHelp();
QString pointHelp();

// Screen-reader roles and states of the custom controls (switch, range
// slider). Once per process, before the first window.
void installAccessibility();

} // namespace keyboard
