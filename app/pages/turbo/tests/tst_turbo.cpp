// The turbo page: the rate slider and its indicators, reset, load from the
// turbo table, and a save round trip against the virtual controller.
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

#include <memory>

#include "keypickers/keypictures.h"
#include "virtual_pad_fixture.h"
#include "turbo/turbopage.h"

namespace {

constexpr int kProfile = 3;
// Each row's key name in the page's row order; the save tests map each through keyCodeTable to
// find its entry in the controller's turbo table.
const char* const kRowKeys[] = {"A", "LB", "UP", "B", "LT", "DOWN", "X", "RB", "LFT", "Y", "RT", "RGT"};

// The page checks each indicator whose tag is below the level, value / 10, so a slider value of 37
// leaves three checked.
int litIndicators(const TurboPage& page)
{
    int n = 0;
    for (int i = 0; i < TurboPage::kIndicators; ++i)
        n += page.indicator(i)->isChecked();
    return n;
}

} // namespace

// Every test builds its own page on the one fixture, whose virtual controller lives for the whole
// run.
class TurboTest : public QObject {
    Q_OBJECT
    PadFixture fixture;

private slots:
    void initTestCase()
    {
        QString why;
        // The fixture starts once, from the factory state; on failure why holds the reason and the
        // remaining tests do not run.
        QVERIFY2(fixture.start(kvpad::factoryState(), &why), qPrintable(why));
    }

    void init()
    {
        // Runs before each test function, so every page finds the key and key picture tables built
        // when it looks up its rows' codes and pictures.
        buildKeyTables();
        buildKeyPictureTables();
    }

    void rows()
    {
        TurboPage page{fixture.services()};
        for (int i = 0; i < TurboPage::kRows; ++i) {
            const auto& row = page.rows()[size_t(i)];
            QCOMPARE(row.bkey, QString(kRowKeys[i]));
            QCOMPARE(row.keyBtn2->property("bkey").toString(), row.bkey);
            QCOMPARE(row.sumWid->width(), 426);
            QCOMPARE(page.rowMode(i), -1);   // nothing checked before a reset or load
            // The key button's style sheet carries the third picture listed for its key, the one
            // showRowPictures sets.
            QVERIFY(row.keyBtn2->styleSheet().contains(keyPictureTable().value(row.bkey).value(2)));
            const int tags[] = {TurboPage::Off, TurboPage::Hold, TurboPage::Click};
            for (int s = 0; s < 3; ++s) {
                QCOMPARE(row.stateBtns[size_t(s)]->property("tag").toInt(), tags[s]);
                QCOMPARE(row.stateBtns[size_t(s)]->width(), 86);
            }
        }
        QCOMPARE(page.rateSlider()->value(), 0);
        QCOMPARE(litIndicators(page), 0);
    }

    // Values on both sides of each 10 Hz step: 9 still lights none, 10 lights one, 49 four, and
    // the top value 50 lights five.
    void slider_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("lit");
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("9") << 9 << 0;
        QTest::newRow("10") << 10 << 1;
        QTest::newRow("19") << 19 << 1;
        QTest::newRow("37") << 37 << 3;
        QTest::newRow("49") << 49 << 4;
        QTest::newRow("50") << 50 << 5;
    }

    void slider()
    {
        QFETCH(int, value);
        QFETCH(int, lit);
        TurboPage page{fixture.services()};
        page.show();
        page.rateSlider()->setValue(value);
        QCOMPARE(page.level(), lit);
        QCOMPARE(litIndicators(page), lit);
        for (int i = 0; i < TurboPage::kIndicators; ++i)
            QCOMPARE(page.indicator(i)->isChecked(), i < lit);   // lit from the slow end
        // The label joins the value and Hz with a narrow no-break space.
        QCOMPARE(page.rateLabel()->text(), QString("%1\u202FHz").arg(value));
        // The bubble stays under the handle, inside the slider's width.
        const QRect bubble = page.rateBubble()->geometry();
        QVERIFY(bubble.top() >= page.rateSlider()->geometry().bottom());
        // Same formula as the page: with a 560-pixel slider, value 25 gives 25 * 544 / 50 + 8 =
        // 280; the check allows two pixels either way.
        const int handleMiddle = value * (page.rateSlider()->width() - 16) / 50 + 8;
        QVERIFY(qAbs(bubble.center().x() - handleMiddle) <= 2);
    }

    // One name per control: the speed row's buttons do not take the name of
    // the rate slider, which a screen reader announces on its own.
    void controlsHaveTheirOwnNames()
    {
        TurboPage page{fixture.services()};
        const QString rate = page.rateSlider()->accessibleName();
        const QString slower = page.slowerButton()->accessibleName();
        const QString faster = page.fasterButton()->accessibleName();
        QCOMPARE(rate, QStringLiteral("连发速度"));
        QCOMPARE(slower, QStringLiteral("降低速度"));
        QCOMPARE(faster, QStringLiteral("提高速度"));
        // Neither button name may contain the slider's name, or a screen reader would repeat it.
        for (const QString& name : {slower, faster})
            QVERIFY2(!name.contains(rate), qPrintable(name));
    }

    // Each click moves by a whole level from the floored one: 37 is level 3, so faster gives 40
    // and slower 20; at 50 and at 0 the value stays.
    void slowerAndFaster_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("faster");
        QTest::addColumn<int>("after");
        QTest::newRow("faster at 50") << 50 << true << 50;
        QTest::newRow("slower at 0") << 0 << false << 0;
        QTest::newRow("faster at 37") << 37 << true << 40;
        QTest::newRow("slower at 37") << 37 << false << 20;
        QTest::newRow("faster at 0") << 0 << true << 10;
        QTest::newRow("slower at 50") << 50 << false << 40;
    }

    void slowerAndFaster()
    {
        QFETCH(int, value);
        QFETCH(bool, faster);
        QFETCH(int, after);
        TurboPage page{fixture.services()};
        page.show();
        page.rateSlider()->setValue(value);
        QTest::mouseClick(faster ? page.fasterButton() : page.slowerButton(), Qt::LeftButton);
        QCOMPARE(page.rateSlider()->value(), after);
        // Indicators follow the new value: 40 lights four, 20 two.
        QCOMPARE(litIndicators(page), after / 10);
    }

    void resetTurnsEveryRowOff()
    {
        TurboPage page{fixture.services()};
        page.show();
        // Row 3, B, set to Click and the rate to 44 so the reset has both to undo.
        page.rows()[3].stateBtns[2]->click();
        page.rateSlider()->setValue(44);
        QTest::mouseClick(page.resetBtn, Qt::LeftButton);
        for (int i = 0; i < TurboPage::kRows; ++i)
            QCOMPARE(page.rowMode(i), int(TurboPage::Off));
        // Reset puts the rate at 10, which lights one indicator.
        QCOMPARE(page.rateSlider()->value(), 10);
        QCOMPARE(litIndicators(page), 1);
    }

    void loadFromTheTurboTable()
    {
        TurboPage page{fixture.services()};
        ProfileModel::TurboTable table;
        // Entries for the first three rows, with the codes the trailing comments name; B, the
        // fourth row, gets none.
        table.insert(160, {TurboPage::Click, 25});   // A
        table.insert(164, {TurboPage::Hold, 25});    // LB
        table.insert(211, {TurboPage::Off, 25});     // UP
        // setTurboTable reports a Turbo change, and the page reloads from it without a call here.
        fixture.model.setTurboTable(table);   // the page follows the model
        QCOMPARE(page.rowMode(0), int(TurboPage::Click));
        QCOMPARE(page.rowMode(1), int(TurboPage::Hold));
        QCOMPARE(page.rowMode(2), int(TurboPage::Off));
        QCOMPARE(page.rowMode(3), int(TurboPage::Off));   // B: not in the table
        // Rows after the first take the rate of the entries before their own, all 25 here.
        QCOMPARE(page.rateSlider()->value(), 25);

        // An empty table sets no mode and no rate, so the explicit reload leaves the reset values:
        // 10 Hz and every row Off.
        fixture.model.setTurboTable({});
        page.loadTurboProfile();
        QCOMPARE(page.rateSlider()->value(), 10);
        QCOMPARE(page.rowMode(0), int(TurboPage::Off));
    }

    // A changed rate, then reset and save: every row's rate changed, so one
    // call per row in one bracket; the controller holds twelve entries, mode
    // off, 10 Hz.
    void resetAndSave()
    {
        TurboPage page{fixture.services()};
        fixture.connectSave(&page);
        page.show();
        QVERIFY(fixture.openProfile(kProfile));
        page.rateSlider()->setValue(44);
        page.rows()[3].stateBtns[2]->click();
        QTest::mouseClick(page.resetBtn, Qt::LeftButton);
        // Counted from here so only the save's own reports are compared.
        const uint64_t before = fixture.controller()->answeredReports();
        QTest::mouseClick(page.saveBtn, Qt::LeftButton);
        QVERIFY(fixture.waitForSave());
        // Fourteen answered reports: the two of the bracket around twelve row entries.
        QCOMPARE(fixture.controller()->answeredReports() - before, uint64_t(14));   // bracket + 12
        const auto turbo = fixture.profile(kProfile).turbo;
        QCOMPARE(turbo.size(), size_t(12));
        for (const char* key : kRowKeys) {
            const auto it = turbo.find(uint8_t(keyCodeTable.value(key)));
            QVERIFY2(it != turbo.end(), key);
            QCOMPARE(int(it->second.mode), int(TurboPage::Off));
            QCOMPARE(int(it->second.speed), 10);
        }
    }

    // One row changed: that row's entry alone, in one bracket; the other rows
    // stay as the controller has them.
    void oneRowSendsOneEntry()
    {
        TurboPage page{fixture.services()};
        fixture.connectSave(&page);
        page.show();
        QVERIFY(fixture.openProfile(4));
        // Reports from here on are the save's.
        const auto before = fixture.controller()->receivedReports();
        page.rows()[1].stateBtns[1]->click();   // LB: hold
        QTest::mouseClick(page.saveBtn, Qt::LeftButton);
        QVERIFY(fixture.waitForSave());
        const auto received = fixture.controller()->receivedSince(before);
        // Three reports: the bracket's two and, between them, the one entry.
        QCOMPARE(received.size(), size_t(3));
        QCOMPARE(int(received[1].code), 0x37);
        // The entry's payload: LB's key code, the Hold mode, and the rate 10.
        QCOMPARE(received[1].payload, (std::vector<uint8_t>{164, uint8_t(TurboPage::Hold), 10}));
        const auto turbo = fixture.profile(4).turbo;
        // The controller now holds only that one entry for this profile.
        QCOMPARE(turbo.size(), size_t(1));
        QCOMPARE(int(turbo.at(164).mode), int(TurboPage::Hold));
    }

    // What is saved comes back: each row its own mode, the common rate.
    void saveAndReadBack()
    {
        TurboPage page{fixture.services()};
        fixture.connectSave(&page);
        page.show();
        QVERIFY(fixture.openProfile(kProfile));
        for (int i = 0; i < TurboPage::kRows; ++i)
            page.rows()[size_t(i)].stateBtns[size_t(i % 3)]->click();
        page.rateSlider()->setValue(30);
        QTest::mouseClick(page.saveBtn, Qt::LeftButton);
        QVERIFY(fixture.waitForSave());

        // Reset changes the widgets first, so the modes and rate checked after reopening must come
        // from the profile read back.
        QTest::mouseClick(page.resetBtn, Qt::LeftButton);
        QVERIFY(fixture.openProfile(kProfile));
        const int modes[] = {TurboPage::Off, TurboPage::Hold, TurboPage::Click};
        for (int i = 0; i < TurboPage::kRows; ++i)
            QCOMPARE(page.rowMode(i), modes[i % 3]);
        QCOMPARE(page.rateSlider()->value(), 30);
        // A rate of 30 lights three indicators.
        QCOMPARE(litIndicators(page), 3);
    }
};

QTEST_MAIN(TurboTest)
#include "tst_turbo.moc"
