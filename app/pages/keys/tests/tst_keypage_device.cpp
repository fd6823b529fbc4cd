// The key mapping page against the virtual controller in this process: what
// the user does on the page reaches the controller's memory when saved, and
// reopening the profile brings it back onto the page.
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include <memory>

#include "device.h"
#include "devicequeue.h"
#include "keys/keypage.h"
#include "keypickers/keypictures.h"
#include "keypickers/keypicker.h"
#include "virtual_pad_fixture.h"
#include "switchcontrol.h"

namespace {

constexpr int kProfile = 2;

const char* const kButtons[] = {"LT", "LB", "L", "UP", "LFT", "RGT", "DOWN", "RT", "RB", "Y",
                                "B", "X", "A", "R", "BACK", "HM", "STR", "M1", "M2"};

uint32_t ownCode(const char* button)
{
    return keyCodeTable.value(QLatin1String(button));
}

} // namespace

class KeyPageDeviceTest : public QObject {
    Q_OBJECT
    PadFixture fixture;
    Device device;
    std::unique_ptr<KeyPage> page;

    // A page as the window builds it: its save button saves the profile.
    void buildPage()
    {
        page.reset(new KeyPage(fixture.services(device)));
        fixture.connectSave(page.get());
    }

    uint32_t stored(const char* button) const
    {
        const auto map = fixture.profile(kProfile).keyMap;
        const auto it = map.find(uint8_t(ownCode(button)));
        return it == map.end() ? 0 : it->second;
    }

    void pick(const char* button, const char* key)
    {
        QTest::mouseClick(page->mappingButton(QLatin1String(button)), Qt::LeftButton);
        QPushButton* k = page->picker()->keyButton(QLatin1String(key));
        QVERIFY(k);
        page->picker()->tabs()->setCurrentIndex(page->picker()->tabOf(k));
        QTest::mouseClick(k, Qt::LeftButton);
    }

    void save()
    {
        QTest::mouseClick(page->saveBtn, Qt::LeftButton);
        QVERIFY(fixture.waitForSave());
        QVERIFY(!fixture.model.edited(ProfileModel::Section::Keys));
    }

private slots:
    void initTestCase()
    {
        kvpad::ControllerState state = kvpad::factoryState();
        kvpad::Profile& p = state.profiles[kProfile - 1];
        p.keyMap[160] = 0x1400;   // A -> KQ, so a fresh read-back shows on the page
        QString why;
        QVERIFY2(fixture.start(state, &why), qPrintable(why));
    }

    void init()
    {
        buildKeyTables();
        buildPage();
        page->show();
        QVERIFY(fixture.openProfile(kProfile));
    }

    void cleanup() { page.reset(); }

    void readBackShowsTheControllersMap()
    {
        QCOMPARE(fixture.model.keyMapTable().value("A"), (QVector<int>{160, 0x1400}));
        QVERIFY(page->mappingButton("A")->styleSheet().contains("kq-sel"));
    }

    // M1 to keyboard A: 0x400 in the key map, sent as a keyboard key, back
    // after reopening the profile, with A's pictures on the button.
    void mapM1ToKeyboardA()
    {
        pick("M1", "KA");
        QCOMPARE(fixture.model.keyMapTable().value("M1").value(1), 0x400);
        QVERIFY(page->mappingButton("M1")->styleSheet().contains("ka-sel"));
        save();
        QCOMPARE(stored("M1"), 0x400u);
        // Still showing the key it sends once the save is done.
        QVERIFY(page->mappingButton("M1")->styleSheet().contains("ka-sel"));

        // Reopen: a page built afresh shows what the controller holds.
        buildPage();
        buildKeyTables();
        QVERIFY(fixture.openProfile(kProfile));
        QCOMPARE(fixture.model.keyMapTable().value("M1"), (QVector<int>{1, 0x400}));
        QVERIFY(page->mappingButton("M1")->styleSheet().contains("ka-sel"));
        QVERIFY(page->mappingButton("M1")->styleSheet().contains("ka-pres"));
    }

    void everyKindOfKeyReachesTheController_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("key");
        QTest::addColumn<uint>("code");
        QTest::newRow("controller") << "LB" << "RSLFT" << 0xF1u;
        QTest::newRow("keyboard") << "HM" << "NumEnter" << 0x5800u;
        QTest::newRow("mouse") << "RT" << "mouseAdv" << 0x60000u;
        QTest::newRow("media") << "M2" << "pageDown" << 0x4E000000u;
    }

    void everyKindOfKeyReachesTheController()
    {
        QFETCH(QString, button);
        QFETCH(QString, key);
        QFETCH(uint, code);
        pick(qPrintable(button), qPrintable(key));
        save();
        QCOMPARE(stored(qPrintable(button)), code);
        buildKeyTables();
        QVERIFY(fixture.openProfile(kProfile));
        QCOMPARE(uint(fixture.model.keyMapTable().value(button).value(1)), code);
    }

    void layoutSwitchSwapsInTheController()
    {
        QTest::mouseClick(page->layoutSwitchControl(), Qt::LeftButton);
        QVERIFY(page->layoutSwitchControl()->isToggled());
        save();
        QCOMPARE(stored("A"), 161u);
        QCOMPARE(stored("B"), 160u);
        QCOMPARE(stored("X"), 163u);
        QCOMPARE(stored("Y"), 162u);

        // Reopened, the page shows the switch on without touching the map.
        buildPage();
        buildKeyTables();
        QVERIFY(fixture.openProfile(kProfile));
        page->hide();
        page->show();
        QVERIFY(page->layoutSwitchControl()->isToggled());
        QCOMPARE(fixture.model.keyMapTable().value("A").value(1), 161);

        QTest::mouseClick(page->layoutSwitchControl(), Qt::LeftButton);
        QVERIFY(!page->layoutSwitchControl()->isToggled());
        save();
        for (const char* b : {"A", "B", "X", "Y"})
            QCOMPARE(stored(b), ownCode(b));
    }

    void resetMapsAllButtonsToThemselves()
    {
        pick("LT", "KW");
        pick("M2", "mouseLft");
        QTest::mouseClick(page->resetBtn, Qt::LeftButton);
        save();
        for (const char* b : kButtons)
            QCOMPARE(stored(b), ownCode(b));
    }

    // The page shows the controller without live reports: the mode the tab
    // shown before held goes with it.
    void showingThePageLeavesLiveMode()
    {
        LiveLease testTab = device.holdLive(LiveNeed::Full);
        QTRY_VERIFY(fixture.controller()->liveMode());
        page->hide();
        testTab.release();
        page->show();
        QTRY_VERIFY(!fixture.controller()->liveMode());
        QCOMPARE(int(fixture.controller()->snapshot().device.mode), 0);
    }
};

QTEST_MAIN(KeyPageDeviceTest)
#include "tst_keypage_device.moc"
