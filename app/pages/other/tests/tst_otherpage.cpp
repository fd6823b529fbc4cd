// The other page and the settings popup against the virtual controller; the
// firmware check end to end against a local HTTPS server on loopback with
// the virtual controller's identity.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QUrl>
#include <QtTest>

#include <virtual_controller.h>

#include "calibration.h"
#include "confirmdialog.h"
#include "devicequeue.h"
#include "pathtext.h"
#include "device.h"
#include "https_test_server.h"
#include "light/lightpage.h"
#include "other/otherpage.h"
#include "profilemodel.h"
#include "profilestore.h"
#include "queue_gate.h"
#include "settings.h"
#include "settings/settingspopup.h"
#include "switchcontrol.h"
#include "calibrationhint/hintwindow.h"
#include "vibration/vibrationpage.h"
#include "virtual_pad_fixture.h"

namespace {

// The texts the page is expected to show, compared whole against what the showMessage lambda in
// makePage records; kCancel is the upgrade button's text while a download runs.
const QString kUpdateQuestion = QStringLiteral("当前固件版本不是最新版本，是否需要升级？");
const QString kUpToDate = QStringLiteral("当前固件版本已是最新版本！");
const QString kBadInfo = QStringLiteral("获取版本信息失败！");
const QString kNoChecksum = QStringLiteral("固件更新服务没有提供升级程序的校验值，因此不下载它。");
const QString kServerError = QStringLiteral("服务器通讯异常！");
const QString kNotConfigured = QStringLiteral("未配置固件更新服务，无法检查新版本。");
const QString kChecksum = QStringLiteral("升级程序校验失败，已删除。");
const QString kTimedOut = QStringLiteral("服务器响应超时，已停止。");
const QString kCancel = QStringLiteral("取消下载");
// The download body used by every download route: 40 copies of one phrase. The same bytes are
// hashed into the reply's sha256 field, and they are compared with the kept file.
const QByteArray kProgram = QByteArray("MZ vendor upgrade program ").repeated(40);
// The version query's path. configureService sets the service base to server.base() + "/svc", so
// routes registered on this path answer the page's query.
const QByteArray kInfoPath = "/svc/user/firmware/last";

// Builds the service's JSON reply. extra is spliced in raw before the closing braces, so it must
// begin with a comma. For example, info("01020008", "upgrade.exe") gives
// {"data":{"project":"676104","version":"01020008","url":"upgrade.exe"}}.
QByteArray info(const QByteArray& version, const QByteArray& url, const QByteArray& extra = "")
{
    return "{\"data\":{\"project\":\"676104\",\"version\":\"" + version + "\",\"url\":\"" + url + "\"" + extra + "}}";
}

// The SHA-256 of data as lowercase hex, the form the tests put into the reply's sha256 field.
QByteArray sha(const QByteArray& data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
}

} // namespace

// The virtual controller, the device and the HTTPS server live for the whole run, from
// initTestCase. The profile model, the settings file, the server's routes, the recorded messages
// and the download folder are renewed by init for each test.
class OtherPageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void sleepTimeIsSent_data();
    void sleepTimeIsSent();
    void programChangesSendNoSleepTime();
    void sleepRowReadsWithEveryChoice_data();
    void sleepRowReadsWithEveryChoice();
    void factoryResetShowsTheDefaults();
    void factoryResetClickedAgainWhileResettingResetsOnce();
    void declinedFactoryResetSendsNothing();
    void questionDialogDoesNotHoldThePage_data();
    void questionDialogDoesNotHoldThePage();
    void keyCombinationsAsked();
    void calibrationUsesTheHint();

    void firmwareOlderDownloadsAndKeeps();
    void firmwareMessages_data();
    void firmwareMessages();
    void firmwareServerDown();
    void firmwareChecksumMismatchDeletes();
    void firmwareDeclinedDownloadsNothing();
    void firmwareNotConfiguredAsksNobody();
    void firmwareSecondPressDoesNothing();
    void firmwareDownloadMessages_data();
    void firmwareDownloadMessages();
    void firmwareButtonCancelsTheDownload();

    void popupSwitchesSignal_data();
    void popupSwitchesSignal();
    void popupCloseActionSignalsTheChoice();
    void popupSetSwitches();
    void popupBackground();
    void popupShowsFirmwareVersions();

private:
    // One call the page made to showMessage: its text and whether it was a question.
    struct Message {
        QString text;
        bool question;
    };
    // The page with its dialogs answered by the test, on the test's device
    // queue unless services name another.
    std::unique_ptr<OtherPage> makePage(QList<bool> answers = {}, PageServices services = {});
    // Services on the test device's queue with the current model. The third member, the
    // calibration service (see calibrationUsesTheHint), is left null here.
    PageServices services()
    {
        PageServices s{queue, nullptr, nullptr, model.get()};
        s.device = device.get();
        return s;
    }
    // The factory reset button is off until the controller has answered and
    // the pages have read it back.
    bool waitForReset(OtherPage& page)
    {
        // The reset's answer, then the read-back it queues.
        return QTest::qWaitFor([&page] { return page.actionButton(OtherPage::FactoryReset)->isEnabled(); }, 30000) &&
               drainQueue(*queue);
    }
    // Points both settings at the local HTTPS server: queries under /svc, downloads under /files/.
    // It must run after init, because init deletes the user settings file.
    void configureService()
    {
        writeUserSetting(QLatin1String(kFirmwareServiceSetting), server.base() + "/svc");
        writeUserSetting(QLatin1String(kFirmwareDownloadSetting), server.base() + "/files/");
    }
    // Waits up to 30 s for firmwareCheckRunning to drop. It stays true until the last message, and
    // the recording showMessage answers at once, so the whole exchange ends inside this wait.
    void runCheck(OtherPage& page)
    {
        page.checkFirmware();
        QTRY_VERIFY_WITH_TIMEOUT(!page.firmwareCheckRunning(), 30000);
    }
    // The recorded texts in the order shown, which lets a test compare the whole sequence of
    // messages in one step.
    QStringList texts() const
    {
        QStringList t;
        for (const Message& m : messages)
            t << m.text;
        return t;
    }
    // Hidden files count too, so any file left behind in the download folder fails the emptiness
    // checks.
    QStringList downloadedFiles() const { return QDir(downloads->path()).entryList(QDir::Files | QDir::Hidden); }
    kvpad::VirtualController* pad() const { return embedded.controller(); }

    // Holds the virtual pad's state and the picture written by popupBackground.
    QTemporaryDir work;
    EmbeddedPad embedded;
    std::unique_ptr<Device> device;
    // Owned by device. Tests also compare pad()->answeredReports() before and after, to count what
    // reached the controller through it.
    DeviceQueue* queue = nullptr;          // the device's
    std::unique_ptr<ProfileModel> model;   // profile 1 opened
    // Its requests, routes and counters are cleared by init, so the counts seen in each test start
    // from zero.
    HttpsTestServer server;
    // Recreated by init, so downloadedFiles sees only what the current test downloaded.
    std::unique_ptr<QTemporaryDir> downloads;
    QList<Message> messages;
    QList<QUrl> openedFolders;
};

// The pad has to be running before the Device is made. A failure to start either the pad or the
// server aborts the run with the reason they give.
void OtherPageTest::initTestCase()
{
    QString why;
    QVERIFY2(startVirtualPad(embedded, work, kvpad::factoryState(), 1, &why), qPrintable(why));
    QVERIFY2(server.start(&why), qPrintable(why));
    device = std::make_unique<Device>();
    queue = &device->queue();
}

// The queue is drained first, so requests from the previous test cannot reach this one. Removing
// the user settings file clears the firmware service addresses and any stored background.
// firmwareNotConfiguredAsksNobody depends on this.
void OtherPageTest::init()
{
    QVERIFY(drainQueue(*queue));
    QFile::remove(userIniPath());
    model = std::make_unique<ProfileModel>();
    model->open(0);
    // Forgets the previous test's routes and recorded requests, so server.requests.size() counts
    // only this test's calls.
    server.clear();
    messages.clear();
    openedFolders.clear();
    downloads = std::make_unique<QTemporaryDir>();
    QVERIFY(downloads->isValid());
}

// Any service the caller leaves null is filled from the test's own. The page then gets recording
// hooks: questions take answers in order, and messages always count as agreed. startProgram always
// fails, which sends the page down its keep-the-file-and-open-its-folder path.
std::unique_ptr<OtherPage> OtherPageTest::makePage(QList<bool> answers, PageServices services)
{
    if (!services.queue)
        services.queue = queue;
    if (!services.device)
        services.device = device.get();
    if (!services.model)
        services.model = model.get();
    auto page = std::make_unique<OtherPage>(services);
    page->showMessage = [this, answers](const QString& text, bool question) mutable {
        messages << Message{text, question};
        // Example: with answers {true}, the first question gets yes, every later question gets no,
        // and messages use up no answer.
        return question ? (answers.isEmpty() ? false : answers.takeFirst()) : true;
    };
    page->openFolder = [this](const QUrl& folder) { openedFolders << folder; };
    page->startProgram = [](const QString&) { return false; };
    // The server's configuration trusts its own certificate. The download folder is this test's
    // temporary directory, so the checks on the files can find them.
    page->firmwareCheck()->setSslConfiguration(server.trustingConfiguration());
    page->firmwareCheck()->setDownloadFolder(downloads->path());
    return page;
}

// The user's choice in the open list, as a click or Return there makes it.
static void chooseInList(QComboBox* box, int index)
{
    // Choosing through the open popup and Return is a user choice, unlike setCurrentIndex, which
    // programChangesSendNoSleepTime expects to send nothing. A failing QVERIFY here returns only
    // from this helper, but the failure is still recorded.
    box->showPopup();
    QAbstractItemView* list = box->view();
    QVERIFY(list->isVisible());
    list->setCurrentIndex(box->model()->index(index, box->modelColumn()));
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY(!list->isVisible());
}

// Maps a list index to the minutes the controller must hold: 0 → 50, 1 → 40, 4 → 10, and 5
// ("never") → 0. Index 0 is the item shown at start, so that row chooses without changing the
// current item.
void OtherPageTest::sleepTimeIsSent_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("minutes");
    QTest::newRow("40") << 1 << 40;
    QTest::newRow("10") << 4 << 10;
    QTest::newRow("never") << 5 << 0;
    QTest::newRow("50, the value shown") << 0 << 50;
}

void OtherPageTest::sleepTimeIsSent()
{
    QFETCH(int, index);
    QFETCH(int, minutes);
    auto page = makePage();
    QCOMPARE(page->sleepBox()->currentIndex(), 0);
    // The controller away from every choice: only the page's call sets it.
    QVERIFY(SetAutoSleepTime(7));
    QCOMPARE(int(pad()->snapshot().device.autoSleep), 7);
    {
        // No second choice while the controller has not answered the first.
        QueueGate busy(*queue);
        chooseInList(page->sleepBox(), index);
        QVERIFY(!page->sleepBox()->isEnabled());
    }
    QTRY_VERIFY_WITH_TIMEOUT(page->sleepBox()->isEnabled(), 30000);
    QCOMPARE(page->sleepBox()->currentIndex(), index);
    QCOMPARE(int(pad()->snapshot().device.autoSleep), minutes);
    if (index == 5)
        QCOMPARE(page->sleepBox()->currentText(), QStringLiteral("永不"));
    // Choosing the value now shown sends it again.
    QVERIFY(SetAutoSleepTime(7));
    chooseInList(page->sleepBox(), index);
    QTRY_VERIFY_WITH_TIMEOUT(page->sleepBox()->isEnabled(), 30000);
    QCOMPARE(int(pad()->snapshot().device.autoSleep), minutes);
}

// answeredReports counts the controller's answers. After draining, an equal count proves that
// neither setCurrentIndex nor the retranslation on LanguageChange sent a report.
void OtherPageTest::programChangesSendNoSleepTime()
{
    // Only the user's choice is sent: neither a change of the current item
    // by the program nor the renaming of "never" in another language.
    auto page = makePage();
    const uint64_t before = pad()->answeredReports();
    page->sleepBox()->setCurrentIndex(5);
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(page.get(), &change);
    QVERIFY(drainQueue(*queue));
    QCOMPARE(pad()->answeredReports(), before);
}

// "Auto power-off after [30] minutes" reads as a sentence; with "never" the
// label ends in a colon and the unit goes, and comes back with a number.
void OtherPageTest::sleepRowReadsWithEveryChoice_data()
{
    // first, then: the two choices made in order; label: the label text expected after them;
    // unitShown: whether "minutes" remains. Index 4 is the smallest number, 10 minutes.
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("then");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("unitShown");
    QTest::newRow("a number") << 5 << 2 << QStringLiteral("自动关机") << true;
    QTest::newRow("never") << 1 << 5 << QStringLiteral("自动关机：") << false;
    QTest::newRow("never, again") << 5 << 5 << QStringLiteral("自动关机：") << false;
    QTest::newRow("the smallest number") << 5 << 4 << QStringLiteral("自动关机") << true;
}

void OtherPageTest::sleepRowReadsWithEveryChoice()
{
    QFETCH(int, first);
    QFETCH(int, then);
    QFETCH(QString, label);
    QFETCH(bool, unitShown);
    auto page = makePage();
    // Shown at a fixed size, so that isVisible and the geometry reflect a real layout. An unshown
    // widget always reports not visible.
    page->resize(1400, 720);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    // Each choice waits for the controller's answer, because the box stays off until then and a
    // second choice would be ignored.
    for (int index : {first, then}) {
        chooseInList(page->sleepBox(), index);
        QTRY_VERIFY_WITH_TIMEOUT(page->sleepBox()->isEnabled(), 30000);
    }
    QCOMPARE(page->sleepLabel()->text(), label);
    QCOMPARE(page->minutesLabel()->isVisible(), unitShown);
    // The box follows the label, the unit the box, whatever the label's width.
    QVERIFY(page->sleepBox()->x() > page->sleepLabel()->geometry().right());
    if (unitShown)
        QVERIFY(page->minutesLabel()->x() > page->sleepBox()->geometry().right());
    // The program's own change of the choice words the row the same way.
    page->sleepBox()->setCurrentIndex(unitShown ? 5 : 0);
    QCOMPARE(page->minutesLabel()->isVisible(), !unitShown);
}

// Writes profile 1 straight to the controller, away from factory values: a light the page shows as
// off and vibration level 4. It reads it back so the open pages show it, then resets and checks
// that both pages show the factory profile again.
void OtherPageTest::factoryResetShowsTheDefaults()
{
    // Profile 1 away from the factory values, and the open pages showing it.
    LightBlock block{};
    block.light = {0, 20, 5, 0, 0x0001FF};
    QVERIFY(StartSaveProfile(0) && SetLightProperty(block) && EndSaveProfileCmd(0));
    // 0 here is SaveMotorShack's success result. The vibration page then shows level 4 for motor
    // 0.
    QCOMPARE(SaveMotorShack(0, 4, 0), 0);
    LightPage light(services());
    VibrationPage vibration(services());
    // Queues the reads of profile 1 into the model. The drain after it waits until they are
    // answered, so the pages show the written values.
    readBackProfile(*queue, *model);
    QVERIFY(drainQueue(*queue));
    QVERIFY(!light.lightSwitch()->isToggled());
    QCOMPARE(vibration.level(0), 4);

    auto page = makePage({true});
    page->actionButton(OtherPage::FactoryReset)->click();
    QVERIFY(waitForReset(*page));
    // Exactly one question was asked, and the recording hook answered it yes.
    QCOMPARE(messages.size(), 1);
    QVERIFY(messages.first().question);
    const kvpad::Profile factory = kvpad::factoryProfile();
    QCOMPARE(int(pad()->snapshot().profiles[0].light.color), int(factory.light.color));
    // The pages read the controller again.
    QCOMPARE(light.isLightOn(), factory.light.enabled != 0);
    QCOMPARE(light.brightness(), int(factory.light.brightness));
    QCOMPARE(light.mode(), factory.light.mode != 0 ? 1 : 0);
    QCOMPARE(light.color(), colorToHex(int(factory.light.color)));
    // The page's level is the raw value divided by 25 with integer division: for example, a raw
    // 100 shows as level 4.
    QCOMPARE(vibration.level(0), factory.vibration[0] / 25);
    QCOMPARE(vibration.level(1), factory.vibration[1] / 25);
}

// A second click while the controller resets asks nothing and sends nothing:
// the controller hears exactly what one reset and its read-back make it hear.
void OtherPageTest::factoryResetClickedAgainWhileResettingResetsOnce()
{
    // The first reset measures how many answers one reset and its read-back produce. Under the
    // gate, the first click asks and sends, and turns the button off. The second click lands on a
    // disabled button, which Qt ignores. The direct factoryReset call must not even ask, since
    // only one message is recorded.
    auto page = makePage({true, true, true});
    QPushButton* button = page->actionButton(OtherPage::FactoryReset);
    uint64_t before = pad()->answeredReports();
    button->click();
    QVERIFY(waitForReset(*page));
    const uint64_t oneReset = pad()->answeredReports() - before;
    QVERIFY(oneReset > 0);

    messages.clear();
    before = pad()->answeredReports();
    {
        QueueGate busy(*queue);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        page->factoryReset();
    }
    QVERIFY(waitForReset(*page));
    QVERIFY(drainQueue(*queue));
    QCOMPARE(messages.size(), 1);
    QCOMPARE(pad()->answeredReports() - before, oneReset);
}

void OtherPageTest::declinedFactoryResetSendsNothing()
{
    // The answer comes synchronously, so checking the count right after the call is enough to
    // prove nothing was sent.
    auto page = makePage({false});
    const uint64_t before = pad()->answeredReports();
    page->factoryReset();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(pad()->answeredReports(), before);
}

// Without a stub the question is the real dialog: the click returns at once,
// and only the user's answer (a button, Enter, Esc, or a newer message over
// it) decides.
void OtherPageTest::questionDialogDoesNotHoldThePage_data()
{
    // Enter and the Yes button agree. No, Esc and a newer message shown over the question all
    // count as no.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("reset");
    QTest::newRow("yes") << "yes" << true;
    QTest::newRow("enter") << "enter" << true;
    QTest::newRow("no") << "no" << false;
    QTest::newRow("esc") << "esc" << false;
    QTest::newRow("a message over it") << "message" << false;
}

void OtherPageTest::questionDialogDoesNotHoldThePage()
{
    QFETCH(QString, answer);
    QFETCH(bool, reset);
    auto page = makePage({});
    // With showMessage unset, the page opens its own ConfirmDialog and returns at once. That
    // dialog has no parent, so it is looked up among the visible top-level widgets.
    page->showMessage = nullptr;
    const uint64_t before = pad()->answeredReports();
    page->factoryReset();
    ConfirmDialog* dialog = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<ConfirmDialog*>(w); d && d->isVisible())
            dialog = d;
    QVERIFY(dialog);
    // The page is not blocked while the question is open: the reset button is still on.
    QVERIFY(page->actionButton(OtherPage::FactoryReset)->isEnabled());
    // The dialog must be the active window so the Return and Escape clicks reach its focus widget.
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    if (answer == QLatin1String("yes"))
        dialog->btnYes->click();
    else if (answer == QLatin1String("no"))
        dialog->btnNo->click();
    else if (answer == QLatin1String("enter"))
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    else if (answer == QLatin1String("esc"))
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    else
        page->checkFirmware();   // no service: a message takes the dialog
    if (reset) {
        QVERIFY(waitForReset(*page));
        QVERIFY(pad()->answeredReports() > before);
    } else {
        QVERIFY(drainQueue(*queue));
        QCOMPARE(pad()->answeredReports(), before);
    }
    dialog->hide();
}

void OtherPageTest::keyCombinationsAsked()
{
    auto page = makePage();
    QSignalSpy spy(page.get(), &OtherPage::sigShowKeyComb);
    page->actionButton(OtherPage::KeyCombinations)->click();
    QCOMPARE(spy.size(), 1);
}

// Uses a queue of its own and a calibration service whose sendEnd records each kind before sending
// the matching end command. By the expected lists, stick calibration records 2 and motion
// calibration records 1.
void OtherPageTest::calibrationUsesTheHint()
{
    QWidget window;
    window.resize(1400, 800);
    DeviceQueue queue;
    CalibrationService calibration(queue, nullptr);
    QList<int> ended;
    calibration.sendEnd = [&ended](CalibrationService::Kind kind) {
        ended << int(kind);
        return kind == CalibrationService::Kind::Motion ? HandleFeelCalibrationEnd() : RockerCalibrationEnd();
    };
    auto page = makePage({}, PageServices{&queue, nullptr, &calibration});
    page->setParent(&window);
    page->setGeometry(0, 72, 1400, 728);
    auto* hint = new HintWindow(&calibration, &window);
    // The hint centres on the page's area. For a 400×200 hint, it lands at ((1400 − 400) / 2, 72 +
    // (728 − 200) / 2) = (500, 336).
    hint->anchor = [&page]() -> QWidget* { return page.get(); };
    hint->hide();
    window.show();

    page->actionButton(OtherPage::StickCalibration)->click();
    QTRY_VERIFY(hint->isVisible());
    QCOMPARE(hint->getHintMode(), 2);
    QCOMPARE(hint->titleLabel->text(), QStringLiteral("摇杆扳机校准"));
    QCOMPARE(hint->pos(), QPoint((1400 - hint->width()) / 2, 72 + (728 - hint->height()) / 2));
    // Hiding the hint ends the calibration: sendEnd is then called once for the stick kind.
    hint->hide();   // its exit button
    QTRY_COMPARE(ended, QList<int>{2});
    page->actionButton(OtherPage::MotionCalibration)->click();
    QTRY_VERIFY(hint->isVisible());
    QCOMPARE(hint->getHintMode(), 1);
    QCOMPARE(hint->bodyLabel->text(), QStringLiteral("请稍等,体感校准中....."));
    hint->hide();
    QTRY_COMPARE(ended, (QList<int>{2, 1}));
    // Detached so that only the unique_ptr deletes the page, not the window as well.
    page->setParent(nullptr);
}

// The service offers 01020008, above the controller's 01020007, with the program's real checksum.
// The answers are yes to upgrading and yes to the second question about the kept file.
void OtherPageTest::firmwareOlderDownloadsAndKeeps()
{
    configureService();
    server.route(kInfoPath, [](const HttpsTestServer::Request&) {
        return HttpsTestServer::Response{200, info("01020008", "t8air/upgrade.exe", ",\"sha256\":\"" + sha(kProgram) + "\"")};
    });
    server.route("/files/t8air/upgrade.exe", [](const HttpsTestServer::Request&) {
        return HttpsTestServer::Response{200, kProgram};
    });
    auto page = makePage({true, true});
    runCheck(*page);
    // The virtual controller's identity went to the service.
    QCOMPARE(server.requests.first().body,
             QByteArray(R"({"hardwareVersion":"000100","project":"0a5108","version":"01020007"})"));
    QCOMPARE(server.count("/files/t8air/upgrade.exe"), 1);
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages[0].text, kUpdateQuestion);
    QVERIFY(messages[0].question);
    // Here it cannot run: it is kept, its place is told, its folder opened.
    const QString file = QDir(downloads->path()).filePath("upgrade.exe");
    QVERIFY(messages[1].question);
    // Told whole: no line of the dialog breaks inside the path.
    QVERIFY2(messages[1].text.contains(unbreakablePath(QDir::toNativeSeparators(file))), qPrintable(messages[1].text));
    QCOMPARE(openedFolders, QList<QUrl>{QUrl::fromLocalFile(downloads->path())});
    QFile kept(file);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), kProgram);
    // After the whole exchange, the upgrade button is usable again.
    QVERIFY(page->actionButton(OtherPage::Upgrade)->isEnabled());
}

// Each row must end in exactly one message, with no download. An equal or older version is up to
// date. A path that climbs out, an absolute path, or a full URL to another host all count as bad
// information. Only a path relative to the download base is accepted.
void OtherPageTest::firmwareMessages_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");
    QTest::newRow("equal") << 200 << info("01020007", "upgrade.exe") << kUpToDate;
    QTest::newRow("service older") << 200 << info("01020006", "upgrade.exe") << kUpToDate;
    QTest::newRow("no data") << 200 << QByteArray(R"({"code":1})") << kBadInfo;
    QTest::newRow("not json") << 200 << QByteArray("Service Unavailable") << kBadInfo;
    QTest::newRow("climbing path") << 200 << info("01020008", "../upgrade.exe") << kBadInfo;
    QTest::newRow("absolute path") << 200 << info("01020008", "/files/upgrade.exe") << kBadInfo;
    QTest::newRow("other host") << 200 << info("01020008", "https://evil.example/upgrade.exe") << kBadInfo;
    QTest::newRow("http error") << 503 << QByteArray() << kServerError;
    // Still valid JSON after the 10000 spaces, but sent with dripMs 20 against a 300 ms query
    // deadline, so the check stops on the deadline.
    QTest::newRow("dripping past the deadline") << 200 << info("01020008", "upgrade.exe") + QByteArray(10000, ' ')
                                                << kTimedOut;
    // Where the program would be started, a SHA-256 is required.
    QTest::newRow("no checksum where one is required") << 200 << info("01020008", "upgrade.exe") << kNoChecksum;
}

void OtherPageTest::firmwareMessages()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, message);
    configureService();
    // Only the rows whose tag begins with "dripping" send slowly and get the short deadline.
    const bool drip = QByteArray(QTest::currentDataTag()).startsWith("dripping");
    server.route(kInfoPath, [status, body, drip](const HttpsTestServer::Request&) {
        HttpsTestServer::Response r{status, body};
        r.dripMs = drip ? 20 : 0;
        return r;
    });
    auto page = makePage({true});
    page->firmwareCheck()->setQueryDeadline(drip ? 300 : 30000);
    // Only this row requires a checksum. In the others, a reply without sha256 is accepted.
    if (message == kNoChecksum)
        page->firmwareCheck()->setChecksumRequired(true);
    runCheck(*page);
    QCOMPARE(texts(), QStringList{message});
    QVERIFY(!messages.first().question);
    // A single request means only the version query was made.
    QCOMPARE(server.requests.size(), 1);   // nothing was downloaded
    QVERIFY(downloadedFiles().isEmpty());
}

void OtherPageTest::firmwareServerDown()
{
    // Listening on port 0 takes a free port. Closing it leaves nothing listening there, so the
    // connection is refused and the page reports a server error.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
    const QString down = QStringLiteral("https://127.0.0.1:%1").arg(probe.serverPort());
    probe.close();
    writeUserSetting(QLatin1String(kFirmwareServiceSetting), down);
    writeUserSetting(QLatin1String(kFirmwareDownloadSetting), down + "/files/");
    auto page = makePage();
    runCheck(*page);
    QCOMPARE(texts(), QStringList{kServerError});
}

void OtherPageTest::firmwareChecksumMismatchDeletes()
{
    configureService();
    server.route(kInfoPath, [](const HttpsTestServer::Request&) {
        // The checksum is that of other bytes, so the program is downloaded once, found not to
        // match and deleted. No folder is opened.
        return HttpsTestServer::Response{200, info("01020008", "upgrade.exe", ",\"sha256\":\"" + sha("else") + "\"")};
    });
    server.route("/files/upgrade.exe", [](const HttpsTestServer::Request&) {
        return HttpsTestServer::Response{200, kProgram};
    });
    auto page = makePage({true});
    runCheck(*page);
    QCOMPARE(texts(), (QStringList{kUpdateQuestion, kChecksum}));
    QCOMPARE(server.count("/files/upgrade.exe"), 1);
    QVERIFY(downloadedFiles().isEmpty());
    QVERIFY(openedFolders.isEmpty());
}

void OtherPageTest::firmwareDeclinedDownloadsNothing()
{
    configureService();
    server.route(kInfoPath, [](const HttpsTestServer::Request&) {
        return HttpsTestServer::Response{200, info("01020008", "upgrade.exe")};
    });
    // Declining the upgrade question means no request beyond the version query.
    auto page = makePage({false});
    runCheck(*page);
    QCOMPARE(texts(), QStringList{kUpdateQuestion});
    QCOMPARE(server.requests.size(), 1);
    QVERIFY(downloadedFiles().isEmpty());
}

void OtherPageTest::firmwareNotConfiguredAsksNobody()
{
    auto page = makePage();
    runCheck(*page);
    QCOMPARE(texts(), QStringList{kNotConfigured});
    // Plain http counts as not configured.
    messages.clear();
    writeUserSetting(QLatin1String(kFirmwareServiceSetting), "http://127.0.0.1:1");
    writeUserSetting(QLatin1String(kFirmwareDownloadSetting), "http://127.0.0.1:1/files/");
    runCheck(*page);
    QCOMPARE(texts(), QStringList{kNotConfigured});
    QCOMPARE(server.requests.size(), 0);
}

void OtherPageTest::firmwareSecondPressDoesNothing()
{
    configureService();
    server.route(kInfoPath, [](const HttpsTestServer::Request&) {
        return HttpsTestServer::Response{200, info("01020007", "upgrade.exe")};
    });
    auto page = makePage();
    // The first call sets the running flag and turns the button off synchronously. The second
    // call, made while the first runs, changes nothing: one request, one message.
    page->checkFirmware();
    QVERIFY(page->firmwareCheckRunning());
    QVERIFY(!page->actionButton(OtherPage::Upgrade)->isEnabled());
    page->checkFirmware();
    QTRY_VERIFY_WITH_TIMEOUT(!page->firmwareCheckRunning(), 30000);
    QCOMPARE(texts(), QStringList{kUpToDate});
    QCOMPARE(server.requests.size(), 1);
}

void OtherPageTest::firmwareDownloadMessages_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("dripMs");
    QTest::addColumn<QString>("message");
    // A 204 without a body and a 206 partial answer both count as server errors. A download sent
    // slowly against a 300 ms download deadline times out. In every row, no file is left behind
    // and no folder is opened.
    QTest::newRow("204 no content") << 204 << 0 << kServerError;
    QTest::newRow("206 part") << 206 << 0 << kServerError;
    QTest::newRow("dripping past the deadline") << 200 << 20 << kTimedOut;
}

void OtherPageTest::firmwareDownloadMessages()
{
    QFETCH(int, status);
    QFETCH(int, dripMs);
    QFETCH(QString, message);
    configureService();
    server.route(kInfoPath, [](const HttpsTestServer::Request&) {
        return HttpsTestServer::Response{200, info("01020008", "upgrade.exe")};
    });
    server.route("/files/upgrade.exe", [status, dripMs](const HttpsTestServer::Request&) {
        HttpsTestServer::Response r{status, status == 204 ? QByteArray() : kProgram};
        r.dripMs = dripMs;
        return r;
    });
    auto page = makePage({true});
    page->firmwareCheck()->setDownloadDeadline(dripMs ? 300 : 30000);
    runCheck(*page);
    QCOMPARE(texts(), (QStringList{kUpdateQuestion, message}));
    QVERIFY(openedFolders.isEmpty());
    QVERIFY(downloadedFiles().isEmpty());
}

void OtherPageTest::firmwareButtonCancelsTheDownload()
{
    configureService();
    server.route(kInfoPath, [](const HttpsTestServer::Request&) {
        return HttpsTestServer::Response{200, info("01020008", "upgrade.exe")};
    });
    // The download is sent slowly, so it is still in progress when the button is pressed.
    server.route("/files/upgrade.exe", [](const HttpsTestServer::Request&) {
        HttpsTestServer::Response r{200, kProgram};
        r.dripMs = 20;
        return r;
    });
    auto page = makePage({true});
    QPushButton* button = page->actionButton(OtherPage::Upgrade);
    page->checkFirmware();
    QTRY_VERIFY_WITH_TIMEOUT(page->firmwareDownloading(), 30000);
    QVERIFY(button->isEnabled());
    QCOMPARE(button->text(), kCancel);
    // Retranslation during a download must keep the cancel text, not bring back the upgrade
    // wording.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(page.get(), &change);
    QCOMPARE(button->text(), kCancel);
    // Waits until the download request has reached the server before cancelling, so there is an
    // unfinished answer to abandon.
    QTRY_COMPARE_WITH_TIMEOUT(server.count("/files/upgrade.exe"), 1, 10000);

    button->click();
    QTRY_VERIFY_WITH_TIMEOUT(!page->firmwareCheckRunning(), 10000);
    QCOMPARE(texts(), QStringList{kUpdateQuestion});   // cancelling asks and tells nothing more
    QVERIFY(!page->firmwareDownloading());
    QVERIFY(button->isEnabled());
    QCOMPARE(button->text(), QStringLiteral("固件升级"));
    QVERIFY(downloadedFiles().isEmpty());
    // The server records its answer as abandoned once the page drops the connection.
    QTRY_COMPARE_WITH_TIMEOUT(server.abandonedAnswers, 1, 10000);
}

void OtherPageTest::popupSwitchesSignal_data()
{
    // which is a SettingsPopup::Switch value. signalOf below is indexed by the same value, so its
    // order must follow the enum's.
    QTest::addColumn<int>("which");
    QTest::newRow("firmware check") << int(SettingsPopup::Upgrade);
    QTest::newRow("autostart") << int(SettingsPopup::AutoStart);
    QTest::newRow("air mouse") << int(SettingsPopup::FlyMouse);
    QTest::newRow("streamer window") << int(SettingsPopup::StreamerSwitch);
    QTest::newRow("tray icon") << int(SettingsPopup::Tray);
}

void OtherPageTest::popupSwitchesSignal()
{
    QFETCH(int, which);
    using SwitchSignal = void (SettingsPopup::*)(bool);
    const SwitchSignal signalOf[SettingsPopup::kSwitchCount] = {&SettingsPopup::sigUpgrade, &SettingsPopup::sigAutoStart,
                                                              &SettingsPopup::sigFlyMouse, &SettingsPopup::streamerWindowToggled,
                                                              &SettingsPopup::sigTrayIcon};
    SettingsPopup popup;
    popup.show();
    QSignalSpy spy(&popup, signalOf[which]);
    QCheckBox* box = popup.switchBox(SettingsPopup::Switch(which));
    // Two clicks at the left edge, at mid-height, switch on, then off: two signals, carrying true
    // and then false.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy.at(0).at(0).toBool(), true);
    QCOMPARE(spy.at(1).at(0).toBool(), false);
    // The row is a larger target for the same switch.
    QTest::mouseClick(box->parentWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(box->parentWidget()->width() - 4, 4));
    QCOMPARE(spy.size(), 3);
    QVERIFY(box->isChecked());
}

void OtherPageTest::popupCloseActionSignalsTheChoice()
{
    SettingsPopup popup;
    popup.show();
    // Starts from minimise, so clicking quit is a change and must signal true. Clicking minimise
    // then signals false.
    popup.setSwitches(false, false, false);
    QSignalSpy spy(&popup, &SettingsPopup::sigCloseAction);
    QTest::mouseClick(popup.quitButton(), Qt::LeftButton, Qt::NoModifier, QPoint(8, 14));
    QVERIFY(!spy.isEmpty());
    QCOMPARE(spy.last().at(0).toBool(), true);
    spy.clear();
    QTest::mouseClick(popup.minimiseButton(), Qt::LeftButton, Qt::NoModifier, QPoint(8, 14));
    QCOMPARE(spy.last().at(0).toBool(), false);
}

void OtherPageTest::popupSetSwitches()
{
    SettingsPopup popup;
    QSignalSpy autoStart(&popup, &SettingsPopup::sigAutoStart);
    QSignalSpy close(&popup, &SettingsPopup::sigCloseAction);
    QSignalSpy tray(&popup, &SettingsPopup::sigTrayIcon);
    // Setting the switches signals each of them, just as a user's change does: once for autostart,
    // once for tray, and a close action of true.
    popup.setSwitches(true, true, true);
    QVERIFY(popup.switchBox(SettingsPopup::AutoStart)->isChecked());
    QVERIFY(popup.quitButton()->isChecked());
    QVERIFY(popup.switchBox(SettingsPopup::Tray)->isChecked());
    QCOMPARE(autoStart.size(), 1);
    QCOMPARE(tray.size(), 1);
    QCOMPARE(close.last().at(0).toBool(), true);
    QSignalSpy fly(&popup, &SettingsPopup::sigFlyMouse);
    // A second call with the same value signals nothing: only a change makes a signal.
    popup.setFlyMouseChecked(true);
    popup.setFlyMouseChecked(true);
    QCOMPARE(fly.size(), 1);
}

void OtherPageTest::popupBackground()
{
    const QString picture = work.filePath("wall.png");
    QImage image(64, 32, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QVERIFY(image.save(picture));
    // What the choosePicture hook returns. Empty means the user cancelled.
    QString offered;
    {
        SettingsPopup popup;
        popup.show();
        QVERIFY(popup.defaultBackgroundButton()->isChecked());
        QSignalSpy spy(&popup, &SettingsPopup::sigBackground);
        popup.choosePicture = [&offered](QWidget*) { return offered; };
        // Cancelled: the default stays.
        QTest::mouseClick(popup.customBackgroundButton(), Qt::LeftButton, Qt::NoModifier, QPoint(8, 14));
        QVERIFY(popup.defaultBackgroundButton()->isChecked());
        QCOMPARE(spy.size(), 0);
        // Not a picture: the same.
        offered = userIniPath();
        QTest::mouseClick(popup.customBackgroundButton(), Qt::LeftButton, Qt::NoModifier, QPoint(8, 14));
        QVERIFY(popup.defaultBackgroundButton()->isChecked());
        QCOMPARE(spy.size(), 0);
        offered = picture;
        QTest::mouseClick(popup.customBackgroundButton(), Qt::LeftButton, Qt::NoModifier, QPoint(8, 14));
        QVERIFY(popup.customBackgroundButton()->isChecked());
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.first().at(0).toString(), picture);
    }
    {
        // A new popup reads the stored picture back from the settings.
        SettingsPopup popup;   // the choice is stored
        QCOMPARE(popup.backgroundPicture(), picture);
        QVERIFY(popup.customBackgroundButton()->isChecked());
        popup.show();
        QSignalSpy spy(&popup, &SettingsPopup::sigBackground);
        // Choosing the default signals an empty path and clears the stored picture, which the
        // third popup finds empty.
        QTest::mouseClick(popup.defaultBackgroundButton(), Qt::LeftButton, Qt::NoModifier, QPoint(8, 14));
        QCOMPARE(spy.size(), 1);
        QVERIFY(spy.first().at(0).toString().isEmpty());
    }
    SettingsPopup popup;
    QVERIFY(popup.backgroundPicture().isEmpty());
    QVERIFY(popup.defaultBackgroundButton()->isChecked());
    // The real file dialog: the popup goes on while it shows; the picture
    // counts once chosen.
    popup.show();
    QSignalSpy spy(&popup, &SettingsPopup::sigBackground);
    QTest::mouseClick(popup.customBackgroundButton(), Qt::LeftButton, Qt::NoModifier, QPoint(8, 14));
    // The real QFileDialog is a child of the popup and does not block it. The signal comes only
    // when accept() is called, not when the dialog opens.
    auto* dialog = popup.findChild<QFileDialog*>();
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(spy.size(), 0);
    dialog->selectFile(picture);
    static_cast<QDialog*>(dialog)->accept();   // as its Open button does
    QCOMPARE(spy.size(), 1);
    QCOMPARE(popup.backgroundPicture(), picture);
}

void OtherPageTest::popupShowsFirmwareVersions()
{
    // Built on the device's queue, so its version reads reach the virtual controller and are
    // counted.
    SettingsPopup popup(queue);
    uint64_t before = pad()->answeredReports();
    popup.updateVerionInfo();
    // The first line is the receiver's (selector 2), the second the
    // controller's, which the firmware check compares.
    QTRY_COMPARE_WITH_TIMEOUT(popup.versionLabel(0)->text(), QStringLiteral("接收器固件版本：01020007"), 30000);
    QCOMPARE(popup.versionLabel(1)->text(), QStringLiteral("手柄固件版本：01020007"));
    QVERIFY(drainQueue(*queue));
    // The number of controller answers that one version read takes, used below to count reads.
    const uint64_t oneRead = pad()->answeredReports() - before;
    QVERIFY(oneRead > 0);

    // Asked again while a read is on its way: one more read after it, not one
    // for every ask.
    before = pad()->answeredReports();
    {
        // Three asks while the queue is held must give exactly two reads: the one on its way and a
        // single one after it.
        QueueGate busy(*queue);
        for (int i = 0; i < 3; ++i)
            popup.updateVerionInfo();
    }
    // The second read is asked for when the first is handed back.
    QTRY_COMPARE_WITH_TIMEOUT(pad()->answeredReports() - before, 2 * oneRead, 30000);
    // Two drains in a row, with the count unchanged at two reads, show that no third read
    // followed.
    QVERIFY(drainQueue(*queue));   // the second read handed back: a third would be asked for by now
    QVERIFY(drainQueue(*queue));
    QCOMPARE(pad()->answeredReports() - before, 2 * oneRead);
}

QTEST_MAIN(OtherPageTest)
#include "tst_otherpage.moc"
