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

#include <atomic>
#include <memory>
#include <vector>
#include <karvonitepad.h>

#include <controller_state.h>
#include <virtual_controller.h>

#include <cstring>

#include "pathtext.h"
#include "devicequeue.h"
#include "profilemodel.h"
#include "embeddedpad.h"
#include "profilepage.h"
#include "device.h"
#include "connectionguide.h"
#include "keytable.h"
#include "activeprofilewatch.h"
#include "mainwindow.h"
#include "trayicon.h"
#include "unsavedprompt.h"
#include "messagetips.h"
#include "paths.h"
#include "profilestore.h"
#include "settings.h"
#include "curvepoint.h"
#include "devicequeue.h"
#include "queue_gate.h"
#include "rangeslider.h"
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
    void controllerSwitchIsFollowed();
    void activeProfileIsAskedOnlyWhileSeen();
    void layersFollowUnplugAndPlug_data();
    void layersFollowUnplugAndPlug();
    void openProfileTwoReadsItBack();
    void exportImportThroughThePage();
    void exportActsOnTheSelectedProfile();
    void exportWithoutAnswerWritesNothing();
    void readBackKeepsTheWindowAlive();
    void readBackThatDidNotCompleteAppliesNothing();
    void stickPageFollowsTheLiveStick();
    void keysTabFallbackLeavesTheUsersTab_data();
    void keysTabFallbackLeavesTheUsersTab();
    void coverLiesOverThePopupDuringASave();
    void unplugFailsWhatWaits();
    void liveModeFollowsWhatShows_data();
    void liveModeFollowsWhatShows();
    void liveModeIsSentAgainAfterAComeback();
    void readBackSaysReadingAndEndsWithTheWindow();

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
    QVERIFY(Device::openLibrary());
    buildKeyTables();
}

void ShellDeviceTest::init() {
    QFile::remove(userIniPath());
    if (!controller()->plugged())
        command(QStringLiteral("plug"));
    QTRY_VERIFY(controller()->clientConnected());
    command(QStringLiteral("profile 3"));
}

void ShellDeviceTest::activeProfileIsMarked() {
    MainWindow w;
    w.setPageState(1);   // what start-up does with a controller present
    ProfilePage* page = w.profileLayer();
    QTRY_COMPARE_WITH_TIMEOUT(page->checkedProfile(), 2, 30000);
    for (int j = 0; j < 4; ++j) {
        QCOMPARE(page->cfgButtons[j]->isChecked(), j == 2);
        QCOMPARE(page->editButtons[j]->property("selected").toBool(), j == 2);
        QCOMPARE(page->cfgLabels[j]->styleSheet(), QString(j == 2 ? "color: black;" : "color: white;"));
        QCOMPARE(page->activeMarks[j]->isVisibleTo(page), j == 2);
    }
    QCOMPARE(w.trayIcon()->toolTipText().contains(QLatin1String("3")), true);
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
    // The controller's profile is marked as such all the same.
    QCOMPARE(page->controllerProfile(), 3);
    QVERIFY(page->activeMarks[2]->isVisibleTo(page));
    // The controller comes back: the selection follows it again.
    w.onPresenceChanged(1);
    QVERIFY(drainQueue(queue));
    QCOMPARE(page->checkedProfile(), 2);
}

// A profile switched on the controller itself (its key combination) shows
// on the profile page, in the tray's tooltip and in the title bar while a
// profile is edited. The watch asks every second: the bound below only
// keeps a loaded machine from failing the test.
void ShellDeviceTest::controllerSwitchIsFollowed() {
    MainWindow w;
    w.show();
    w.setPageState(1);
    ProfilePage* page = w.profileLayer();
    QTRY_COMPARE(page->checkedProfile(), 2);

    command(QStringLiteral("profile 1"));
    QTRY_COMPARE_WITH_TIMEOUT(page->controllerProfile(), 1, 5000);
    QCOMPARE(page->checkedProfile(), 0);   // nothing else picked: the selection follows
    for (int j = 0; j < 4; ++j)
        QCOMPARE(page->activeMarks[j]->isVisibleTo(page), j == 0);
    QVERIFY2(w.trayIcon()->toolTipText().contains(QLatin1String("1")), qPrintable(w.trayIcon()->toolTipText()));

    // Another profile picked here stays picked; the mark moves on its own.
    QTest::mouseClick(page->cfgButtons[1], Qt::LeftButton);
    command(QStringLiteral("profile 4"));
    QTRY_COMPARE_WITH_TIMEOUT(page->controllerProfile(), 4, 5000);
    QCOMPARE(page->checkedProfile(), 1);
    QVERIFY(page->activeMarks[3]->isVisibleTo(page));
    QVERIFY(!page->activeMarks[1]->isVisibleTo(page));

    // Editing profile 2 while the controller uses profile 4: the title bar
    // names both.
    QTest::mouseClick(page->btnEditCfg, Qt::LeftButton);
    QVERIFY(settled(w));
    auto* edited = w.findChild<QLabel*>(QStringLiteral("editedProfileLab"));
    QVERIFY(edited);
    QVERIFY(edited->isVisibleTo(&w));
    QVERIFY2(edited->text().contains(ProfilePage::profileName(1)) && edited->text().contains(ProfilePage::profileName(3)),
             qPrintable(edited->text()));
    command(QStringLiteral("profile 2"));
    QTRY_COMPARE_WITH_TIMEOUT(edited->text().contains(ProfilePage::profileName(3)), false, 5000);
    QVERIFY(edited->text().contains(ProfilePage::profileName(1)));

    // Nothing was written to the controller: it keeps its own choice.
    QCOMPARE(int(controller()->snapshot().device.activeProfile), 2);
}

// Hidden, with no tray to show it, the window asks the controller nothing.
void ShellDeviceTest::activeProfileIsAskedOnlyWhileSeen() {
    MainWindow w;
    w.show();
    w.setPageState(1);
    ProfilePage* page = w.profileLayer();
    QTRY_COMPARE(page->controllerProfile(), 3);
    QVERIFY(!w.trayIcon()->isShown());
    w.hide();
    QVERIFY(drainQueue(*w.services().queue));
    const uint64_t from = controller()->receivedReports();
    QTest::qWait(2500);
    for (const auto& report : controller()->receivedSince(from))
        QVERIFY2(report.code != 0x5C, "the active profile was asked for while nothing showed it");
    // Shown again, it is asked for again.
    w.show();
    command(QStringLiteral("profile 1"));
    QTRY_COMPARE_WITH_TIMEOUT(page->controllerProfile(), 1, 5000);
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
    // Switched on the controller itself while the window is open; after the
    // next arrival the selection follows it again.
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
    QCOMPARE(modelOf(w).profileIndex(), 1);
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
    // Named for the profile; the window says where it went.
    const QStringList files = QDir(dir.path()).entryList({"profile-2-*.json"}, QDir::Files);
    QCOMPARE(files.size(), 1);
    QVERIFY(w.noticeBox()->isVisible());
    QCOMPARE(w.noticeBox()->noticeText(),
             ProfilePage::tr("已导出配置%1：%2").arg(2).arg(unbreakablePath(QDir::toNativeSeparators(dir.filePath(files.first())))));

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

// Export writes the selected profile as the controller holds it, read
// fresh, whichever profile is open. The open one's unsaved edits are asked
// about first: export what the controller holds, save and export, or
// nothing; the notice says which the file holds.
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
    QString written;
    // answer: the question's button, or -1 when no question may come.
    const auto exportSelected = [&](int index, int answer) {
        const QString out = dir.filePath(QString::number(++n));
        QDir().mkpath(out);
        w.setPageState(1);
        page->selectProfile(index);
        page->chooseExportDir = [out](QWidget*) { return out; };
        QTest::mouseClick(page->btnExport, Qt::LeftButton);
        UnsavedDialog* question = nullptr;
        for (UnsavedDialog* d : w.findChildren<UnsavedDialog*>()) {
            if (d->isVisible())
                question = d;   // an answered one may wait for its deletion
        }
        if ((question != nullptr) != (answer >= 0))
            return QJsonObject{{"question", answer >= 0 ? "missing" : "unexpected"}};
        if (question) {
            QPushButton* b = answer == UnsavedDialog::Save      ? question->btnSave
                             : answer == UnsavedDialog::Discard ? question->btnDiscard
                                                                : question->btnCancel;
            b->click();
        }
        if (!settled(w) || w.pageState() != 1)   // an export leaves the user on the profile page
            return QJsonObject();
        const QStringList files =
            QDir(out).entryList({QStringLiteral("profile-%1-*.json").arg(index + 1)}, QDir::Files);
        if (files.size() != 1)
            return QJsonObject();
        written = unbreakablePath(QDir::toNativeSeparators(QDir(out).filePath(files.first())));
        QFile f(QDir(out).filePath(files.first()));
        f.open(QIODevice::ReadOnly);
        return QJsonDocument::fromJson(f.readAll()).object();
    };

    // Another profile: read as it is, the open one untouched.
    const QJsonObject two = exportSelected(1, -1);
    QCOMPARE(two["trigger"].toObject()["left"].toObject()["startValue"].toInt(), 11);
    QCOMPARE(two["vibration"].toObject()["right"].toInt(), 70);
    QCOMPARE(two["key"].toObject()["A"].toString(), QString("KQ"));   // profile 2's own map
    QCOMPARE(modelOf(w).profileNo(), 1);
    QVERIFY(modelOf(w).edited(ProfileModel::Section::Keys));

    // The open profile, what the controller holds: without the edit, which stays.
    const QJsonObject held = exportSelected(0, UnsavedDialog::Discard);
    QCOMPARE(held["key"].toObject()["A"].toString(), QString("A"));
    QVERIFY(modelOf(w).edited(ProfileModel::Section::Keys));
    QCOMPARE(w.noticeBox()->noticeText(),
             ProfilePage::tr("已导出配置%1在控制器中的设置，文件中没有尚未保存的更改：%2").arg(1).arg(written));

    // Cancelled: no file, the edit stays.
    QCOMPARE(exportSelected(0, UnsavedDialog::Cancel), QJsonObject());
    QVERIFY(modelOf(w).edited(ProfileModel::Section::Keys));
    QCOMPARE(int(controller()->snapshot().profiles[0].keyMap.at(160)), 160);

    // Saved, then exported: the file and the controller hold the edit.
    const QJsonObject saved = exportSelected(0, UnsavedDialog::Save);
    QCOMPARE(saved["key"].toObject()["A"].toString(), QString("KZ"));
    QVERIFY(!modelOf(w).anyEdited());
    QCOMPARE(controller()->snapshot().profiles[0].keyMap.at(160), keyCodeTable.value("KZ"));
    QCOMPARE(w.noticeBox()->noticeText(), ProfilePage::tr("已保存更改并导出配置%1：%2").arg(1).arg(written));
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

// A read-back the controller did not answer in full: the pages keep what
// they showed, the user is told, and a save is refused rather than writing
// values that were never read.
void ShellDeviceTest::readBackThatDidNotCompleteAppliesNothing() {
    MainWindow w;
    // The commands are counted: the active profile is not asked for meanwhile.
    w.activeProfileWatch()->setSeen([] { return false; });
    w.show();
    w.setPageState(1);
    ProfilePage* page = w.profileLayer();
    page->selectProfile(2);   // a factory profile first: what the pages show
    QTest::mouseClick(page->btnEditCfg, Qt::LeftButton);
    QVERIFY(settled(w));
    const ProfileProperties shown = modelOf(w).profileProps();
    auto* sticks = qobject_cast<StickPage*>(w.page(PageId::Sticks));
    QVERIFY(sticks);
    const int lower = sticks->rangeSlider()->lowerValue();

    w.setPageState(1);
    page->selectProfile(1);
    command(QStringLiteral("freeze"));
    QTest::mouseClick(page->btnEditCfg, Qt::LeftButton);
    QVERIFY(settled(w));
    command(QStringLiteral("thaw"));
    QCOMPARE(modelOf(w).profileNo(), 2);
    QVERIFY(!modelOf(w).heldRead());
    QVERIFY(std::memcmp(&shown, &modelOf(w).profileProps(), sizeof shown) == 0);
    QCOMPARE(sticks->rangeSlider()->lowerValue(), lower);
    QVERIFY(w.noticeBox()->isVisible());
    QCOMPARE(w.noticeBox()->noticeText(),
             ProfilePage::tr("配置%1没有从控制器完整读取，页面没有更新，现在无法保存。请稍后重新打开这个配置。").arg(2));

    // An edit now cannot be saved: nothing reaches the controller.
    QTRY_VERIFY_WITH_TIMEOUT(controller()->clientConnected(), 20000);
    sticks->rangeSlider()->setLowerValue(lower == 30 ? 31 : 30);
    QVERIFY(modelOf(w).anyEdited());
    const uint64_t before = controller()->receivedReports();
    w.commitEdits();
    QVERIFY(settled(w));
    QCOMPARE(controller()->receivedReports(), before);
    QCOMPARE(w.noticeBox()->noticeText(),
             MainWindow::tr("配置没有从控制器完整读取，无法保存。请返回配置列表，重新打开这个配置。"));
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
    const QPoint expected(311, 156);   // far right, the middle of the 313-pixel view
    QTRY_COMPARE_WITH_TIMEOUT(sticks->liveMarker()->pos(), expected, 10000);
    command(QStringLiteral("stick L 128 128"));
}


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

namespace {

// The turn ends (a page hidden gives its live input back then), and every
// device request made so far has been answered.
bool settle(DeviceQueue* queue) {
    QCoreApplication::sendPostedEvents();
    return drain(queue) && drain(queue);
}

}  // namespace

// When the controller goes, what waits in the device queue fails at once,
// not when the request in front of it is done: a save asked for behind a
// slow request hears that it failed while that request still runs.
void ShellDeviceTest::unplugFailsWhatWaits() {
    MainWindow w;
    w.show();
    w.setPageState(1);
    QVERIFY(settle(w.services().queue));
    int result = -1;
    int ran = 0;
    {
        QueueGate slow(*w.services().queue);
        w.services().queue->save(
            &w, 1, 0, [&ran](SaveContext&) { ++ran; }, [&result](bool confirmed) { result = confirmed ? 1 : 0; });
        command(QStringLiteral("unplug"));
        QTRY_COMPARE(w.pageState(), 0);
        // The gate still holds the queue (for up to a minute).
        QTRY_COMPARE_WITH_TIMEOUT(result, 0, 10000);
    }
    QCOMPARE(ran, 0);
    command(QStringLiteral("plug"));
    QTRY_COMPARE(w.pageState(), 1);
    QVERIFY(settle(w.services().queue));
    QTRY_VERIFY_WITH_TIMEOUT(controller()->clientConnected(), 20000);
}

void ShellDeviceTest::liveModeFollowsWhatShows_data() {
    // From the test tab (mode 2), these steps: "tab N" shows tab N,
    // "streamer"/"no streamer" shows or hides the streamer window, "profiles"
    // goes back to the profile page. Then the controller's mode, and the
    // mode commands that took.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("commands");
    QTest::newRow("stick tab") << QStringList{"tab 2"} << 3 << 1;
    QTest::newRow("trigger tab") << QStringList{"tab 3"} << 3 << 1;
    QTest::newRow("key tab") << QStringList{"tab 1"} << 0 << 1;
    QTest::newRow("motion tab") << QStringList{"tab 4"} << 2 << 0;
    QTest::newRow("stick tab, then trigger tab") << QStringList{"tab 2", "tab 3"} << 3 << 1;
    QTest::newRow("streamer over the key tab") << QStringList{"tab 1", "streamer"} << 2 << 2;
    QTest::newRow("streamer gone on the stick tab") << QStringList{"tab 2", "streamer", "no streamer"} << 3 << 3;
    QTest::newRow("profiles") << QStringList{"profiles"} << 0 << 1;
    QTest::newRow("profiles with the streamer") << QStringList{"profiles", "streamer"} << 2 << 0;
}

// The controller's report mode follows what shows, whichever showed last.
void ShellDeviceTest::liveModeFollowsWhatShows() {
    QFETCH(QStringList, steps);
    QFETCH(int, mode);
    QFETCH(int, commands);
    MainWindow w;
    // The commands are counted: the active profile is not asked for meanwhile.
    w.activeProfileWatch()->setSeen([] { return false; });
    w.show();
    w.setPageState(2);
    QVERIFY(settle(w.services().queue));
    QCOMPARE(int(controller()->snapshot().device.mode), 2);
    // Every page the steps show, built and settled first: a page's own first
    // reads are not mode commands.
    for (const QString& step : steps) {
        if (step.startsWith(QLatin1String("tab ")))
            w.page(PageId(step.mid(4).toInt()));
    }
    QVERIFY(settle(w.services().queue));
    const uint64_t before = controller()->answeredReports();
    for (const QString& step : steps) {
        if (step.startsWith(QLatin1String("tab ")))
            w.tabWidget()->setCurrentIndex(step.mid(4).toInt());
        else if (step == QLatin1String("streamer"))
            w.streamerWindow()->show();
        else if (step == QLatin1String("no streamer"))
            w.streamerWindow()->hide();
        else if (step == QLatin1String("profiles"))
            w.setPageState(1);
    }
    QVERIFY(settle(w.services().queue));
    QCOMPARE(int(controller()->snapshot().device.mode), mode);
    QCOMPARE(controller()->liveMode(), mode != 0);
    QCOMPARE(int(controller()->answeredReports() - before), commands);
    w.streamerWindow()->hide();
}

// A controller that comes back has forgotten its mode: what still shows asks
// for it again.
void ShellDeviceTest::liveModeIsSentAgainAfterAComeback() {
    MainWindow w;
    w.show();
    w.setPageState(1);
    w.streamerWindow()->show();
    QTRY_VERIFY_WITH_TIMEOUT(controller()->liveMode(), 10000);
    command(QStringLiteral("unplug"));
    QTRY_COMPARE(w.pageState(), 0);
    QVERIFY(!controller()->liveMode());
    command(QStringLiteral("plug"));
    QTRY_COMPARE(w.pageState(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(controller()->liveMode(), 10000);
    w.streamerWindow()->hide();
    QTRY_VERIFY_WITH_TIMEOUT(!controller()->liveMode(), 10000);
}

// Opening a profile reads it: the toast says so. Closed while the read waits
// for a controller that does not answer, the window goes at once and the read
// ends by itself.
void ShellDeviceTest::readBackSaysReadingAndEndsWithTheWindow() {
    auto w = std::make_unique<MainWindow>();
    int quits = 0;
    w->quitApplication = [&quits] { ++quits; };
    w->setCloseAction(true);
    w->show();
    w->setPageState(1);
    QVERIFY(settle(w->services().queue));
    command(QStringLiteral("freeze"));
    w->profileLayer()->selectProfile(1);
    QTest::mouseClick(w->profileLayer()->btnEditCfg, Qt::LeftButton);
    QVERIFY(w->busyCover()->isVisible());
    QCOMPARE(w->savingToast()->msgLab->text(), QStringLiteral("正在读取配置，请稍等……"));
    QTest::mouseClick(w->closeButton(), Qt::LeftButton);
    QCOMPARE(quits, 1);
    w.reset();
    command(QStringLiteral("thaw"));
    QTRY_VERIFY_WITH_TIMEOUT(controller()->clientConnected(), 20000);
    w = std::make_unique<MainWindow>();
    w->setCloseAction(false);
}

QTEST_MAIN(ShellDeviceTest)
#include "tst_shell_device.moc"
