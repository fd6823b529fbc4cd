// A tab whose page has not been built yet: the page base only (back button,
// save and reset bar).
#pragma once

#include "basetabform.h"

class PlaceholderPage : public baseTabForm {
    Q_OBJECT
public:
    using baseTabForm::baseTabForm;
};
