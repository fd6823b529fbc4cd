// The vibration page against the virtual controller: levels shown for the
// strengths read back, the immediate test, reset, and the save into the
// controller.
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <virtual_controller.h>

#include "device.h"
#include "devicequeue.h"
#include "profilefields.h"
#include "profilemodel.h"
#include "profilesaver.h"
#include "profilestore.h"
#include "queue_gate.h"
#include "vibration/vibrationpage.h"
#include "virtual_pad_fixture.h"

// Each test gets a freshly read model with index 1 open, while the virtual pad and the device stay
// alive for the whole case.
class VibrationPageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void strengthsShowAsLevels_data();
    void strengthsShowAsLevels();
    void clickTestsTheMotor_data();
    void clickTestsTheMotor();
    void clickingTheCurrentLevelSendsNothing();
    void newerClickReplacesAWaitingTest();
    void resetSendsNothing();
    void saveStoresInTheController();
    void saveClickedAgainWhileSavingSavesOnce();
    void saveWithoutAProfileSendsNothing_data();
    void saveWithoutAProfileSendsNothing();

private:
    // Bars fill from the bottom up to the level.
    static void checkBar(const VibrationPage& page, int motor, int level)
    {
        // Level 2 expects buttons 0, 1 and 2 checked and buttons 3 and 4 unchecked.
        for (int l = 0; l < VibrationPage::kLevels; ++l)
            QVERIFY2(page.levelButton(motor, l)->isChecked() == (l <= level),
                     qPrintable(QStringLiteral("motor %1 button %2").arg(motor).arg(l)));
    }
    kvpad::VirtualController* pad() const { return embedded.controller(); }
    // Built anew for each page so it always points at the current model and saver, which newModel
    // replaces.
    PageServices services()
    {
        PageServices s{queue, nullptr, nullptr, model.get(), saver.get()};
        s.device = device.get();
        return s;
    }
    // The save button as the window handles it: the profile's edits are committed.
    void connectSave(VibrationPage& page)
    {
        ProfileSaver* s = saver.get();
        // The page is the context object, so this connection ends when each test's page is
        // destroyed.
        connect(&page, &PageBase::saveRequested, &page, [s] { s->commit(); });
    }
    bool readBack()
    {
        // Shared so the callback has somewhere to write even after the wait gives up; -1 means the
        // read-back has not finished.
        auto done = std::make_shared<int>(-1);
        readBackProfile(*queue, *model, nullptr, [done](bool complete) { *done = complete ? 1 : 0; });
        // True only if the read-back finished within 30 s and reported itself complete.
        return QTest::qWaitFor([done] { return *done >= 0; }, 30000) && *done == 1;
    }
    void newModel()
    {
        // The old saver goes before its model is replaced, since it was built on that model.
        saver.reset();
        model = std::make_unique<ProfileModel>();
        saver = std::make_unique<ProfileSaver>(*model, *queue);
    }

    QTemporaryDir work;
    EmbeddedPad embedded;
    std::unique_ptr<Device> device;
    // Points into device, so it stays valid as long as device lives.
    DeviceQueue* queue = nullptr;   // the device's
    std::unique_ptr<ProfileModel> model;   // profile 2 opened and read
    std::unique_ptr<ProfileSaver> saver;
};

void VibrationPageTest::initTestCase()
{
    QString why;
    // Started once for the whole case, from the pad's factory state.
    QVERIFY2(startVirtualPad(embedded, work, kvpad::factoryState(), 1, &why), qPrintable(why));
    device = std::make_unique<Device>();
    queue = &device->queue();
}

void VibrationPageTest::init()
{
    // Reports a previous test left queued would otherwise be counted in this test's report
    // counters.
    QVERIFY(drainQueue(*queue));   // nothing of the test before still on its way
    QVERIFY(SaveMotorShack(1, 2, 2) == 0);
    newModel();
    model->open(1);
    QVERIFY(readBack());
}

void VibrationPageTest::strengthsShowAsLevels_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("leftLevel");
    QTest::addColumn<int>("rightLevel");
    // Levels are strength / 25 clamped to 0-4: 60 gives 2 and 100 gives 4; 24 gives 0 and 49 gives
    // 1; 150 clamps to 4 and -10 truncates to 0.
    QTest::newRow("60 and 100") << 60 << 100 << 2 << 4;
    QTest::newRow("off") << 0 << 0 << 0 << 0;
    QTest::newRow("just below a step") << 24 << 49 << 0 << 1;
    QTest::newRow("on the steps") << 25 << 75 << 1 << 3;
    QTest::newRow("out of range") << 150 << -10 << 4 << 0;
}

void VibrationPageTest::strengthsShowAsLevels()
{
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(int, leftLevel);
    QFETCH(int, rightLevel);
    // The page exists before applyRead, so the model's changed signal reaches it.
    VibrationPage page(services());
    ProfileRead read;   // what a read-back brings
    read.props.values[fields::vibration.left] = left;
    read.props.values[fields::vibration.right] = right;
    read.complete = true;
    QVERIFY(model->applyRead(read));
    QCOMPARE(page.level(0), leftLevel);
    QCOMPARE(page.level(1), rightLevel);
    // savedLevel reads the model's held values, so this checks what was read back as well as what
    // is shown.
    QCOMPARE(page.savedLevel(0), leftLevel);
    QCOMPARE(page.savedLevel(1), rightLevel);
    checkBar(page, 0, leftLevel);
    checkBar(page, 1, rightLevel);
}

void VibrationPageTest::clickTestsTheMotor_data()
{
    QTest::addColumn<int>("motor");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("leftStrength");    // test strengths the controller got
    QTest::addColumn<int>("rightStrength");
    // Only the clicked motor gets a strength; the other always gets 0, so right 0 sends 0 for
    // both.
    QTest::newRow("left 4") << 0 << 4 << 255 << 0;
    QTest::newRow("left 1") << 0 << 1 << 64 << 0;
    QTest::newRow("right 3") << 1 << 3 << 0 << 192;
    QTest::newRow("right 0") << 1 << 0 << 0 << 0;
}

void VibrationPageTest::clickTestsTheMotor()
{
    QFETCH(int, motor);
    QFETCH(int, level);
    QFETCH(int, leftStrength);
    QFETCH(int, rightStrength);
    VibrationPage page(services());
    // Both levels start at 2, so every clicked level differs from the current one and sends a
    // test.
    page.loadVibration(50, 50);
    const uint64_t before = pad()->answeredReports();
    QTest::mouseClick(page.levelButton(motor, level), Qt::LeftButton);
    QCOMPARE(page.level(motor), level);
    QCOMPARE(page.level(1 - motor), 2);
    checkBar(page, motor, level);
    // Waits up to 10 s for exactly one answered report, the test.
    QTRY_COMPARE_WITH_TIMEOUT(pad()->answeredReports(), before + 1, 10000);
    const auto strengths = pad()->snapshot().device.lastVibration;
    QCOMPARE(int(strengths[0]), leftStrength);
    QCOMPARE(int(strengths[1]), rightStrength);
    // Only the page changed: the saved levels wait for save.
    QCOMPARE(page.savedLevel(motor), 2);
}

void VibrationPageTest::clickingTheCurrentLevelSendsNothing()
{
    VibrationPage page(services());
    page.loadVibration(50, 75);
    const uint64_t before = pad()->answeredReports();
    // Both clicks hit the current level, so the buttons flip and are put back with nothing sent.
    QTest::mouseClick(page.levelButton(0, 2), Qt::LeftButton);
    QTest::mouseClick(page.levelButton(1, 3), Qt::LeftButton);
    checkBar(page, 0, 2);
    checkBar(page, 1, 3);
    // A test after them: once it is answered, it is the only report sent.
    QTest::mouseClick(page.levelButton(0, 4), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(pad()->answeredReports(), before + 1, 10000);
    // The extra wait gives a late report from the first two clicks time to show up before the
    // count is checked again.
    QTest::qWait(100);
    QCOMPARE(pad()->answeredReports(), before + 1);
}

// Clicks faster than the controller answers: a test not yet started is
// replaced by the newer one.
void VibrationPageTest::newerClickReplacesAWaitingTest()
{
    VibrationPage page(services());
    page.loadVibration(50, 50);
    const uint64_t before = pad()->answeredReports();
    {
        // Both clicks happen while the gate is in scope; afterwards a single answered report with
        // 64 shows that only the newer level-1 test reached the pad.
        QueueGate busy(*queue);
        QTest::mouseClick(page.levelButton(0, 4), Qt::LeftButton);
        QTest::mouseClick(page.levelButton(0, 1), Qt::LeftButton);
    }
    QVERIFY(drainQueue(*queue));
    QCOMPARE(pad()->answeredReports(), before + 1);
    QCOMPARE(int(pad()->snapshot().device.lastVibration[0]), 64);
    QCOMPARE(page.level(0), 1);
}

void VibrationPageTest::resetSendsNothing()
{
    VibrationPage page(services());
    page.loadVibration(100, 0);
    const uint64_t before = pad()->answeredReports();
    // Reset writes level 2 into the model but sends nothing, and the model's held values stay as
    // read back.
    page.resetBtn->click();
    QCOMPARE(page.level(0), 2);
    QCOMPARE(page.level(1), 2);
    QCOMPARE(page.savedLevel(0), 2);
    checkBar(page, 0, 2);
    checkBar(page, 1, 2);
    // Lets any queued send go out before the count is taken, so a missing report really means none
    // was sent.
    QCoreApplication::processEvents();
    QCOMPARE(pad()->answeredReports(), before);
    QCOMPARE(int(pad()->snapshot().profiles[1].vibration[0]), 50);
}

// The strengths alone, inside the profile's bracket.
void VibrationPageTest::saveStoresInTheController()
{
    VibrationPage page(services());
    connectSave(page);
    // Each click sends its own test; draining afterwards keeps those reports out of the count
    // below.
    QTest::mouseClick(page.levelButton(0, 3), Qt::LeftButton);
    QTest::mouseClick(page.levelButton(1, 1), Qt::LeftButton);
    QVERIFY(drainQueue(*queue));
    const uint64_t before = pad()->receivedReports();
    page.saveBtn->click();
    QTRY_VERIFY_WITH_TIMEOUT(!saver->running(), 30000);
    QVector<int> codes;
    for (const auto& r : pad()->receivedSince(before))
        codes << r.code;
    // Exactly these three reports arrive, in this order, and nothing else.
    QCOMPARE(codes, (QVector<int>{0x5D, 0x35, 0x34}));
    const auto strengths = pad()->snapshot().profiles[1].vibration;
    // Levels 3 and 1 become 75 and 25, since the model's read-back strengths showed other levels.
    QCOMPARE(int(strengths[0]), 75);
    QCOMPARE(int(strengths[1]), 25);
    QCOMPARE(page.savedLevel(0), 3);
    QCOMPARE(page.savedLevel(1), 1);
    // The answered save clears the section's edited mark.
    QVERIFY(!model->edited(ProfileModel::Section::Vibration));
    // Other profiles keep theirs.
    QCOMPARE(int(pad()->snapshot().profiles[0].vibration[0]), 50);
}

// A second click while the save waits for the controller saves nothing more.
void VibrationPageTest::saveClickedAgainWhileSavingSavesOnce()
{
    VibrationPage page(services());
    connectSave(page);
    QTest::mouseClick(page.levelButton(0, 4), Qt::LeftButton);
    QVERIFY(drainQueue(*queue));
    // An unconfirmed save would mean the bracket was sent but not completed.
    QSignalSpy unconfirmed(queue, &DeviceQueue::saveNotConfirmed);
    const uint64_t before = pad()->answeredReports();
    {
        QueueGate busy(*queue);
        QTest::mouseClick(page.saveBtn, Qt::LeftButton);
        QTest::mouseClick(page.saveBtn, Qt::LeftButton);
        // Still the read-back level, since the gate holds the save's reports unanswered.
        QCOMPARE(page.savedLevel(0), 2);   // not yet answered
    }
    QTRY_VERIFY_WITH_TIMEOUT(!saver->running(), 30000);
    QVERIFY(drainQueue(*queue));
    QCOMPARE(pad()->answeredReports(), before + 3);   // one bracket: start, strengths, end
    QCOMPARE(page.savedLevel(0), 4);
    // Level 4 is stored as 4 * 25 = 100.
    QCOMPARE(int(pad()->snapshot().profiles[1].vibration[0]), 100);
    QVERIFY(unconfirmed.isEmpty());
}

void VibrationPageTest::saveWithoutAProfileSendsNothing_data()
{
    QTest::addColumn<int>("index");   // what was asked to be opened
    // -2 means open is never called; every other index is one open rejects.
    QTest::newRow("no profile opened") << -2;
    QTest::newRow("below the first profile") << -1;
    QTest::newRow("past the last profile") << 4;
    QTest::newRow("far past the last profile") << 1000;
}

void VibrationPageTest::saveWithoutAProfileSendsNothing()
{
    QFETCH(int, index);
    newModel();
    // open refuses an index outside the profiles, leaving the model without a profile.
    if (index != -2)
        QVERIFY(!model->open(index));
    VibrationPage page(services());
    connectSave(page);
    QTest::mouseClick(page.levelButton(0, 4), Qt::LeftButton);
    QVERIFY(drainQueue(*queue));
    // The click still records the edit even though there is no profile to save it into.
    QVERIFY(model->edited(ProfileModel::Section::Vibration));
    QSignalSpy unconfirmed(queue, &DeviceQueue::saveNotConfirmed);
    QSignalSpy refused(saver.get(), &ProfileSaver::refused);
    const uint64_t before = pad()->answeredReports();
    page.saveBtn->click();
    QVERIFY(drainQueue(*queue));
    // Nothing at all reaches the pad without an open profile.
    QCOMPARE(pad()->answeredReports(), before);
    // Refused, and said why; not tried at all, so no failure to tell.
    QCOMPARE(refused.size(), 1);
    QVERIFY(unconfirmed.isEmpty());
    // The refused save leaves the edit in place.
    QVERIFY(model->edited(ProfileModel::Section::Vibration));
}

// Creates the application object the page's widgets need before the tests run.
QTEST_MAIN(VibrationPageTest)
#include "tst_vibrationpage.moc"
