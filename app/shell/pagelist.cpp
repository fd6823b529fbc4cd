#include "pagelist.h"

#include "placeholder/placeholderpage.h"
#include "keys/keypaduiobj.h"
#include "turbo/doublehitui.h"
#include "light/lightui.h"
#include "other/otherui.h"
#include "vibration/shakeui.h"
#include "livetest/handtestform.h"
#include "sticks/rockerui.h"
#include "triggers/triggerui.h"
#include "motion/feelui.h"
#include "macros/macroui.h"

#include <QtGlobal>

#include <type_traits>

namespace {

// Pages are built with what they work on; a page that needs none of it
// takes only its parent.
template <class Page>
QWidget* make(const PageServices& services, QWidget* parent)
{
    if constexpr (std::is_constructible_v<Page, const PageServices&, QWidget*>)
        return new Page(services, parent);
    else
        return new Page(parent);
}

} // namespace

const std::array<PageEntry, kPageCount>& pageList()
{
    static const std::array<PageEntry, kPageCount> pages = {{
        {PageId::Test, QT_TRANSLATE_NOOP("MainWindow2", "测 试"), make<handTestForm>},
        {PageId::Keys, QT_TRANSLATE_NOOP("MainWindow2", "按 键"), make<keyPadUIObj>},
        {PageId::Sticks, QT_TRANSLATE_NOOP("MainWindow2", "摇 杆"), make<rockerUi>},
        {PageId::Triggers, QT_TRANSLATE_NOOP("MainWindow2", "扳 机"), make<triggerUi>},
        {PageId::Motion, QT_TRANSLATE_NOOP("MainWindow2", "体 感"), make<feelUi>},
        {PageId::Turbo, QT_TRANSLATE_NOOP("MainWindow2", "连 击"), make<doubleHitUi>},
        {PageId::Macros, QT_TRANSLATE_NOOP("MainWindow2", "宏 键"), make<macroUi>},
        {PageId::Light, QT_TRANSLATE_NOOP("MainWindow2", "灯 光"), make<lightUi>},
        {PageId::Vibration, QT_TRANSLATE_NOOP("MainWindow2", "震 动"), make<shakeUi>},
        {PageId::Other, QT_TRANSLATE_NOOP("MainWindow2", "其 他"), make<otherUi>},
    }};
    return pages;
}

PageId pageOfSection(ProfileModel::Section section)
{
    switch (section) {
    case ProfileModel::Section::Keys: return PageId::Keys;
    case ProfileModel::Section::Turbo: return PageId::Turbo;
    case ProfileModel::Section::Triggers: return PageId::Triggers;
    case ProfileModel::Section::Sticks: return PageId::Sticks;
    case ProfileModel::Section::Motion: return PageId::Motion;
    case ProfileModel::Section::Vibration: return PageId::Vibration;
    case ProfileModel::Section::Light: return PageId::Light;
    }
    return PageId::Test;
}
