// Edits the controller has not got yet: their marks on the tabs and save
// buttons, and the question before the profile is left (back, another
// profile, closing the window), against the virtual controller.
#include <QPushButton>
#include <memory>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <controller_state.h>
#include <virtual_controller.h>

#include "pagebase.h"
#include "configstore.h"
#include "devicequeue.h"
#include "embeddedpad.h"
#include "profilepage.h"
#include "keytable.h"
#include "mainwindow.h"
#include "device.h"
#include "messagetips.h"
#include "paths.h"
#include "profilemodel.h"
#include "profilestore.h"
#include "rangeslider.h"
#include "settings.h"
#include "light/lightpage.h"
#include "sticks/stickpage.h"
#include "triggers/triggerpage.h"
#include "unsavedprompt.h"

#include <memory>

namespace {

using Section = ProfileModel::Section;

ProfileModel& modelOf(const MainWindow& w) { return *w.services().model; }

bool settled(const MainWindow& w) {
    return QTest::qWaitFor([&w] { return !w.services().queue->busy(); }, 30000);
}

// Every request asked for so far has run, mode switches and single reads
// included (busy() counts only saves and read-backs): the queue keeps order.
bool drained(const MainWindow& w) {
    auto done = std::make_shared<bool>(false);
    w.services().queue->submit(nullptr, [] { return true; }, [done](bool) { *done = true; });
    return QTest::qWaitFor([done] { return *done; }, 30000);
}

} // namespace

class UnsavedTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void editMarksTabAndSaveButton();
    void pageSaveWritesItsOwnSectionInOneBracket();
    void pagesAreBuiltWhenFirstShown();
    void keyboardSavesAndWalksTheTabs();
    void leaving_data();
    void leaving();
    void anotherProfileAsksFirst();
    void unplugSaysWhatWasLost();

private:
    // The window on profile 2's tab pages, on the trigger tab.
    void openWindow();
    // An edit on the trigger page: the left trigger's range starts at a
    // value the controller does not hold (edited); storedBefore keeps what it holds.
    void editTrigger();
    int edited = 0;
    int storedBefore = 0;
    UnsavedDialog* question() const { return window->findChild<UnsavedDialog*>(); }
    int storedStart() const { return pad.controller()->snapshot().profiles[1].triggers[0].startValue; }

    QTemporaryDir work;
    EmbeddedPad pad;
    std::unique_ptr<MainWindow> window;
    int quits = 0;
};

void UnsavedTest::initTestCase() {
    QVERIFY(work.isValid());
    paths::overrideRoots(work.filePath(QStringLiteral("w")), QString());
    QDir::setCurrent(paths::resourceDir());
    kvpad::ControllerState state = kvpad::factoryState();
    state.profiles[1].triggers[0].startValue = 11;
    const std::string statePath = work.filePath(QStringLiteral("pad.json")).toStdString();
    std::string error;
    QVERIFY2(kvpad::saveStateFile(statePath, state, &error), error.c_str());
    QString why;
    QVERIFY2(pad.start(QString::fromStdString(statePath), &why), qPrintable(why));
    QVERIFY(Device::openLibrary());
}

void UnsavedTest::init() {
    QFile::remove(userIniPath());
    ConfigStore::instance().clear();
    QString why;
    if (!pad.controller()->plugged())
        QVERIFY(pad.command(QStringLiteral("plug"), &why));
    QTRY_VERIFY(pad.controller()->clientConnected());
    quits = 0;
    openWindow();
}

void UnsavedTest::cleanup() {
    window.reset();
}

void UnsavedTest::openWindow() {
    window = std::make_unique<MainWindow>();
    window->quitApplication = [this] { ++quits; };
    window->show();
    window->setPageState(1);
    ProfilePage* page = window->profileLayer();
    page->selectProfile(1);
    QTest::mouseClick(page->btnEditCfg, Qt::LeftButton);
    QVERIFY(settled(*window));
    QCOMPARE(window->pageState(), 2);
    window->tabWidget()->setCurrentIndex(int(PageId::Triggers));
    QStringList edited;
    for (int s = 0; s < ProfileModel::kSectionCount; ++s) {
        if (modelOf(*window).edited(Section(s)))
            edited << ProfileModel::sectionName(Section(s));
    }
    // What the controller holds is shown as it is: nothing counts as edited.
    QVERIFY2(edited.isEmpty(), qPrintable(edited.join(QLatin1Char(' '))));
}

void UnsavedTest::editTrigger() {
    auto* triggers = qobject_cast<TriggerPage*>(window->page(PageId::Triggers));
    QVERIFY(triggers);
    storedBefore = storedStart();
    edited = storedBefore == 40 ? 41 : 40;
    triggers->rangeSlider(TriggerPage::kLeft)->setLowerValue(edited);
}

void UnsavedTest::editMarksTabAndSaveButton() {
    QTabWidget* tabs = window->tabWidget();
    auto* triggers = qobject_cast<PageBase*>(window->page(PageId::Triggers));
    const QString plain = tabs->tabText(int(PageId::Triggers));
    editTrigger();
    QVERIFY(modelOf(*window).edited(Section::Triggers));
    QVERIFY(tabs->tabText(int(PageId::Triggers)).startsWith(plain));
    QVERIFY(tabs->tabText(int(PageId::Triggers)) != plain);
    QVERIFY(triggers->saveBtn->property("unsaved").toBool());
    QVERIFY(!triggers->saveBtn->toolTip().isEmpty());
    // Other tabs carry no mark.
    QCOMPARE(tabs->tabText(int(PageId::Sticks)), MainWindow::tr("摇 杆"));

    triggers->saveBtn->click();
    QVERIFY(settled(*window));
    QCOMPARE(storedStart(), edited);
    QCOMPARE(tabs->tabText(int(PageId::Triggers)), plain);
    QVERIFY(!triggers->saveBtn->property("unsaved").toBool());
    QVERIFY(!modelOf(*window).anyEdited());
}

// Edits on two pages; saving one writes that section in one bracket and
// leaves the other section on the controller, and marked, as it was.
void UnsavedTest::pageSaveWritesItsOwnSectionInOneBracket() {
    editTrigger();
    auto* sticks = qobject_cast<StickPage*>(window->page(PageId::Sticks));
    QVERIFY(sticks);
    sticks->rangeSlider()->setLowerValue(30);
    QVERIFY(modelOf(*window).edited(Section::Sticks));
    QVERIFY(drained(*window));
    const kvpad::Profile before = pad.controller()->snapshot().profiles[1];
    const uint64_t reports = pad.controller()->answeredReports();
    auto* triggers = qobject_cast<PageBase*>(window->page(PageId::Triggers));
    triggers->saveBtn->click();
    QVERIFY(settled(*window));
    QVERIFY(drained(*window));
    // Start, the three trigger setters, end: one bracket.
    QCOMPARE(pad.controller()->answeredReports() - reports, uint64_t(5));
    const kvpad::Profile after = pad.controller()->snapshot().profiles[1];
    QCOMPARE(int(after.triggers[0].startValue), edited);
    for (int s = 0; s < 2; ++s) {
        QCOMPARE(int(after.sticks[size_t(s)].x.deadZone), int(before.sticks[size_t(s)].x.deadZone));
        QCOMPARE(int(after.sticks[size_t(s)].y.deadZone), int(before.sticks[size_t(s)].y.deadZone));
    }
    QVERIFY(after.keyMap == before.keyMap);
    QVERIFY(!modelOf(*window).edited(Section::Triggers));
    QVERIFY(modelOf(*window).edited(Section::Sticks));
}

// A page not opened yet does not exist; built later, it shows what was read
// and edited before it existed, marks included.
void UnsavedTest::pagesAreBuiltWhenFirstShown() {
    QVERIFY(!window->builtPage(PageId::Keys));
    QVERIFY(!window->builtPage(PageId::Light));
    // The trigger tab was opened after the read-back.
    auto* triggers = qobject_cast<TriggerPage*>(window->builtPage(PageId::Triggers));
    QVERIFY(triggers);
    QCOMPARE(triggers->rangeSlider(TriggerPage::kLeft)->lowerValue(), storedStart());

    ProfileModel& model = modelOf(*window);
    LightProperties light = model.light();
    light.brightness = light.brightness == 37 ? 38 : 37;
    model.setLight(light);
    QVERIFY(model.edited(Section::Light));
    QVERIFY(window->tabWidget()->tabText(int(PageId::Light)) != MainWindow::tr("灯 光"));
    QVERIFY(!window->builtPage(PageId::Light));

    window->tabWidget()->setCurrentIndex(int(PageId::Light));
    auto* page = qobject_cast<LightPage*>(window->builtPage(PageId::Light));
    QVERIFY(page);
    QCOMPARE(page->brightness(), light.brightness);
    QVERIFY(page->saveBtn->property("unsaved").toBool());
    // Shown as the model holds it: building the page edited nothing more.
    QCOMPARE(model.light().brightness, light.brightness);
    QVERIFY(!model.edited(Section::Keys));
}

// Ctrl+S saves the page shown; Ctrl+Tab, Ctrl+PgDn and their reverse walk
// the tabs, round from the last to the first.
void UnsavedTest::keyboardSavesAndWalksTheTabs() {
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    editTrigger();
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(settled(*window));
    QCOMPARE(storedStart(), edited);
    QVERIFY(!modelOf(*window).anyEdited());

    QTabWidget* tabs = window->tabWidget();
    QCOMPARE(tabs->currentIndex(), int(PageId::Triggers));
    QTest::keyClick(window.get(), Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), int(PageId::Motion));
    QTest::keyClick(window.get(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), int(PageId::Turbo));
    QTest::keyClick(window.get(), Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), int(PageId::Motion));
    QTest::keyClick(window.get(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(tabs->currentIndex(), int(PageId::Triggers));
    tabs->setCurrentIndex(int(PageId::Other));
    QTest::keyClick(window.get(), Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), int(PageId::Test));
}

void UnsavedTest::leaving_data() {
    QTest::addColumn<QString>("how");      // back, close
    QTest::addColumn<int>("answer");       // UnsavedDialog::Choice
    QTest::addColumn<bool>("left");        // the profile (or the window) was left
    QTest::addColumn<bool>("written");     // the controller got the edit
    for (const char* how : {"back", "close"}) {
        QTest::addRow("%s, save", how) << how << int(UnsavedDialog::Save) << true << true;
        QTest::addRow("%s, discard", how) << how << int(UnsavedDialog::Discard) << true << false;
        QTest::addRow("%s, cancel", how) << how << int(UnsavedDialog::Cancel) << false << false;
    }
}

void UnsavedTest::leaving() {
    QFETCH(QString, how);
    QFETCH(int, answer);
    QFETCH(bool, left);
    QFETCH(bool, written);
    editTrigger();
    if (how == QLatin1String("back"))
        window->page(PageId::Triggers)->findChild<QPushButton*>(QStringLiteral("returnBtn"))->click();
    else
        window->close();
    UnsavedDialog* dialog = question();
    QVERIFY(dialog && dialog->isVisible());
    // Nothing happened yet: the window waits for the answer.
    QCOMPARE(window->pageState(), 2);
    QVERIFY(window->isVisible());
    QCOMPARE(quits, 0);

    QPushButton* button = answer == UnsavedDialog::Save      ? dialog->btnSave
                          : answer == UnsavedDialog::Discard ? dialog->btnDiscard
                                                             : dialog->btnCancel;
    button->click();
    QVERIFY(settled(*window));
    if (how == QLatin1String("back"))
        QTRY_COMPARE(window->pageState(), left ? 1 : 2);
    else
        QTRY_COMPARE(quits, left ? 1 : 0);
    QCOMPARE(storedStart(), written ? edited : storedBefore);
    QCOMPARE(modelOf(*window).anyEdited(), !left);
}

// A save the controller does not confirm keeps the user with the edits.
// Another profile opened from the profile page asks first as well.
void UnsavedTest::anotherProfileAsksFirst() {
    editTrigger();
    window->setPageState(1);   // as after an unplug and plug
    ProfilePage* page = window->profileLayer();
    page->selectProfile(3);
    QTest::mouseClick(page->btnEditCfg, Qt::LeftButton);
    QVERIFY(question());
    QCOMPARE(modelOf(*window).profileNo(), 2);
    question()->btnCancel->click();
    QCOMPARE(modelOf(*window).profileNo(), 2);
    QVERIFY(modelOf(*window).edited(Section::Triggers));

    QTest::mouseClick(page->btnEditCfg, Qt::LeftButton);
    QTRY_VERIFY(question());
    question()->btnDiscard->click();
    QVERIFY(settled(*window));
    QCOMPARE(modelOf(*window).profileNo(), 4);
    QCOMPARE(window->pageState(), 2);
    QVERIFY(!modelOf(*window).anyEdited());
    QCOMPARE(storedStart(), storedBefore);
}

void UnsavedTest::unplugSaysWhatWasLost() {
    editTrigger();
    QString why;
    QVERIFY(pad.command(QStringLiteral("unplug"), &why));
    QTRY_COMPARE(window->pageState(), 0);
    QVERIFY(window->noticeBox()->isVisible());
    QCOMPARE(window->noticeBox()->noticeText(), MainWindow::tr("控制器已断开：尚未保存的更改没有写入控制器。"));
}

QTEST_MAIN(UnsavedTest)
#include "tst_unsaved.moc"
