/*
 * Drives the main window, the profile page, the confirm dialog and the window-fit helper through
 * Qt Test without any controller attached. The tests cover language switching, close behaviour,
 * title-bar dragging, the layers chosen by the page state, the busy cover and its toast, lazy page
 * building, stored settings and file dialogs. initTestCase points the config, home and path roots
 * into one temporary folder, and init deletes the user ini before every test, so each test starts
 * from default settings. QueueGate scopes hold the device queue busy for as long as a block runs.
 * Hooks such as quitApplication, chooseExportDir and setDoubleSizeHandler replace real quitting,
 * dialogs and screen checks.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <karvonitepad.h>

#include "pagebase.h"
#include "confirmdialog.h"
#include "profilepage.h"
#include "connectionguide.h"
#include "mainwindow.h"
#include "keypickers/stickdirectionpicker.h"
#include "settings/settingspopup.h"
#include "messagetips.h"
#include "paths.h"
#include "profilestore.h"
#include "settings.h"
#include "startup.h"
#include "devicediagnosis.h"
#include "devicequeue.h"
#include "queue_gate.h"
#include "threads.h"
#include "windowfit.h"

namespace {

// Sends the event synchronously with sendEvent, bypassing the window system, so the drag test sees
// exact positions. button is the button that changed and buttons is the held set: a press passes
// Left/Left, a move NoButton/Left and a release Left/NoButton.
void sendMouse(QWidget* w, QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent e(type, w->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// Returns whatever readUserSetting left in v, so tests can compare the stored text, such as "1" or
// "0", directly.
QString userSetting(const QString& key) {
    QString v;
    readUserSetting(key, v);
    return v;
}

}  // namespace

// Qt Test runs each private slot as a test in declaration order. A slot ending in _data supplies
// the rows for the slot of the same name, initTestCase runs once, and init runs before every test.
class ShellTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void outOfRangeLanguageIsChinese_data();
    void outOfRangeLanguageIsChinese();
    void storedLanguageIsApplied();
    void closeActionTakesEffectAtOnce();
    void storedCloseActionQuits();
    void titleBarDragMovesWindowButNotFromComboBox();
    void layersFollowDeviceState();
    void returnButtonShowsProfileLayer();
    void busyToastSaysSavingOrReading_data();
    void busyToastSaysSavingOrReading();
    void scaleSwitchIsStoredWithHint();
    void confirmCloseIsRejection();

    void selectProfileMarksOnlyThatProfile();
    void selectProfileIgnoresOutOfRange_data();
    void selectProfileIgnoresOutOfRange();
    void editWithoutSelectionDoesNothing();
    void openProfileTwo();
    void pencilOfAnotherProfileSelectsAndOpensIt();
    void cancelledDialogsDoNothing();

    void pagesComeFromTheList();
    void noPageIsBuiltBeforeItShows();
    void windowCloseRequestAlwaysQuits();
    void closeAndAutoStartFollowTheSettingsTable();
    void saveCoversThePagesAndTakesTheirInput();
    void titleBarStaysUsableDuringARead();
    void unconfirmedSaveTellsTheUser_data();
    void unconfirmedSaveTellsTheUser();
    void failedExportTellsTheUser();
    void fileDialogsStartInDocuments();
    void doubleSizeNeedsALargeScreen_data();
    void doubleSizeNeedsALargeScreen();
    void refusedDoubleSizeIsExplained();

private:
    // Holds the redirected config, home and path roots for the whole run; QTemporaryDir removes it
    // when the test object goes.
    QTemporaryDir writable;
};

void ShellTest::initTestCase() {
    // Everything below is pointed into this folder, so a failed creation must stop the run here.
    QVERIFY(writable.isValid());
    // The autostart entry and the documents folder live below the XDG folders.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(writable.filePath("xdg-config")));
    qputenv("HOME", QFile::encodeName(writable.filePath("home")));
    // Created up front so fileDialogsStartInDocuments finds an existing Documents folder under the
    // redirected HOME.
    QDir().mkpath(writable.filePath("home/Documents"));
    // The second root is left empty. The working directory then becomes paths::resourceDir() as
    // computed under the overridden roots.
    paths::overrideRoots(writable.path(), QString());
    QDir::setCurrent(paths::resourceDir());
}

void ShellTest::init() {
    // Runs before every test: without it, a value such as storedLanguageIsApplied's language 3
    // would carry into the tests after it.
    QFile::remove(userIniPath());
}

// Each row gives the index passed, the index expected back, and the font family and pixel size
// that go with it; -1 and 7 are expected to fall back to 0, while 1 and 3 are kept.
void ShellTest::outOfRangeLanguageIsChinese_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixels");
    QTest::newRow("7") << 7 << 0 << QString("黑体") << 16;
    QTest::newRow("-1") << -1 << 0 << QString("黑体") << 16;
    QTest::newRow("English") << 1 << 1 << QString("Arial") << 14;
    QTest::newRow("French") << 3 << 3 << QString("Arial") << 13;
}

void ShellTest::outOfRangeLanguageIsChinese() {
    QFETCH(int, index);
    MainWindow w;
    // Switching to 2 first means a fallback to 0 shows as a real change away from 2, not as an
    // untouched default.
    w.switchLanguage(2);
    w.switchLanguage(index);
    QTEST(w.getLanguageIndex(), "expected");
    QTEST(w.getWindowFont().family(), "family");
    QTEST(w.getWindowFont().pixelSize(), "pixels");
    // The index is stored after the fallback: row "7" expects the text "0" under "language".
    QCOMPARE(userSetting("language"), QString::number(w.getLanguageIndex()));
    // The tab texts follow the language.
    QCOMPARE(w.tabWidget()->tabText(1), index == 1 ? QString("Buttons")
                                        : w.getLanguageIndex() == 0 ? QString("按 键")
                                                                    : w.tabWidget()->tabText(1));
}

// A language written before construction must be applied at start-up: combo box at 3, a 13-pixel
// font, and tab texts in that language.
void ShellTest::storedLanguageIsApplied() {
    writeUserSetting("language", "3");
    MainWindow w;
    QCOMPARE(w.getLanguageIndex(), 3);
    QCOMPARE(w.languageBox()->currentIndex(), 3);
    QCOMPARE(w.getWindowFont().pixelSize(), 13);
    QCOMPARE(w.tabWidget()->tabText(0), QString("Test"));
    QCOMPARE(w.tabWidget()->tabText(7), QString("Éclairage"));
}

// By default the close button only minimises, so the window stays visible. showNormal restores it
// before setCloseAction(true), and the same click then hides it with no restart needed.
void ShellTest::closeActionTakesEffectAtOnce() {
    MainWindow w;
    w.show();
    QTest::mouseClick(w.closeButton(), Qt::LeftButton);
    QVERIFY(w.isMinimized());
    QVERIFY(w.isVisible());
    w.showNormal();
    w.setCloseAction(true);
    QTest::mouseClick(w.closeButton(), Qt::LeftButton);
    QVERIFY(!w.isVisible());
}

// The same switch stored as "CloseAction" = "1" is read at construction.
void ShellTest::storedCloseActionQuits() {
    writeUserSetting("CloseAction", "1");
    MainWindow w;
    w.show();
    QTest::mouseClick(w.closeButton(), Qt::LeftButton);
    QVERIFY(!w.isVisible());
}

// A press at window-local (700, 24) lies in the title bar; moving by (40, 30) takes the window
// from (100, 100) to (140, 130). The second press, at x 1150, is where the test expects the
// language combo box, and the window must stay at (140, 130).
void ShellTest::titleBarDragMovesWindowButNotFromComboBox() {
    MainWindow w;
    w.move(100, 100);
    w.show();
    const QPoint start = w.mapToGlobal(QPoint(700, 24));
    sendMouse(&w, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    sendMouse(&w, QEvent::MouseMove, start + QPoint(40, 30), Qt::NoButton, Qt::LeftButton);
    sendMouse(&w, QEvent::MouseButtonRelease, start + QPoint(40, 30), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(w.pos(), QPoint(140, 130));

    const QPoint onCombo = w.mapToGlobal(QPoint(1150, 24));
    sendMouse(&w, QEvent::MouseButtonPress, onCombo, Qt::LeftButton, Qt::LeftButton);
    sendMouse(&w, QEvent::MouseMove, onCombo + QPoint(40, 30), Qt::NoButton, Qt::LeftButton);
    sendMouse(&w, QEvent::MouseButtonRelease, onCombo + QPoint(40, 30), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(w.pos(), QPoint(140, 130));
}

// Entering state 2 again with tab 4 current is expected to reset the current tab to 0. An unplug
// (presence 0) shows the guide and starts the diagnosis watch; a plug (presence 1) goes to state 1
// and stops the watch.
void ShellTest::layersFollowDeviceState() {
    MainWindow w;
    w.show();
    w.setPageState(2);
    w.tabWidget()->setCurrentIndex(4);
    w.setPageState(2);
    QCOMPARE(w.pageState(), 2);
    QCOMPARE(w.tabWidget()->currentIndex(), 0);
    QVERIFY(!w.diagnosisWatch()->running());
    w.onPresenceChanged(0);  // unplugged while a profile is open
    QCOMPARE(w.pageState(), 0);
    QVERIFY(w.guideLayer()->isVisible());
    QVERIFY(w.diagnosisWatch()->running());   // says why while the guide shows
    w.onPresenceChanged(1);  // back: the profile page, not the tabs
    QCOMPARE(w.pageState(), 1);
    QVERIFY(!w.diagnosisWatch()->running());
    QVERIFY(w.profileLayer()->isVisible());
    QVERIFY(!w.tabWidget()->isVisible());
}

// The return button of a page in tab 3 must lead back to state 1, the profile layer.
void ShellTest::returnButtonShowsProfileLayer() {
    MainWindow w;
    w.show();
    w.setPageState(2);
    w.tabWidget()->setCurrentIndex(3);
    auto* page = qobject_cast<PageBase*>(w.page(PageId(3)));
    QVERIFY(page);
    QTest::mouseClick(page->returnBtn, Qt::LeftButton);
    QCOMPARE(w.pageState(), 1);
}

// The kind is kept as an int so the column needs no metatype for DeviceQueue::Kind.
void ShellTest::busyToastSaysSavingOrReading_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("chinese");
    QTest::addColumn<QString>("german");
    QTest::newRow("save") << int(DeviceQueue::Kind::Save) << QString("正在保存，请稍等 ...")
                          << QString("Wird gespeichert, bitte warten…");
    QTest::newRow("read-back") << int(DeviceQueue::Kind::ReadBack) << QString("正在读取配置，请稍等……")
                               << QString("Profil wird gelesen, bitte warten…");
}

// The toast on the busy cover says what the device queue is busy with, in
// the language chosen meanwhile; it goes with the last result handed back.
void ShellTest::busyToastSaysSavingOrReading() {
    QFETCH(int, kind);
    QFETCH(QString, chinese);
    QFETCH(QString, german);
    MainWindow w;
    w.show();
    {
        // The gate keeps the queue busy only until this block ends. The cover is 1400 by 752 and
        // the toast 300 by 150, so the expected position is (550, 301).
        QueueGate busy(*w.services().queue, DeviceQueue::Kind(kind));
        QVERIFY(w.savingToast()->isVisible());
        // Centred on the cover, which leaves the 48-pixel title bar out.
        QCOMPARE(w.savingToast()->pos(), QPoint((1400 - 300) / 2, (752 - 150) / 2));
        QCOMPARE(w.savingToast()->msgLab->text(), chinese);
        w.switchLanguage(2);
        QCOMPARE(w.savingToast()->msgLab->text(), german);
    }
    // The toast hides after the gate is released, through the event loop, so the check has to
    // wait.
    QTRY_VERIFY(!w.savingToast()->isVisible());
    w.switchLanguage(0);
}

// Without a double-size handler the checkbox only stores the switch and shows the restart hint;
// compare refusedDoubleSizeIsExplained.
void ShellTest::scaleSwitchIsStoredWithHint() {
    MainWindow w;
    w.show();
    QVERIFY(!w.scaleBox()->isChecked());
    auto* hint = w.findChild<QLabel*>("restartHintLab");
    QVERIFY(hint);
    w.scaleBox()->setChecked(true);
    QCOMPARE(userSetting(kScale4KSetting), QString("1"));
    QVERIFY(stored4KScaling());
    QVERIFY(hint->isVisible());
    w.scaleBox()->setChecked(false);
    QCOMPARE(userSetting(kScale4KSetting), QString("0"));
    QVERIFY(!hint->isVisible());
}

// setTitle is expected to prefix two spaces. The dialog is shown again before the second click
// because the first click closes it.
void ShellTest::confirmCloseIsRejection() {
    ConfirmDialog dlg;
    dlg.setTitle("T");
    QCOMPARE(dlg.labTitle->text(), QString("  T"));
    dlg.show();
    QTest::mouseClick(dlg.btnClose, Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    dlg.show();
    QTest::mouseClick(dlg.btnYes, Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
}

// A page built from empty PageServices, with no window around it. Exactly one of the four profiles
// may be marked: checked, the "selected" property, and a black rather than white label.
void ShellTest::selectProfileMarksOnlyThatProfile() {
    ProfilePage page{PageServices{}};
    page.selectProfile(2);
    for (int j = 0; j < 4; ++j) {
        QCOMPARE(page.cfgButtons[j]->isChecked(), j == 2);
        QCOMPARE(page.editButtons[j]->property("selected").toBool(), j == 2);
        QCOMPARE(page.cfgLabels[j]->styleSheet(), QString(j == 2 ? "color: black;" : "color: white;"));
    }
    page.selectProfile(0);
    QVERIFY(!page.cfgButtons[2]->isChecked());
    QVERIFY(!page.editButtons[2]->property("selected").toBool());
    QCOMPARE(page.checkedProfile(), 0);
}

// Every row lies outside the four valid indices 0 to 3.
void ShellTest::selectProfileIgnoresOutOfRange_data() {
    QTest::addColumn<int>("index");
    QTest::newRow("-1") << -1;
    QTest::newRow("4") << 4;
    QTest::newRow("99") << 99;
}

// An out-of-range index must leave the earlier selection, 1, fully intact.
void ShellTest::selectProfileIgnoresOutOfRange() {
    QFETCH(int, index);
    ProfilePage page{PageServices{}};
    page.selectProfile(1);
    page.selectProfile(index);
    QCOMPARE(page.checkedProfile(), 1);
    QVERIFY(page.editButtons[1]->property("selected").toBool());
}

// With nothing selected the edit button must emit sigProfileOpened zero times.
void ShellTest::editWithoutSelectionDoesNothing() {
    ProfilePage page{PageServices{}};
    QCOMPARE(page.checkedProfile(), -1);  // no controller: nothing preselected
    QSignalSpy opened(&page, &ProfilePage::sigProfileOpened);
    QTest::mouseClick(page.btnEditCfg, Qt::LeftButton);
    QCOMPARE(opened.count(), 0);
}

// One click on another profile's pencil both selects it and opens it. profileNo is one-based, so
// index 3 opens profile 4, and the state moves to 2.
void ShellTest::pencilOfAnotherProfileSelectsAndOpensIt() {
    MainWindow w;
    w.show();
    w.setPageState(1);
    ProfilePage* page = w.profileLayer();
    page->selectProfile(0);
    QVERIFY(page->editButtons[3]->isEnabled());
    QTest::mouseClick(page->editButtons[3], Qt::LeftButton);
    QCOMPARE(page->checkedProfile(), 3);
    QVERIFY(page->editButtons[3]->property("selected").toBool());
    QVERIFY(!page->editButtons[0]->property("selected").toBool());
    QCOMPARE(w.services().model->profileNo(), 4);
    QCOMPARE(w.pageState(), 2);
}

// The selected index 1 opens as profileNo 2 with profileIndex 1, landing on tab 0.
void ShellTest::openProfileTwo() {
    MainWindow w;
    w.show();
    w.setPageState(1);
    ProfilePage* page = w.profileLayer();
    page->selectProfile(1);
    QTest::mouseClick(page->btnEditCfg, Qt::LeftButton);
    QCOMPARE(w.services().model->profileNo(), 2);
    QCOMPARE(w.services().model->profileIndex(), 1);
    QCOMPARE(w.pageState(), 2);
    QCOMPARE(w.tabWidget()->currentIndex(), 0);
}

// Hooks returning an empty string act as a cancelled choice; neither export nor import may open a
// profile.
void ShellTest::cancelledDialogsDoNothing() {
    ProfilePage page{PageServices{}};
    page.selectProfile(1);
    page.chooseExportDir = [](QWidget*) { return QString(); };
    page.chooseImportFile = [](QWidget*) { return QString(); };
    QSignalSpy opened(&page, &ProfilePage::sigProfileOpened);
    page.exportProfile();
    page.importProfile();
    QCOMPARE(opened.count(), 0);

    // The real dialogs: the page goes on while they show; a cancel does nothing.
    page.chooseExportDir = nullptr;
    page.chooseImportFile = nullptr;
    page.show();
    // With the hooks null, each call is expected to return while a QFileDialog child of the page
    // is still shown. After reject the dialog is deleted, which the QPointer reports by turning
    // null.
    for (auto ask : {&ProfilePage::exportProfile, &ProfilePage::importProfile}) {
        (page.*ask)();
        auto* dialog = page.findChild<QFileDialog*>();
        QVERIFY(dialog && dialog->isVisible());
        QPointer<QFileDialog> gone(dialog);
        dialog->reject();
        QTRY_VERIFY(!gone);   // deleted once closed
    }
    QCOMPARE(opened.count(), 0);
}

// The tab count must equal kPageCount. Each page is built on its first page() call and parented to
// its own tab's widget, and builtPage then returns that same object.
void ShellTest::pagesComeFromTheList() {
    MainWindow w;
    QCOMPARE(w.tabWidget()->count(), kPageCount);
    // Built when first asked for, inside its own tab.
    QVERIFY(!w.builtPage(PageId::Keys));
    for (int i = 0; i < kPageCount; ++i) {
        QWidget* page = w.page(PageId(i));
        QVERIFY(page);
        QCOMPARE(w.builtPage(PageId(i)), page);
        QCOMPARE(page->parentWidget(), w.tabWidget()->widget(i));
    }
    // The shared windows: the stick-direction picker in the window's corner
    // and the streamer window on its own, both hidden until asked for.
    StickDirectionPicker* picker = w.stickKeyPicker();
    QVERIFY(picker);
    QCOMPARE(picker->parentWidget(), static_cast<QWidget*>(&w));
    QVERIFY(!picker->isVisibleTo(&w));
    // The picker's bottom-right corner must match the window's bottom-right corner.
    QCOMPARE(picker->geometry().bottomRight(), w.rect().bottomRight());
    QPointer<QWidget> streamer = w.streamerWindow();
    QVERIFY(streamer);
    QVERIFY(streamer->isWindow());
    QVERIFY(!streamer->isVisible());
    // A close only hides it; the window's close button shows it again.
    streamer->show();
    streamer->close();
    // Flushes any pending deleteLater, so a window deleted on close would show up as a null
    // QPointer on the next line.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(streamer);
    QVERIFY(!streamer->isVisible());
    streamer->show();
    QVERIFY(streamer->isVisible());
    streamer->hide();
    QVERIFY(w.settingsPopup());
    QVERIFY(!w.settingsPopup()->isVisibleTo(&w));
    // The settings button's slot is called directly to show the popup.
    w.on_btnSet_clicked();
    QVERIFY(w.settingsPopup()->isVisibleTo(&w));
    w.CloseBtn();
}

// A tab page costs its widgets and pictures only once it shows: not at
// start-up with every stored switch applied, not for the settings popup's
// switches, not on the profile layer.
void ShellTest::noPageIsBuiltBeforeItShows() {
    // All three switches are stored as "1" so construction applies each of them, and still no page
    // may be built.
    for (const char* key : {"AutoStart", "CloseAction", "TrayIcon"})
        writeUserSetting(QLatin1String(key), QStringLiteral("1"));
    MainWindow w;
    const auto built = [&w] {
        QList<int> ids;
        for (int i = 0; i < kPageCount; ++i) {
            if (w.builtPage(PageId(i)))
                ids << i;
        }
        return ids;
    };
    // State 1 is set before show, so the first exposed layer is the profile page.
    w.setPageState(1);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(built(), QList<int>{});
    w.on_btnSet_clicked();
    auto* popup = qobject_cast<SettingsPopup*>(w.settingsPopup());
    // Each switch is clicked twice, leaving it as it started while still going through its
    // handlers.
    for (SettingsPopup::Switch s : {SettingsPopup::FlyMouse, SettingsPopup::StreamerSwitch}) {
        popup->switchBox(s)->click();
        popup->switchBox(s)->click();
    }
    QCoreApplication::processEvents();
    QCOMPARE(built(), QList<int>{});
    // State 2 builds only the Test page; Motion is added when its tab is chosen. Leaving state 2
    // and entering it again builds nothing new.
    w.setPageState(2);
    QCOMPARE(built(), QList<int>{int(PageId::Test)});
    w.tabWidget()->setCurrentIndex(int(PageId::Motion));
    QCOMPARE(built(), (QList<int>{int(PageId::Test), int(PageId::Motion)}));
    QVERIFY(w.builtPage(PageId::Motion)->isVisible());
    w.setPageState(1);
    w.setPageState(2);
    QCOMPARE(built(), (QList<int>{int(PageId::Test), int(PageId::Motion)}));
}

void ShellTest::windowCloseRequestAlwaysQuits() {
    // Default close action: the button minimises, but the window system's
    // close request (its menu, a logout) ends the program.
    MainWindow w;
    int quits = 0;
    // Counts quits instead of ending the test process.
    w.quitApplication = [&quits] { ++quits; };
    w.show();
    QVERIFY(!w.closeQuits());
    QTest::mouseClick(w.closeButton(), Qt::LeftButton);
    QCOMPARE(quits, 0);
    w.showNormal();
    // close() returns true once the close event is accepted, and that path must call the quit hook
    // exactly once.
    QVERIFY(w.close());
    QCOMPARE(quits, 1);
}

// Three windows in turn: the first stores both switches, the second must read them back and then
// clear them, and the third must see both off. After the clear, the autostart file is gone and
// "AutoStart" reads "0".
void ShellTest::closeAndAutoStartFollowTheSettingsTable() {
    {
        MainWindow w;
        QVERIFY(!w.autoStartEnabled());
        w.setCloseAction(true);
        QCOMPARE(userSetting("CloseAction"), QString("1"));
        w.setAutoStartEnabled(true);
        QCOMPARE(userSetting("AutoStart"), QString("1"));
        QVERIFY(QFileInfo::exists(autoStartFilePath()));
    }
    {
        MainWindow w;   // read back at start
        QVERIFY(w.closeQuits());
        QVERIFY(w.autoStartEnabled());
        w.setAutoStartEnabled(false);
        w.setCloseAction(false);
        QVERIFY(!QFileInfo::exists(autoStartFilePath()));
    }
    MainWindow w;
    QVERIFY(!w.closeQuits());
    QVERIFY(!w.autoStartEnabled());
    QCOMPARE(userSetting("AutoStart"), QString("0"));
}

// Waiting for exposure is needed because the clicks below go through the window handle and hit
// testing.
void ShellTest::saveCoversThePagesAndTakesTheirInput() {
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.setPageState(2);
    w.tabWidget()->setCurrentIndex(3);
    auto* page = qobject_cast<PageBase*>(w.page(PageId(3)));
    const QPoint back = page->returnBtn->mapTo(&w, page->returnBtn->rect().center());

    {
        QueueGate saving(*w.services().queue, DeviceQueue::Kind::Save);
        QVERIFY(w.busyCover()->isVisible());
        // The cover starts at y 48, below the title bar, and is 1400 by 752.
        QCOMPARE(w.busyCover()->mapTo(&w, QPoint(0, 0)), QPoint(0, 48));
        QCOMPARE(w.busyCover()->size(), QSize(1400, 752));
        QVERIFY(w.savingToast()->isVisible());
        // A real click, found by position: it lands on the cover, not on the
        // page's back button; keys go to the cover too.
        QTest::mouseClick(w.windowHandle(), Qt::LeftButton, Qt::NoModifier, back);
        QCOMPARE(w.pageState(), 2);
        QCOMPARE(QApplication::focusWidget(), w.busyCover());
    }
    // Once the gate is released and the cover hides, the same position reaches the return button
    // and the state goes to 1.
    QTRY_VERIFY(!w.busyCover()->isVisible());
    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, Qt::NoModifier, back);
    QCOMPARE(w.pageState(), 1);
}

// While a read-back runs, the title bar is the window's as ever: the
// language changes, the window minimises and closes; only the settings
// button waits, its popup starts device work. Closed meanwhile, the window
// goes without waiting for the read.
void ShellTest::titleBarStaysUsableDuringARead() {
    // A QPointer, so the variable can be deleted and then reassigned to a new window below.
    QPointer<MainWindow> w = new MainWindow;
    int quits = 0;
    w->quitApplication = [&quits] { ++quits; };
    w->setCloseAction(true);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QueueGate reading(*w->services().queue, DeviceQueue::Kind::ReadBack);
    QVERIFY(w->busyCover()->isVisible());
    // childAt at the centre of a control returns the control itself only when no cover lies over
    // it.
    const auto hit = [&w](QWidget* control) {
        return w->childAt(control->mapTo(w.data(), control->rect().center()));
    };
    QCOMPARE(hit(w->closeButton()), static_cast<QWidget*>(w->closeButton()));
    QCOMPARE(hit(w->languageBox()), static_cast<QWidget*>(w->languageBox()));
    auto* minimise = w->findChild<QPushButton*>("miniBtn");
    QCOMPARE(hit(minimise), static_cast<QWidget*>(minimise));
    auto* settingsButton = w->findChild<QPushButton*>("btnSet");
    QVERIFY(!settingsButton->isEnabled());

    // Changing the language updates the toast's text during the read.
    w->languageBox()->setCurrentIndex(1);
    QCOMPARE(w->savingToast()->msgLab->text(), QString("Reading the profile, please wait…"));
    // With the close action set to quit, the click calls the hook once while the gate still holds
    // the queue.
    QTest::mouseClick(w->closeButton(), Qt::LeftButton);
    QCOMPARE(quits, 1);
    delete w;
    // The read is let go only after the window is deleted. processEvents then delivers whatever
    // the queue hands back, with no window left to receive it.
    reading.open();
    QCoreApplication::processEvents();
    w = new MainWindow;
    w->switchLanguage(0);
    delete w;
}

// The single row has confirmed set to false.
void ShellTest::unconfirmedSaveTellsTheUser_data() {
    QTest::addColumn<bool>("confirmed");
    // No controller: the bracket's start is not confirmed.
    QTest::newRow("device queue save, not confirmed") << false;
}

void ShellTest::unconfirmedSaveTellsTheUser() {
    QFETCH(bool, confirmed);
    MainWindow w;
    w.show();
    w.switchLanguage(1);
    int calls = 0;
    // The first check receives confirmed and the second receives true. calls must reach 2 even
    // when the first check fails, showing that later steps still run.
    const SaveProcedure procedure = [&](SaveContext& context) {
        context.check(confirmed);   // the first call
        ++calls;
        context.check(true);        // later calls still run
        ++calls;
    };
    // result stays -1 until the completion callback runs, then becomes 1 or 0.
    int result = -1;
    w.services().queue->save(&w, 1, 0, procedure, [&result](bool ok) { result = ok ? 1 : 0; });
    QTRY_COMPARE_WITH_TIMEOUT(result, confirmed ? 1 : 0, 30000);
    QTRY_VERIFY(!w.busyCover()->isVisible());
    QCOMPARE(calls, 2);
    QCOMPARE(w.noticeBox()->isVisible(), !confirmed);
    if (!confirmed)
        QVERIFY(w.noticeBox()->msgLab->text().startsWith("The controller did not confirm the save"));
    w.switchLanguage(0);
}

// Without a controller nothing can be read: no file (none with zeros or
// stale values that an import would take), the records as they were, and the
// user is told.
void ShellTest::failedExportTellsTheUser() {
    // With no controller, the export must leave the folder empty, hidden files included, and show
    // the failure notice.
    QTemporaryDir dir;
    MainWindow w;
    w.show();
    ProfilePage* page = w.profileLayer();
    page->chooseExportDir = [&](QWidget*) { return dir.path(); };
    page->exportProfile();
    QTRY_VERIFY(w.noticeBox()->isVisible());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    QCOMPARE(w.noticeBox()->msgLab->text(), QString("导出失败：控制器没有应答，未写入文件。"));
}

// The factories return dialogs the caller owns and deletes. The non-native option keeps
// directory() testable here.
void ShellTest::fileDialogsStartInDocuments() {
    const QString documents = QDir(writable.filePath("home/Documents")).absolutePath();
    for (QFileDialog* dialog : {ProfilePage::makeExportDialog(nullptr), ProfilePage::makeImportDialog(nullptr)}) {
        QCOMPARE(dialog->directory().absolutePath(), documents);
        QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
        delete dialog;
    }
}

// The rows put the limit at 2800 by 1600: one pixel less in either width or height fails, and an
// empty QSize fails too.
void ShellTest::doubleSizeNeedsALargeScreen_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<bool>("holds");
    QTest::newRow("3840x2160") << QSize(3840, 2160) << true;
    QTest::newRow("2800x1600") << QSize(2800, 1600) << true;
    QTest::newRow("2799x1600") << QSize(2799, 1600) << false;
    QTest::newRow("2800x1599") << QSize(2800, 1599) << false;
    QTest::newRow("1920x1080") << QSize(1920, 1080) << false;
    QTest::newRow("empty") << QSize() << false;
}

void ShellTest::doubleSizeNeedsALargeScreen() {
    QFETCH(QSize, screen);
    // Checks whether twice windowfit::designSize() fits within the given screen size.
    QTEST(windowfit::holdsScale(QSizeF(screen), 2.0, windowfit::designSize()), "holds");
}

// Where the scale changes at once, the switch calls the handler and the
// hint only shows when the screen cannot hold twice the size.
void ShellTest::refusedDoubleSizeIsExplained() {
    // Storing the switch as "1" makes show apply the double size, which calls the handler with
    // true.
    writeUserSetting(kScale4KSetting, "1");
    MainWindow w;
    QList<bool> asked;
    bool holds = false;
    // Installed before show so the handler sees the first request. It records each request and
    // answers with the current value of holds.
    w.setDoubleSizeHandler([&](bool doubled) {
        asked << doubled;
        return holds;
    });
    w.show();
    auto* hint = w.findChild<QLabel*>("restartHintLab");
    QVERIFY(w.scaleBox()->isChecked());
    QCOMPARE(asked, QList<bool>{true});
    QVERIFY(hint->isVisible());
    // With holds false, the hint shows the refusal text instead of the restart hint.
    QCOMPARE(hint->text(), QString("屏幕太小，无法放大两倍"));
    w.scaleBox()->setChecked(false);
    QCOMPARE(asked, (QList<bool>{true, false}));
    QVERIFY(!hint->isVisible());
    // With holds true, the request succeeds, the hint stays hidden and the switch is still stored
    // as "1".
    holds = true;
    w.scaleBox()->setChecked(true);
    QCOMPARE(asked, (QList<bool>{true, false, true}));
    QVERIFY(!hint->isVisible());
    QCOMPARE(userSetting(kScale4KSetting), QString("1"));
}

// QTEST_MAIN creates the application and runs every slot. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(ShellTest)
#include "tst_shell.moc"
