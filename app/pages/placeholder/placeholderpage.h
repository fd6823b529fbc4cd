// A tab whose page has not been built yet: the page base only (back button,
// save and reset bar).
#pragma once

#include "pagebase.h"

class PlaceholderPage : public PageBase {
    Q_OBJECT
public:
    using PageBase::PageBase;
};
