// The on/off switch of the stick and motion pages' parameter rows.
#pragma once

class QWidget;
class SwitchControl;

// A 48 x 24 switch in the pages' grey and accent colours.
SwitchControl* makePageSwitch(QWidget* parent, const char* name);
// Shows on without a toggled signal; an unchanged state is left alone.
void setPageSwitch(SwitchControl* s, bool on);
