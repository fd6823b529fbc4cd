#include "pageswitch.h"

#include <QColor>

#include "switchcontrol.h"

// Builds the pages' switch at a fixed size and colours, and sets its state only when it would
// change.
SwitchControl* makePageSwitch(QWidget* parent, const char* name)
{
    auto* s = new SwitchControl(parent);
    s->setObjectName(QLatin1String(name));
    s->setOffColor(QColor(QStringLiteral("#B8BCBF")));
    s->setOnColor(QColor(QStringLiteral("#00FFFC")));
    s->resize(48, 24);
    return s;
}

void setPageSwitch(SwitchControl* s, bool on)
{
    // Comparing first means setToggled is never called with the state the switch already has.
    if (s->isToggled() != on)
        s->setToggled(on);
}
