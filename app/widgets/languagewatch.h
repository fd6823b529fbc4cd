// Texts again on a language change, for widgets that do not derive from
// PageBase (whose changeEvent calls the page's translateUI itself).
#pragma once

#include <functional>

class QWidget;

// Calls translate whenever widget is told its language changed (a translator
// installed or removed), before the widget's own changeEvent. Ends with the
// widget.
void translateOnLanguageChange(QWidget* widget, std::function<void()> translate);
