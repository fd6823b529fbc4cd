// Edits the controller has not got yet: their marks on the tabs and save
// buttons, the save that writes them all in one bracket, and the question
// before the profile is left (back, another profile, closing the window),
// against the virtual controller.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <memory>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <controller_state.h>
#include <virtual_controller.h>

#include "pagebase.h"
#include "popup_helpers.h"
#include "devicequeue.h"
#include "embeddedpad.h"
#include "profilepage.h"
#include "keytable.h"
#include "activeprofilewatch.h"
#include "mainwindow.h"
#include "device.h"
#include "messagetips.h"
#include "paths.h"
#include "profilemodel.h"
#include "profilejson.h"
#include "profilestore.h"
#include "rangeslider.h"
#include "settings.h"
#include "keys/keypage.h"
#include "keypickers/keypictures.h"
#include "light/lightpage.h"
#include "sticks/stickpage.h"
#include "triggers/triggerpage.h"
#include "unsavedprompt.h"

#include <memory>

namespace {

using Section = ProfileModel::Section;

ProfileModel& modelOf(const MainWindow& w) { return *w.services().model; }

// The four profiles alike (the device's run state, its live mode included,
// follows the pages shown).
bool sameProfiles(kvpad::ControllerState a, const kvpad::ControllerState& b) {
    a.device = b.device;
    return a == b;
}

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
    void pageSaveWritesEveryEditInOneBracket();
    void fourPagesSavedFromTheQuestionInOneBracket();
    void questionNamesThePages_data();
    void questionNamesThePages();
    void unconfirmedSaveFromTheQuestionStays();
    void discardShowsTheControllersValuesEverywhere();
    void discardAfterAnImport();
    void closeAsksBeforeTheStreamerWindowCloses();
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
    // Codes of the commands the controller read since from.
    QVector<int> codesSince(uint64_t from) const {
        QVector<int> codes;
        for (const auto& r : pad.controller()->receivedSince(from))
            codes << r.code;
        return codes;
    }
    // Edits on four pages: triggers and sticks through their controls, the
    // key map and the lighting through the model, as their pages write it.
    void editFourPages();
    // The pages and an export show what the controller holds for profile 2.
    void showsTheControllersValues();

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
    // The commands are counted: the active profile is not asked for meanwhile.
    window->activeProfileWatch()->setSeen([] { return false; });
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

// Edits on two pages; one page's save writes both, in one bracket, and of
// each only the commands whose values changed.
void UnsavedTest::pageSaveWritesEveryEditInOneBracket() {
    editTrigger();
    auto* sticks = qobject_cast<StickPage*>(window->page(PageId::Sticks));
    QVERIFY(sticks);
    sticks->rangeSlider()->setLowerValue(30);
    QVERIFY(modelOf(*window).edited(Section::Sticks));
    QVERIFY(drained(*window));
    const kvpad::Profile before = pad.controller()->snapshot().profiles[1];
    const uint64_t reports = pad.controller()->receivedReports();
    auto* triggers = qobject_cast<PageBase*>(window->page(PageId::Triggers));
    triggers->saveBtn->click();
    QVERIFY(settled(*window));
    QVERIFY(drained(*window));
    // Start, the trigger range, the left stick's curve and linear groups, end.
    QCOMPARE(codesSince(reports), (QVector<int>{0x5D, 0x39, 0x3F, 0x3E, 0x34}));
    const kvpad::Profile after = pad.controller()->snapshot().profiles[1];
    QCOMPARE(int(after.triggers[0].startValue), edited);
    QCOMPARE(int(after.sticks[0].x.deadZone), 30);
    QCOMPARE(int(after.sticks[1].x.deadZone), int(before.sticks[1].x.deadZone));
    QVERIFY(after.keyMap == before.keyMap);
    QVERIFY(!modelOf(*window).anyEdited());
}

void UnsavedTest::editFourPages() {
    editTrigger();
    auto* sticks = qobject_cast<StickPage*>(window->page(PageId::Sticks));
    QVERIFY(sticks);
    sticks->rangeSlider()->setLowerValue(sticks->rangeSlider()->lowerValue() == 30 ? 31 : 30);
    ProfileModel& model = modelOf(*window);
    const int kx = int(keyCodeTable.value(QStringLiteral("KX")));
    model.setMappedKey(QStringLiteral("B"), model.mappedKey(QStringLiteral("B")) == kx
                                                ? int(keyCodeTable.value(QStringLiteral("KY")))
                                                : kx);
    LightProperties light = model.light();
    light.brightness = light.brightness == 37 ? 38 : 37;
    model.setLight(light);
    for (Section s : {Section::Triggers, Section::Sticks, Section::Keys, Section::Light})
        QVERIFY2(model.edited(s), qPrintable(ProfileModel::sectionName(s)));
}

// Edits on four pages answered "保存": one bracket for all of them.
void UnsavedTest::fourPagesSavedFromTheQuestionInOneBracket() {
    editFourPages();
    QVERIFY(drained(*window));
    const uint64_t reports = pad.controller()->receivedReports();
    window->page(PageId::Triggers)->findChild<QPushButton*>(QStringLiteral("returnBtn"))->click();
    QVERIFY(question());
    question()->btnSave->click();
    QVERIFY(settled(*window));
    QTRY_COMPARE(window->pageState(), 1);
    const QVector<int> codes = codesSince(reports);
    QCOMPARE(codes.count(0x5D), 1);
    QCOMPARE(codes.count(0x34), 1);
    QCOMPARE(codes.first(), 0x5D);
    QCOMPARE(codes.last(), 0x34);
    // The key, the trigger range, the stick's two groups, the light's two
    // exchanges.
    QCOMPARE(codes.size(), 2 + 1 + 1 + 2 + 2);
    QVERIFY(!modelOf(*window).anyEdited());
    QCOMPARE(storedStart(), edited);
    QCOMPARE(int(pad.controller()->snapshot().profiles[1].keyMap.at(161)),
             modelOf(*window).mappedKey(QStringLiteral("B")));
}

// One page in a sentence of its own, several listed; the Chinese tab titles
// without their letter spacing.
void UnsavedTest::questionNamesThePages_data() {
    QTest::addColumn<bool>("four");
    QTest::addColumn<QString>("text");
    QTest::newRow("one page") << false << QStringLiteral("“扳机”页面的更改尚未保存到控制器。离开前要保存吗？");
    QTest::newRow("four pages") << true
                                << QStringLiteral("以下页面的更改尚未保存到控制器：按键、扳机、摇杆、灯光。离开前要保存吗？");
}

void UnsavedTest::questionNamesThePages() {
    QFETCH(bool, four);
    QFETCH(QString, text);
    if (four)
        editFourPages();
    else
        editTrigger();
    window->page(PageId::Triggers)->findChild<QPushButton*>(QStringLiteral("returnBtn"))->click();
    QVERIFY(question());
    QCOMPARE(question()->labMsg->text(), text);
    question()->btnCancel->click();
}

// A save the controller does not confirm, asked for from the question, keeps
// the user with the edits, and says so.
void UnsavedTest::unconfirmedSaveFromTheQuestionStays() {
    editTrigger();
    window->page(PageId::Triggers)->findChild<QPushButton*>(QStringLiteral("returnBtn"))->click();
    QVERIFY(question());
    QString why;
    QVERIFY(pad.command(QStringLiteral("freeze"), &why));
    question()->btnSave->click();
    QVERIFY(settled(*window));
    QVERIFY(pad.command(QStringLiteral("thaw"), &why));
    QTest::qWait(0);
    QCOMPARE(window->pageState(), 2);
    QVERIFY(modelOf(*window).edited(Section::Triggers));
    QCOMPARE(storedStart(), storedBefore);
    QVERIFY(window->noticeBox()->isVisible());
    QCOMPARE(window->noticeBox()->noticeText(),
             MainWindow::tr("控制器未确认保存，设置未写入控制器。页面上的修改仍然保留。"));
    QTRY_VERIFY_WITH_TIMEOUT(pad.controller()->clientConnected(), 20000);
}

void UnsavedTest::showsTheControllersValues() {
    const kvpad::Profile held = pad.controller()->snapshot().profiles[1];
    auto* triggers = qobject_cast<TriggerPage*>(window->page(PageId::Triggers));
    auto* sticks = qobject_cast<StickPage*>(window->page(PageId::Sticks));
    auto* light = qobject_cast<LightPage*>(window->page(PageId::Light));
    auto* keys = qobject_cast<KeyPage*>(window->page(PageId::Keys));
    QVERIFY(triggers && sticks && light && keys);
    QCOMPARE(triggers->rangeSlider(TriggerPage::kLeft)->lowerValue(), int(held.triggers[0].startValue));
    QCOMPARE(sticks->displayedStick(), 0);
    QCOMPARE(sticks->rangeSlider()->lowerValue(), int(held.sticks[0].x.deadZone));
    QCOMPARE(light->brightness(), int(held.light.brightness));
    QCOMPARE(light->color(), colorToHex(int(held.light.color)));
    const quint32 bCode = held.keyMap.count(161) ? held.keyMap.at(161) : 161;
    const QString b = keyNameOf(bCode);
    QCOMPARE(modelOf(*window).mappedKey(QStringLiteral("B")), int(bCode));
    QVERIFY(keys->mappingButton(QStringLiteral("B"))->styleSheet().contains(keyIconTable.value(b).value(0)));
    // An export holds the same.
    QTemporaryDir out;
    QString file;
    QCOMPARE(exportProfileFile(out.path(), 2, &file), ExportResult::Written);
    ImportedProfile exported;
    QVERIFY(readProfileFile(file, exported));
    QVERIFY(sameFields(exported.props, modelOf(*window).profileProps()));
    QCOMPARE(exported.light.brightness, modelOf(*window).light().brightness);
    QCOMPARE(exported.keys.value(QStringLiteral("B")), b);
}

// "不保存" after edits on several pages: every page, an export and the
// controller's memory show the controller's values.
void UnsavedTest::discardShowsTheControllersValuesEverywhere() {
    const kvpad::ControllerState memory = pad.controller()->snapshot();
    editFourPages();
    window->page(PageId::Triggers)->findChild<QPushButton*>(QStringLiteral("returnBtn"))->click();
    QVERIFY(question());
    question()->btnDiscard->click();
    QCOMPARE(window->pageState(), 1);
    QVERIFY(!modelOf(*window).anyEdited());
    QVERIFY(drained(*window));
    QVERIFY(sameProfiles(pad.controller()->snapshot(), memory));
    showsTheControllersValues();
}

// An import into the open profile, then "不保存": nothing of the file is
// left in the pages, an export or the controller.
void UnsavedTest::discardAfterAnImport() {
    QTemporaryDir dir;
    QString file;
    QCOMPARE(exportProfileFile(dir.path(), 2, &file), ExportResult::Written);
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QJsonObject root = QJsonDocument::fromJson(f.readAll()).object();
    f.close();
    QJsonObject keys = root.value(QStringLiteral("key")).toObject();
    keys.insert(QStringLiteral("B"), keys.value(QStringLiteral("B")).toString() == QLatin1String("KX")
                                         ? QStringLiteral("KY")
                                         : QStringLiteral("KX"));
    root.insert(QStringLiteral("key"), keys);
    QJsonObject left = root.value(QStringLiteral("trigger")).toObject().value(QStringLiteral("left")).toObject();
    left.insert(QStringLiteral("startValue"), storedStart() == 40 ? 41 : 40);
    QJsonObject trigger = root.value(QStringLiteral("trigger")).toObject();
    trigger.insert(QStringLiteral("left"), left);
    root.insert(QStringLiteral("trigger"), trigger);
    const QString imported = dir.filePath(QStringLiteral("changed.json"));
    QFile out(imported);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(QJsonDocument(root).toJson());
    out.close();

    const kvpad::ControllerState memory = pad.controller()->snapshot();
    window->setPageState(1);
    ProfilePage* page = window->profileLayer();
    page->selectProfile(1);
    page->chooseImportFile = [&](QWidget*) { return imported; };
    QTest::mouseClick(page->btnImport, Qt::LeftButton);
    QVERIFY(settled(*window));
    QCOMPARE(window->pageState(), 2);
    QVERIFY(modelOf(*window).edited(Section::Keys));
    QVERIFY(modelOf(*window).edited(Section::Triggers));

    window->tabWidget()->setCurrentIndex(int(PageId::Triggers));
    window->page(PageId::Triggers)->findChild<QPushButton*>(QStringLiteral("returnBtn"))->click();
    QVERIFY(question());
    question()->btnDiscard->click();
    QCOMPARE(window->pageState(), 1);
    QVERIFY(!modelOf(*window).anyEdited());
    QVERIFY(drained(*window));
    QVERIFY(sameProfiles(pad.controller()->snapshot(), memory));
    showsTheControllersValues();
}

// Closing with edits asks first: the streamer window stays until the answer,
// and after "取消" it is still open with its switch on.
void UnsavedTest::closeAsksBeforeTheStreamerWindowCloses() {
    QWidget* streamer = window->streamerWindow();
    QVERIFY(streamer);
    window->on_btnSet_clicked();
    QCheckBox* box = popupOf(*window)->switchBox(SettingsPopup::StreamerSwitch);
    clickIndicator(box);
    QVERIFY(streamer->isVisible());
    window->settingsPopup()->hide();
    editTrigger();

    window->CloseBtn();
    QVERIFY(question());
    QVERIFY(streamer->isVisible());
    question()->btnCancel->click();
    QVERIFY(streamer->isVisible());
    QVERIFY(box->isChecked());
    QCOMPARE(quits, 0);

    window->CloseBtn();
    QTRY_VERIFY(question());
    question()->btnDiscard->click();
    QTRY_COMPARE(quits, 1);
    QVERIFY(!streamer->isVisible());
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
