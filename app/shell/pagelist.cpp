/*
 * Holds the single table of tab pages in tab order, each with an untranslated title marked for the
 * MainWindow translation context and a factory that builds the page. pageName looks a title up by
 * PageId, translates it and strips its letter spacing, and pageOfSection maps a profile section to
 * the tab that shows it. Callers index the table with size_t(id), so its entries must stay in the
 * order of PageId.
 */
#include "pagelist.h"

#include "keys/keypage.h"
#include "turbo/turbopage.h"
#include "light/lightpage.h"
#include "other/otherpage.h"
#include "vibration/vibrationpage.h"
#include "livetest/testpage.h"
#include "sticks/stickpage.h"
#include "triggers/triggerpage.h"
#include "motion/motionpage.h"
#include "macros/macropage.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QtGlobal>

#include <type_traits>

namespace {

// Pages are built with what they work on; a page that needs none of it
// takes only its parent.
template <class Page>
QWidget* make(const PageServices& services, QWidget* parent)
{
    // if constexpr picks the constructor at compile time: a page with a (const PageServices&,
    // QWidget*) constructor gets the services, and any other page is built with its parent alone,
    // so both kinds fit the same factory pointer.
    if constexpr (std::is_constructible_v<Page, const PageServices&, QWidget*>)
        return new Page(services, parent);
    else
        return new Page(parent);
}

} // namespace

const std::array<PageEntry, kPageCount>& pageList()
{
    // Function-local static, built once on first call; entry n must be the PageId with value n,
    // because lookups index by size_t(id) rather than by searching for the id.
    static const std::array<PageEntry, kPageCount> pages = {{
        {PageId::Test, QT_TRANSLATE_NOOP("MainWindow", "测 试"), make<TestPage>},
        {PageId::Keys, QT_TRANSLATE_NOOP("MainWindow", "按 键"), make<KeyPage>},
        {PageId::Sticks, QT_TRANSLATE_NOOP("MainWindow", "摇 杆"), make<StickPage>},
        {PageId::Triggers, QT_TRANSLATE_NOOP("MainWindow", "扳 机"), make<TriggerPage>},
        {PageId::Motion, QT_TRANSLATE_NOOP("MainWindow", "体 感"), make<MotionPage>},
        {PageId::Turbo, QT_TRANSLATE_NOOP("MainWindow", "连 击"), make<TurboPage>},
        {PageId::Macros, QT_TRANSLATE_NOOP("MainWindow", "宏 键"), make<MacroPage>},
        {PageId::Light, QT_TRANSLATE_NOOP("MainWindow", "灯 光"), make<LightPage>},
        {PageId::Vibration, QT_TRANSLATE_NOOP("MainWindow", "震 动"), make<VibrationPage>},
        {PageId::Other, QT_TRANSLATE_NOOP("MainWindow", "其 他"), make<OtherPage>},
    }};
    return pages;
}

QString pageName(PageId id)
{
    // A space is removed only when a Han character stands on each side, so "测 试" becomes "测试"
    // while a Latin translation keeps its spaces; the static object compiles the pattern once.
    static const QRegularExpression spacing(QStringLiteral("(?<=\\p{Han}) (?=\\p{Han})"));
    // Translating before stripping means the result follows the language loaded at the moment of
    // the call.
    return QCoreApplication::translate("MainWindow", pageList()[size_t(id)].title).remove(spacing);
}

PageId pageOfSection(ProfileModel::Section section)
{
    // Test, Macros and Other have no section here; any Section value outside the listed cases
    // falls through to the Test tab after the switch.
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
