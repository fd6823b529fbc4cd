// The main window against the virtual controller, under a Wayland compositor
// (wayland_test.sh starts a headless weston for it): every layer, tab, popup
// and top-level window is shown, and no Qt message about the platform may
// appear. Every message is printed; the platform ones fail the test
// function that caused them.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QMouseEvent>
#include <QMutex>
#include <QMutexLocker>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolTip>
#include <QWindow>
#include <QtTest>

#include <memory>

#include "keycombinationhelp.h"
#include "confirmdialog.h"
#include "frameless.h"
#include "profilepage.h"
#include "keys/keypage.h"
#include "keypickers/keypicker.h"
#include "keypickers/stickdirectionpicker.h"
#include "macros/macroeditor.h"
#include "macros/macropage.h"
#include "mainwindow.h"
#include "queue_gate.h"
#include "messagetips.h"
#include "other/otherpage.h"
#include "settings/settingspopup.h"
#include "sticks/stickpage.h"
#include "livetest/testpage.h"
#include "calibrationhint/hintwindow.h"
#include "triggers/triggerpage.h"
#include "virtual_pad_fixture.h"

namespace {

struct Message {
    QtMsgType type;
    QString category;
    QString text;
};

QMutex messagesMutex;
QList<Message> messages;              // guarded by messagesMutex; any thread logs
QtMessageHandler previousHandler = nullptr;   // QtTest's, which prints

void recordMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    {
        QMutexLocker lock(&messagesMutex);
        messages.append({type, QString::fromLatin1(context.category ? context.category : ""), text});
    }
    if (previousHandler)
        previousHandler(type, context, text);
}

// What the platform plugin and Qt's window code say when something does not
// work on this platform; the program's own messages are left alone.
bool aboutPlatform(const Message& m)
{
    if (m.type == QtDebugMsg || m.type == QtInfoMsg)
        return false;
    if (m.category.startsWith(QLatin1String("qt.qpa")) || m.category.startsWith(QLatin1String("qt.wayland")))
        return true;
    static const QRegularExpression words(
        QStringLiteral("wayland|\\bwl_|xdg|compositor|plugin does not support|platform|QWindow|QScreen|"
                       "transient|popup|EGL|xkb|cursor theme|requestActivate"),
        QRegularExpression::CaseInsensitiveOption);
    return words.match(m.text).hasMatch();
}

// Lets the window paint and the compositor answer.
void settle()
{
    QTest::qWait(30);
}

void sendMouse(QWidget* w, QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, local, w->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// A press, a move and a release on a window's drag area, as a user's drag
// arrives. The compositor decides whether the system move starts.
void dragFrom(QWidget* w, QPoint local)
{
    sendMouse(w, QEvent::MouseButtonPress, local, Qt::LeftButton, Qt::LeftButton);
    sendMouse(w, QEvent::MouseMove, local + QPoint(30, 20), Qt::NoButton, Qt::LeftButton);
    sendMouse(w, QEvent::MouseButtonRelease, local + QPoint(30, 20), Qt::LeftButton, Qt::NoButton);
    settle();
}

} // namespace

class WaylandTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void mainWindowIsMappedWithoutDecorations();
    void everyLayerAndTabInEveryLanguage();
    void popupsInsideTheWindow();
    void keyPickersAndMacroEditor();
    void calibrationHints();
    void listsAndToolTips();
    void streamerWindow();
    void dialogs();
    void fileDialogs();
    void dragsEveryFramelessWindow();
    void minimiseAndRestore();

private:
    // Shows a top-level window and waits until the compositor maps it.
    void showMapped(QWidget* window);
    void checkFrameless(QWidget* window);

    QTemporaryDir work;
    EmbeddedPad pad;
    std::unique_ptr<MainWindow> w;
};

void WaylandTest::initTestCase()
{
    previousHandler = qInstallMessageHandler(recordMessage);
    QVERIFY2(QGuiApplication::platformName() == QLatin1String("wayland"),
             qPrintable(QStringLiteral("platform %1; run this under wayland_test.sh").arg(QGuiApplication::platformName())));
    QString why;
    QVERIFY2(startVirtualPad(pad, work, kvpad::factoryState(), 2, &why), qPrintable(why));
    w = std::make_unique<MainWindow>();
    w->quitApplication = [] {};
    showMapped(w.get());
    // What building and showing the window said.
    cleanup();
}

void WaylandTest::cleanup()
{
    QList<Message> taken;
    {
        QMutexLocker lock(&messagesMutex);
        taken.swap(messages);
    }
    QStringList platform;
    for (const Message& m : taken)
        if (aboutPlatform(m))
            platform << QStringLiteral("[%1] %2").arg(m.category, m.text);
    if (!platform.isEmpty())
        QFAIL(qPrintable(QStringLiteral("platform messages:\n") + platform.join(QLatin1Char('\n'))));
}

void WaylandTest::cleanupTestCase()
{
    if (w) {
        w->close();
        w.reset();
    }
    cleanup();
    qInstallMessageHandler(previousHandler);
}

void WaylandTest::showMapped(QWidget* window)
{
    window->show();
    QVERIFY2(QTest::qWaitForWindowExposed(window, 10000), qPrintable(window->objectName() + " never mapped"));
    settle();
}

void WaylandTest::checkFrameless(QWidget* window)
{
    QWindow* handle = window->windowHandle();
    QVERIFY(handle);
    // No decoration drawn by the client around a frameless window.
    QCOMPARE(handle->frameMargins(), QMargins());
    QCOMPARE(window->frameGeometry().size(), window->size());
}

void WaylandTest::mainWindowIsMappedWithoutDecorations()
{
    checkFrameless(w.get());
    QVERIFY(w->width() >= 1400 && w->height() >= 800);
    QCOMPARE(w->windowHandle()->size(), w->size());
}

void WaylandTest::everyLayerAndTabInEveryLanguage()
{
    for (int language = 0; language < 6; ++language) {
        w->languageBox()->setCurrentIndex(language);
        QCOMPARE(w->getLanguageIndex(), language);
        w->setPageState(0);
        settle();
        w->setPageState(1);
        settle();
        // The marked profile opened as the user opens it: read back, tabs.
        w->profileLayer()->btnEditCfg->click();
        QTRY_COMPARE_WITH_TIMEOUT(w->pageState(), 2, 10000);
        for (int t = 0; t < w->tabWidget()->count(); ++t) {
            w->tabWidget()->setCurrentIndex(t);
            settle();
        }
    }
    w->languageBox()->setCurrentIndex(0);
    w->tabWidget()->setCurrentIndex(0);
    settle();
}

void WaylandTest::popupsInsideTheWindow()
{
    w->on_btnSet_clicked();
    auto* settings = qobject_cast<SettingsPopup*>(w->settingsPopup());
    QVERIFY(settings && settings->isVisible());
    settle();
    settings->hide();

    w->showKeyComb();
    QVERIFY(w->keyCombHelp()->isVisible());
    settle();
    w->keyCombHelp()->hide();

    {
        QueueGate saving(*w->services().queue, DeviceQueue::Kind::Save);
        QVERIFY(w->savingToast()->isVisible());
        settle();
    }
    QVERIFY(QTest::qWaitFor([this] { return !w->busyCover()->isVisible(); }, 30000));
    w->saveNotConfirmed();
    QVERIFY(w->noticeBox()->isVisible());
    settle();
    w->noticeBox()->hide();

    // "4K适配" shows its restart hint; switched back, nothing changes.
    w->scaleBox()->click();
    settle();
    w->scaleBox()->click();
    settle();
}

void WaylandTest::keyPickersAndMacroEditor()
{
    w->setPageState(2);
    w->tabWidget()->setCurrentIndex(int(PageId::Keys));
    auto* keys = qobject_cast<KeyPage*>(w->page(PageId::Keys));
    QVERIFY(keys);
    QTest::mouseClick(keys->mappingButton(QStringLiteral("RB")), Qt::LeftButton);
    QVERIFY(keys->picker()->isVisible());
    for (int t = 0; t < keys->picker()->tabs()->count(); ++t) {
        keys->picker()->tabs()->setCurrentIndex(t);
        settle();
    }
    keys->picker()->hide();

    StickDirectionPicker* stickPicker = w->stickKeyPicker();
    QVERIFY(stickPicker);
    stickPicker->show();
    settle();
    stickPicker->hide();

    w->tabWidget()->setCurrentIndex(int(PageId::Macros));
    auto* macros = qobject_cast<MacroPage*>(w->page(PageId::Macros));
    QVERIFY(macros);
    for (int card = 0; card < 4; ++card) {
        // The edit buttons wait for the read of the stored macros.
        QTRY_VERIFY_WITH_TIMEOUT(macros->editButton(card)->isEnabled(), 10000);
        macros->editButton(card)->click();
        QVERIFY(macros->editor()->isVisible());
        settle();
        macros->editor()->backButton()->click();
        settle();
    }
}

void WaylandTest::calibrationHints()
{
    w->setPageState(2);
    w->tabWidget()->setCurrentIndex(int(PageId::Test));
    auto* test = qobject_cast<TestPage*>(w->page(PageId::Test));
    QVERIFY(test);
    HintWindow* hint = w->hintWindow();
    QVERIFY(hint);
    // The hint follows the calibration, which starts when the controller
    // confirms; its exit button (a hide) ends it.
    test->motionCalibrationClicked();
    QTRY_VERIFY(hint->isVisible());
    settle();
    hint->hide();
    QTRY_COMPARE(test->getCalibrating(), 0);
    test->rockClicked();
    QTRY_VERIFY(hint->isVisible());
    settle();
    hint->hide();
    QTRY_COMPARE(test->getCalibrating(), 0);
}

// Lists and tool tips are windows of their own on Wayland: popups placed
// against the window that opened them.
void WaylandTest::listsAndToolTips()
{
    w->setPageState(2);
    QList<QComboBox*> boxes{w->languageBox()};
    if (auto* sticks = qobject_cast<StickPage*>(w->page(PageId::Sticks)))
        boxes << sticks->presetBox();
    if (auto* triggers = qobject_cast<TriggerPage*>(w->page(PageId::Triggers)))
        boxes << triggers->presetBox(0) << triggers->presetBox(1);
    if (auto* other = qobject_cast<OtherPage*>(w->page(PageId::Other)))
        boxes << other->sleepBox();
    QCOMPARE(boxes.size(), 5);
    for (QComboBox* box : boxes) {
        for (QWidget* p = box; p; p = p->parentWidget())
            if (w->tabWidget()->indexOf(p) >= 0)
                w->tabWidget()->setCurrentWidget(p);
        settle();
        box->showPopup();
        QVERIFY(box->view()->isVisible());
        settle();
        box->hidePopup();
        settle();
    }

    w->on_btnSet_clicked();
    auto* settings = qobject_cast<SettingsPopup*>(w->settingsPopup());
    QVERIFY(settings);
    QCheckBox* upgrade = settings->switchBox(SettingsPopup::Upgrade);
    QToolTip::showText(upgrade->mapToGlobal(QPoint(4, 4)), upgrade->toolTip(), upgrade);
    QVERIFY(QToolTip::isVisible());
    settle();
    QToolTip::hideText();
    settings->hide();
    settle();
}

void WaylandTest::streamerWindow()
{
    w->on_btnSet_clicked();
    auto* settings = qobject_cast<SettingsPopup*>(w->settingsPopup());
    QVERIFY(settings);
    QCheckBox* box = settings->switchBox(SettingsPopup::StreamerSwitch);
    QVERIFY(!box->isChecked());
    box->click();
    QWidget* streamer = w->streamerWindow();
    QVERIFY(streamer && streamer->isVisible());
    QVERIFY2(QTest::qWaitForWindowExposed(streamer, 10000), "streamer window never mapped");
    checkFrameless(streamer);
    // See-through for screen capture: the surface carries alpha.
    QVERIFY(streamer->windowHandle()->format().hasAlpha());
    QCOMPARE(pad.command(QStringLiteral("press A LB")), true);
    settle();
    QCOMPARE(pad.command(QStringLiteral("release")), true);
    settle();
    box->click();
    QVERIFY(!streamer->isVisible());
    settings->hide();
    settle();
}

void WaylandTest::dialogs()
{
    auto* other = qobject_cast<OtherPage*>(w->page(PageId::Other));
    QVERIFY(other);
    w->setPageState(2);
    w->tabWidget()->setCurrentIndex(int(PageId::Other));
    settle();
    for (bool question : {true, false}) {
        ConfirmDialog* dialog = other->prepareDialog(QStringLiteral("Wayland"), question);
        showMapped(dialog);
        checkFrameless(dialog);
        // The compositor places the dialog and keeps it over the window only
        // when it knows the window it belongs to; a move of its own is ignored.
        QCOMPARE(dialog->windowHandle()->transientParent(), w->windowHandle());
        dialog->hide();
        settle();
    }
}

void WaylandTest::fileDialogs()
{
    for (bool exporting : {true, false}) {
        std::unique_ptr<QFileDialog> dialog(exporting ? ProfilePage::makeExportDialog(w.get())
                                                      : ProfilePage::makeImportDialog(w.get()));
        dialog->setDirectory(work.path());
        showMapped(dialog.get());
        QCOMPARE(dialog->windowHandle()->transientParent(), w->windowHandle());
        dialog->hide();
        settle();
    }
}

// A press on a drag area asks the compositor to move the window. Qt has had
// no pointer event from this headless compositor to ask with, so it declines
// and the window moves itself, which Wayland ignores. Neither path may warn.
void WaylandTest::dragsEveryFramelessWindow()
{
    w->setPageState(1);
    dragFrom(w.get(), QPoint(700, 24));
    QVERIFY(w->isVisible());

    QWidget* streamer = w->streamerWindow();
    QVERIFY(streamer);
    showMapped(streamer);
    dragFrom(streamer, QPoint(10, 10));
    streamer->hide();

    auto* other = qobject_cast<OtherPage*>(w->page(PageId::Other));
    QVERIFY(other);
    ConfirmDialog* dialog = other->prepareDialog(QStringLiteral("Wayland"), false);
    showMapped(dialog);
    dragFrom(dialog, QPoint(100, 10));
    dialog->hide();

    // The popups inside the window move within it.
    w->on_btnSet_clicked();
    QWidget* settings = w->settingsPopup();
    const QPoint before = settings->pos();
    dragFrom(settings, QPoint(100, 10));
    QCOMPARE(settings->pos(), before + QPoint(30, 20));
    settings->hide();

    // Straight to the window system, as a drag with a pointer does.
    w->windowHandle()->startSystemMove();
    settle();
}

void WaylandTest::minimiseAndRestore()
{
    w->MiniBtnClick();
    settle();
    w->showNormal();
    settle();
    QVERIFY(w->isVisible());
}

QTEST_MAIN(WaylandTest)
#include "tst_wayland.moc"
