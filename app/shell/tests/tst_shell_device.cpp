// The real main window against the virtual controller running in this
// process on a private bus folder, as with --virtual: layers follow arrival
// and removal, the profile page marks the active profile, opening a profile
// reads it back, export and import go through the page.
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <karvonitepad.h>

#include <controller_state.h>
#include <virtual_controller.h>

#include <cstring>

#include "configstore.h"
#include "devicequeue.h"
#include "profilemodel.h"
#include "embeddedpad.h"
#include "profilepage.h"
#include "gloal.h"
#include "connectionguide.h"
#include "keytable.h"
#include "mainwindow.h"
#include "unsavedprompt.h"
#include "messagetips.h"
#include "paths.h"
#include "profilestore.h"
#include "settings.h"
#include "curvepoint.h"
#include "devicequeue.h"
#include "queue_gate.h"
#include "settings/settingspopup.h"
#include "sticks/stickpage.h"

#include <QCheckBox>

#include <future>

namespace {

ProfileModel& modelOf(const MainWindow& w)
{
    return *w.services().model;
}

// Until the device work the window started (a read-back, an export's read)
// has been handed back.
bool settled(const MainWindow& w)
{
    return QTest::qWaitFor([&w] { return !w.services().queue->busy(); }, 30000);
}

} // namespace

class ShellDeviceTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void activeProfileIsMarked();
    void profilePickedWhileAskingStays();
    void layersFollowUnplugAndPlug_data();
    void layersFollowUnplugAndPlug();
    void openProfileTwoReadsItBack();
    void exportImportThroughThePage();
    void exportActsOnTheSelectedProfile();
    void exportWithoutAnswerWritesNothing();
    void readBackKeepsTheWindowAlive();
    void stickPageFollowsTheLiveStick();
    void keysTabFallbackLeavesTheUsersTab_data();
    void keysTabFallbackLeavesTheUsersTab();
    void coverLiesOverThePopupDuringASave();

private:
    void command(const QString& line);
    kvpad::VirtualController* controller() const { return pad.controller(); }

    QTemporaryDir work;
    EmbeddedPad pad;
};

void ShellDeviceTest::command(const QString& line) {
    QString why;
    QVERIFY2(pad.command(line, &why), qPrintable(line + QStringLiteral(": ") + why));
}

void ShellDeviceTest::initTestCase() {
    QVERIFY(work.isValid());
    paths::overrideRoots(work.filePath(QStringLiteral("w")), QString());
    QDir::setCurrent(paths::resourceDir());

    // Profile 2 differs from the factory profiles the others keep, so a
    // read-back of the wrong profile shows.
    kvpad::ControllerState state = kvpad::factoryState();
    kvpad::Profile& p = state.profiles[1];
    p.keyMap.clear();
    p.keyMap[160] = 0x1400;       // A -> KQ
    p.keyMap[1] = 0x10000;        // M1 -> mouseLft
    p.triggers[0].startValue = 11;
    p.vibration = {30, 70};
    p.motion.sensitivity = 1234;
    p.light = kvpad::Light{1, 60, 4, 3, 0xA1B2C3};
    const std::string statePath = work.filePath(QStringLiteral("pad.json")).toStdString();
    std::string error;
    QVERIFY2(kvpad::saveStateFile(statePath, state, &error), error.c_str());

    // Sets KARVONITE_HID_BUS; the library reads it at its first Init only.
    pad.startProfile = 3;
    QString why;
    QVERIFY2(pad.start(QString::fromStdString(statePath), &why), qPrintable(why));
    QVERIFY(dllInit());
    // Stand in for the key page, which is not part of the shell yet: it fills
    // the key tables and registers the key-map report function.
    buildKeyTables();
    registerReadBackCallbacks();
}

void ShellDeviceTest::init() {
    QFile::remove(userIniPath());
    ConfigStore::instance().clear();
    if (!controller()->plugged())
        command(QStringLiteral("plug"));
    QTRY_VERIFY(controller()->clientConnected());
    command(QStringLiteral("profile 3"));
}

void ShellDeviceTest::activeProfileIsMarked() {
    MainWindow w;
    ProfilePage* page = w.profileLayer();
    QTRY_COMPARE_WITH_TIMEOUT(page->checkedProfile(), 2, 30000);
    for (int j = 0; j < 4; ++j) {
        QCOMPARE(page->cfgButtons[j]->isChecked(), j == 2);
        QCOMPARE(page->editButtons[j]->property("selected").toBool(), j == 2);
        QCOMPARE(page->cfgLabels[j]->styleSheet(), QString(j == 2 ? "color: black;" : "color: white;"));
    }
    // Marking is visual only: nothing was written to the controller.
    QCOMPARE(int(controller()->snapshot().device.activeProfile), 3);
}

// The user picks a profile before the controller has said which is active:
// the pick stays.
void ShellDeviceTest::profilePickedWhileAskingStays() {
    MainWindow w;
    w.show();
    ProfilePage* page = w.profileLayer();
    DeviceQueue& queue = *w.services().queue;
    QVERIFY(drainQueue(queue));
    {
        QueueGate busy(queue);
        w.onPresenceChanged(1);   // the controller is back: its active profile is asked for
        QTest::mouseClick(page->cfgButtons[0], Qt::LeftButton);
    }
    QVERIFY(drainQueue(queue));
    QCOMPARE(page->checkedProfile(), 0);
    // Asked again with nothing picked meanwhile: the active one is marked.
    page->selectActiveProfile();
    QVERIFY(drainQueue(queue));
    QCOMPARE(page->checkedProfile(), 2);
}

void ShellDeviceTest::layersFollowUnplugAndPlug_data() {
    QTest::addColumn<bool>("profileOpen");
    QTest::newRow("profile page") << false;
    QTest::newRow("profile open") << true;
}

void ShellDeviceTest::layersFollowUnplugAndPlug() {
    QFETCH(bool, profileOpen);
    MainWindow w;
    w.show();
    w.setPageState(1);  // what start-up does with a controller present
    ProfilePage* page = w.profileLayer();
    if (profileOpen) {
        page->selectProfile(0);
        QTest::mouseClick(page->btnEditCfg, Qt::LeftButton);
        QCOMPARE(w.pageState(), 2);
        QVERIFY(w.tabWidget()->isVisible());
    }
    // Switched on the controller itself while the window is open; the page
    // learns it on the next arrival.
    command(QStringLiteral("profile 4"));

    command(QStringLiteral("unplug"));
    QTRY_COMPARE(w.pageState(), 0);
    QVERIFY(w.guideLayer()->isVisible());
    QVERIFY(!page->isVisible());
    QVERIFY(!w.tabWidget()->isVisible());

    command(QStringLiteral("plug"));
    QTRY_COMPARE(w.pageState(), 1);
    QVERIFY(page->isVisible());
    QVERIFY(!w.guideLayer()->isVisible());
    QVERIFY(!w.tabWidget()->isVisible());
    QTRY_COMPARE(page->checkedProfile(), 3);
    QVERIFY(page->editButtons[3]->property("selected").toBool());
    QVERIFY(!page->editButtons[0]->property("selected").toBool());

    // A second cycle is reported as well.
    command(QStringLiteral("unplug"));
    QTRY_COMPARE(w.pageState(), 0);
    command(QStringLiteral("plug"));
    QTRY_COMPARE(w.pageState(), 1);
}

void ShellDeviceTest::openProfileTwoReadsItBack() {
    MainWindow w;
    w.show();
    w.setPageState(1);
    w.tabWidget()->setCurrentIndex(5);
    ProfilePage* page = w.profileLayer();
    const uint64_t before = controller()->answeredReports();

    QTest::mouseClick(page->cfgButtons[1], Qt::LeftButton);
    QCOMPARE(page->checkedProfile(), 1);
    QTest::mouseClick(page->btnEditCfg, Qt::LeftButton);
    QVERIFY(settled(w));

    QCOMPARE(modelOf(w).profileNo(), 2);
    QVariant id;
    QCOMPARE(ConfigStore::instance().getValue("config", "currentConfigPageId", id, QVariant(), ConfigScope{1, -1}), 0);
    QCOMPARE(id.toInt(), 1);
    QCOMPARE(w.pageState(), 2);
    QCOMPARE(w.tabWidget()->currentIndex(), 0);

    // Profile 2 came from the controller: its own values, not those of the
    // active profile 3.
    QCOMPARE(controller()->addressedProfile(), 2);
    QVERIFY(controller()->answeredReports() > before);
    QCOMPARE(modelOf(w).field(0), 11);
    QCOMPARE(modelOf(w).field(36), 30);
    QCOMPARE(modelOf(w).field(37), 70);
    QCOMPARE(modelOf(w).field(38), 1234);
    QCOMPARE(modelOf(w).keyMapTable().value("A"), (QVector<int>{160, 0x1400}));
    QCOMPARE(modelOf(w).keyMapTable().value("M1"), (QVector<int>{1, 0x10000}));
    QCOMPARE(modelOf(w).keyMapTable().value("B"), (QVector<int>{161, 161}));
    // Opening a profile does not switch the controller to it.
    QCOMPARE(int(controller()->snapshot().device.activeProfile), 3);
}

void ShellDeviceTest::exportImportThroughThePage() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    MainWindow w;
    w.show();
    w.setPageState(1);
    ProfilePage* page = w.profileLayer();
    page->selectProfile(1);
    QTest::mouseClick(page->btnEditCfg, Qt::LeftButton);
    QVERIFY(settled(w));
    QCOMPARE(modelOf(w).profileNo(), 2);
    const ProfileProperties profileTwo = modelOf(w).profileProps();
    const auto keysTwo = modelOf(w).keyMapTable();

    page->chooseExportDir = [&](QWidget*) { return dir.path(); };
    QTest::mouseClick(page->btnExport, Qt::LeftButton);
    QVERIFY(settled(w));
    const QStringList files = QDir(dir.path()).entryList({"export_*.json"}, QDir::Files);
    QCOMPARE(files.size(), 1);

    // Import into profile 4: the page opens profile 4 (read back from the
    // controller), then the file replaces what was read. The controller's
    // memory stays as it was; only a save would write it.
    w.setPageState(1);
    page->selectProfile(3);
    page->chooseImportFile = [&](QWidget*) { return dir.filePath(files.first()); };
    const kvpad::ControllerState memory = controller()->snapshot();
    QTest::mouseClick(page->btnImport, Qt::LeftButton);
    QVERIFY(settled(w));
    QCOMPARE(modelOf(w).profileNo(), 4);
    QCOMPARE(controller()->addressedProfile(), 4);
    QCOMPARE(w.pageState(), 2);
    QVERIFY(std::memcmp(&profileTwo, &modelOf(w).profileProps(), sizeof profileTwo) == 0);
    QCOMPARE(modelOf(w).keyMapTable(), keysTwo);
    QVERIFY(controller()->snapshot() == memory);
    // What the file changed waits to be saved.
    QVERIFY(modelOf(w).anyEdited());
}

// Export writes the selected profile: one that is not open is opened (read
// back) first; the open one is exported with its unsaved key mappings.
void ShellDeviceTest::exportActsOnTheSelectedProfile() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    MainWindow w;
    w.show();
    w.setPageState(1);
    ProfilePage* page = w.profileLayer();
    page->selectProfile(0);
    QTest::mouseClick(page->btnEditCfg, Qt::LeftButton);
    QVERIFY(settled(w));
    QCOMPARE(modelOf(w).profileNo(), 1);
    modelOf(w).setMappedKey("A", int(keyCodeTable.value("KZ")));   // unsaved edit in profile 1

    int n = 0;
    const auto exportSelected = [&](int index) {
        const QString out = dir.filePath(QString::number(++n));
        QDir().mkpath(out);
        w.setPageState(1);
        page->selectProfile(index);
        page->chooseExportDir = [out](QWidget*) { return out; };
        QTest::mouseClick(page->btnExport, Qt::LeftButton);
        // Another profile replaces the open one's unsaved edits: asked first.
        if (auto* question = w.findChild<UnsavedDialog*>()) {
            if (question->isVisible())
                question->btnDiscard->click();
        }
        if (!settled(w) || w.pageState() != 1)   // an export leaves the user on the profile page
            return QJsonObject();
        const QStringList files = QDir(out).entryList({"export_*.json"}, QDir::Files);
        if (files.size() != 1)
            return QJsonObject();
        QFile f(QDir(out).filePath(files.first()));
        f.open(QIODevice::ReadOnly);
        return QJsonDocument::fromJson(f.readAll()).object();
    };

    const QJsonObject two = exportSelected(1);
    QCOMPARE(modelOf(w).profileNo(), 2);
    QCOMPARE(two["trigger"].toObject()["left"].toObject()["startValue"].toInt(), 11);
    QCOMPARE(two["vibration"].toObject()["right"].toInt(), 70);
    QCOMPARE(two["key"].toObject()["A"].toString(), QString("KQ"));   // profile 2's own map

    modelOf(w).setMappedKey("B", int(keyCodeTable.value("KX")));   // unsaved edit in profile 2
    const QJsonObject again = exportSelected(1);
    QCOMPARE(modelOf(w).profileNo(), 2);
    QCOMPARE(again["key"].toObject()["B"].toString(), QString("KX"));
}

// A controller that stops answering before an export: no file, the failure
// notice, and the user is still on the profile page; the same for a folder
// that cannot take the file.
void ShellDeviceTest::exportWithoutAnswerWritesNothing() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    MainWindow w;
    w.show();
    w.setPageState(1);
    ProfilePage* page = w.profileLayer();
    page->selectProfile(1);
    page->chooseExportDir = [&](QWidget*) { return dir.path(); };
    command(QStringLiteral("freeze"));
    QTest::mouseClick(page->btnExport, Qt::LeftButton);
    QVERIFY(settled(w));
    command(QStringLiteral("thaw"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    QCOMPARE(w.noticeBox()->noticeText(), ProfilePage::tr("导出失败：控制器没有应答，未写入文件。"));
    QCOMPARE(w.pageState(), 1);

    // Read, but the folder cannot take the file.
    QTRY_VERIFY_WITH_TIMEOUT(controller()->clientConnected(), 20000);
    page->chooseExportDir = [&](QWidget*) { return dir.filePath("gone"); };
    QTest::mouseClick(page->btnExport, Qt::LeftButton);
    QVERIFY(settled(w));
    QCOMPARE(w.noticeBox()->noticeText(), ProfilePage::tr("导出失败：无法在所选文件夹中写入文件。"));
    QCOMPARE(w.pageState(), 1);
}

// A controller that hangs while a profile is opened: the window keeps
// handling events (here a timer) under its cover, and is usable afterwards.
void ShellDeviceTest::readBackKeepsTheWindowAlive() {
    MainWindow w;
    w.show();
    w.setPageState(1);
    ProfilePage* page = w.profileLayer();
    page->selectProfile(1);
    command(QStringLiteral("freeze"));
    int ticks = 0;
    bool covered = false;
    QTimer timer;
    connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        covered = covered || w.busyCover()->isVisible();
    });
    timer.start(20);
    QTest::mouseClick(page->btnEditCfg, Qt::LeftButton);   // the read-back runs on the queue
    QVERIFY(settled(w));
    timer.stop();
    command(QStringLiteral("thaw"));
    QVERIFY2(ticks >= 3, qPrintable(QString::number(ticks)));
    QVERIFY(covered);
    QVERIFY(!w.busyCover()->isVisible());
    QCOMPARE(w.pageState(), 2);
    QCOMPARE(modelOf(w).profileNo(), 2);
}

// Shown, the stick page asks for live input; the controller's live reports
// then reach its view through the program's dispatch. (Whether the test
// page's own request lands after it depends on timing: both modes stream.)
void ShellDeviceTest::stickPageFollowsTheLiveStick() {
    MainWindow w;
    w.show();
    w.setPageState(2);
    auto* sticks = qobject_cast<StickPage*>(w.page(PageId::Sticks));
    QVERIFY(sticks);
    w.tabWidget()->setCurrentWidget(sticks);
    QTRY_VERIFY_WITH_TIMEOUT(controller()->snapshot().device.mode == 3 || controller()->snapshot().device.mode == 2,
                             10000);
    command(QStringLiteral("stick L 255 128"));
    const QPoint expected(255 * 313 / 256, 128 * 313 / 256);
    QTRY_COMPARE_WITH_TIMEOUT(sticks->liveMarker()->pos(), expected, 10000);
    command(QStringLiteral("stick L 128 128"));
}

QTEST_MAIN(ShellDeviceTest)
#include "tst_shell_device.moc"

namespace {

// Returns once every device request made so far has been answered: the
// queue answers in order.
bool drain(DeviceQueue* queue) {
    bool answered = false;
    queue->submit(nullptr, [] { return true; }, [&answered](bool) { answered = true; });
    return QTest::qWaitFor([&answered] { return answered; }, 20000);
}

}  // namespace

void ShellDeviceTest::keysTabFallbackLeavesTheUsersTab_data() {
    QTest::addColumn<bool>("movesOn");
    QTest::addColumn<int>("expected");
    QTest::newRow("stays on the key tab") << false << int(PageId::Test);
    QTest::newRow("goes on to the stick tab") << true << int(PageId::Sticks);
}

// The key tab asks for mode 0; a controller that does not answer sends the
// user back to the test tab, unless the user has gone to another tab while
// waiting. The tab clicks are not held up by the wait.
void ShellDeviceTest::keysTabFallbackLeavesTheUsersTab() {
    QFETCH(bool, movesOn);
    QFETCH(int, expected);
    MainWindow w;
    w.show();
    w.setPageState(2);
    QVERIFY(drain(w.services().queue));
    command(QStringLiteral("freeze"));
    w.tabWidget()->setCurrentIndex(int(PageId::Keys));
    if (movesOn)
        w.tabWidget()->setCurrentIndex(int(PageId::Sticks));
    QVERIFY(drain(w.services().queue));
    command(QStringLiteral("thaw"));
    QCOMPARE(w.tabWidget()->currentIndex(), expected);
    QTRY_VERIFY_WITH_TIMEOUT(controller()->clientConnected(), 20000);
}

// While a save runs, the cover lies over the settings popup too: a click on
// its switches reaches the cover, so no second device request can start.
void ShellDeviceTest::coverLiesOverThePopupDuringASave() {
    MainWindow w;
    w.show();
    w.setPageState(1);
    w.profileLayer()->selectProfile(1);
    QTest::mouseClick(w.profileLayer()->btnEditCfg, Qt::LeftButton);
    QTRY_COMPARE(w.pageState(), 2);
    QVERIFY(drain(w.services().queue));
    w.on_btnSet_clicked();
    auto* popup = qobject_cast<SettingsPopup*>(w.settingsPopup());
    QVERIFY(popup && popup->isVisible());
    // A save held on the device queue until the test lets it go.
    std::promise<void> gate;
    std::shared_future<void> opened = gate.get_future().share();
    w.services().queue->submit(
        nullptr, [opened] { return opened.wait_for(std::chrono::seconds(20)) == std::future_status::ready; }, {},
        DeviceQueue::Kind::Save);
    QVERIFY(w.busyCover()->isVisible());
    for (int i = 0; i < SettingsPopup::kSwitchCount; ++i) {
        QCheckBox* box = popup->switchBox(SettingsPopup::Switch(i));
        QWidget* hit = w.childAt(box->mapTo(&w, box->rect().center()));
        QVERIFY2(hit == w.busyCover() || w.busyCover()->isAncestorOf(hit),
                 qPrintable(hit ? hit->objectName() : QStringLiteral("nothing")));
    }
    gate.set_value();
    QTRY_VERIFY_WITH_TIMEOUT(!w.busyCover()->isVisible(), 20000);
}
