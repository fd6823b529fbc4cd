// The window from the keyboard, against the virtual controller: Tab reaches
// every control of each page, popup and picker, a screen reader gets a name
// for each (in Chinese and in English, translated), Esc closes popups and
// gives the focus back, Enter confirms dialogs.
#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include <controller_state.h>
#include <virtual_controller.h>

#include "pagebase.h"
#include "keycombinationhelp.h"
#include "confirmdialog.h"
#include "devicequeue.h"
#include "embeddedpad.h"
#include "profilepage.h"
#include "keys/keypage.h"
#include "keypickers/keypicker.h"
#include "keypickers/stickdirectionpicker.h"
#include "macros/macroeditor.h"
#include "macros/macropage.h"
#include "mainwindow.h"
#include "profilemodel.h"
#include "device.h"
#include "pagelist.h"
#include "paths.h"
#include "settings.h"
#include "sticks/stickpage.h"
#include "unsavedprompt.h"

namespace {

// Waits up to 30 seconds for the device queue to go idle, and returns false on timeout.
bool settled(const MainWindow& w) {
    return QTest::qWaitFor([&w] { return !w.services().queue->busy(); }, 30000);
}

// Class name, object name and button text, used to make the failure lists readable.
QString describe(const QWidget* w) {
    QString text;
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        text = b->text();
    return QStringLiteral("%1 %2 \"%3\"").arg(QLatin1String(w->metaObject()->className()), w->objectName(), text);
}

// What a user acts on: the standard controls, and anything drawn to be
// clicked or dragged (the pointing-hand cursor marks those here).
bool isControl(const QWidget* w) {
    // Windows, such as the popups themselves, and mouse-transparent widgets are never counted as
    // controls.
    if (w->testAttribute(Qt::WA_TransparentForMouseEvents) || w->isWindow())
        return false;
    if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
        qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
        qobject_cast<const QTabBar*>(w))
        return true;
    // A line edit counts only when it is editable and is not the inner edit of a spin box or combo
    // box, which Tab reaches through its owner.
    if (auto* edit = qobject_cast<const QLineEdit*>(w))
        return !edit->isReadOnly() && !qobject_cast<const QAbstractSpinBox*>(w->parentWidget()) &&
               !qobject_cast<const QComboBox*>(w->parentWidget());
    // `WA_SetCursor` is set only when the widget chose a cursor itself, so an inherited pointing
    // hand does not make a child count as a control.
    return w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::PointingHandCursor;
}

// A larger mouse target around a control of its own (a row around its
// check box) is left to that control.
bool wrapsControl(const QWidget* w) {
    // Only widgets that cannot take focus are treated as wrappers. A focusable widget is checked
    // itself, even if a check box lies inside it.
    if (w->focusPolicy() != Qt::NoFocus)
        return false;
    // `findChildren` searches recursively, so a control at any depth makes this widget a wrapper.
    for (const QWidget* c : w->findChildren<QWidget*>())
        if (isControl(c))
            return true;
    return false;
}

// Tab stops at one button of a radio-like group; the arrow keys move in it.
bool reachedThroughGroup(const QWidget* w, const QSet<QWidget*>& reached) {
    auto* b = qobject_cast<const QAbstractButton*>(w);
    if (!b || !b->autoExclusive() || !b->parentWidget())
        return false;
    // The group is the auto-exclusive buttons that are direct children of the same parent.
    // Reaching any one of them counts for all.
    for (QAbstractButton* other : b->parentWidget()->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
        if (other->autoExclusive() && reached.contains(other))
            return true;
    return false;
}

QList<QWidget*> visibleControls(QWidget* root) {
    QList<QWidget*> found;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        // A control must be visible, enabled, not a wrapper, and have some part that is not
        // covered (a non-empty visible region).
        if (w->isVisible() && w->isEnabled() && isControl(w) && !wrapsControl(w) && !w->visibleRegion().isEmpty())
            found << w;
    }
    return found;
}

bool hasCjk(const QString& s) {
    for (QChar c : s) {
        // This range covers CJK punctuation, kana and the unified ideographs. In the non-Chinese
        // language, a name with any such character counts as untranslated.
        if (c.unicode() >= 0x3000 && c.unicode() <= 0x9FFF)
            return true;
    }
    return false;
}

} // namespace

// All tests share one window. `initTestCase` leaves it on the edit pages, each test opens what it
// needs, and `closeAll` hides the popups again.
class KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void everyControlReachedAndNamed_data();
    void everyControlReachedAndNamed();
    void escClosesPopupsAndGivesFocusBack_data();
    void escClosesPopupsAndGivesFocusBack();
    void enterConfirmsDialogs();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void everyTabStopShows_data();
    void everyTabStopShows();
    void focusStaysWhereItWasAfterSaving_data();
    void focusStaysWhereItWasAfterSaving();
    void ringShowsOnTheSelectedProfile_data();
    void ringShowsOnTheSelectedProfile();

private:
    // Shows what the row names and returns the widget its controls live in.
    QWidget* open(const QString& what);
    void closeAll();
    // The window active again (a dialog of an earlier test had it).
    bool activate();
    // Tab from `start` until the focus comes back; what it reached.
    QSet<QWidget*> walk(QWidget* start, int limit = 600);

    // `work` holds the program's roots and the pad's state file. `pad` is the virtual controller.
    // `window` is created only after the pad's client has connected.
    QTemporaryDir work;
    EmbeddedPad pad;
    std::unique_ptr<MainWindow> window;
};

void KeyboardTest::initTestCase() {
    QVERIFY(work.isValid());
    // Points the program's roots into the temporary folder, so the tests write nothing outside it.
    paths::overrideRoots(work.filePath(QStringLiteral("w")), QString());
    // Resources are looked up relative to the current folder, so it is set to the resource folder.
    QDir::setCurrent(paths::resourceDir());
    const std::string statePath = work.filePath(QStringLiteral("pad.json")).toStdString();
    std::string error;
    // The pad starts from its factory state, written to a file first.
    QVERIFY2(kvpad::saveStateFile(statePath, kvpad::factoryState(), &error), error.c_str());
    QString why;
    QVERIFY2(pad.start(QString::fromStdString(statePath), &why), qPrintable(why));
    QVERIFY(Device::openLibrary());
    // Removing the user settings file makes every run start from default settings.
    QFile::remove(userIniPath());
    QTRY_VERIFY(pad.controller()->clientConnected());
    window = std::make_unique<MainWindow>();
    // A no-op quit, so closing the window does not end the test run.
    window->quitApplication = [] {};
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // Page state 1 is the profile list. Clicking edit on profile 1 reaches state 2, the edit
    // pages, only after the device queue has settled.
    window->setPageState(1);
    ProfilePage* profiles = window->profileLayer();
    profiles->selectProfile(1);
    QTest::mouseClick(profiles->btnEditCfg, Qt::LeftButton);
    QVERIFY(settled(*window));
    QCOMPARE(window->pageState(), 2);
}

void KeyboardTest::cleanupTestCase() { window.reset(); }

// For "tab N", N is both the `PageId` and the tab index. An unknown name returns nullptr, which
// every caller fails on.
QWidget* KeyboardTest::open(const QString& what) {
    if (what.startsWith(QLatin1String("tab "))) {
        const auto id = PageId(what.midRef(4).toInt());
        window->setPageState(2);
        window->tabWidget()->setCurrentIndex(int(id));
        return window->page(id);
    }
    if (what == QLatin1String("profiles")) {
        window->setPageState(1);
        return window->profileLayer();
    }
    window->setPageState(2);
    if (what == QLatin1String("settings")) {
        window->on_btnSet_clicked();
        return window->settingsPopup();
    }
    if (what == QLatin1String("keycomb")) {
        window->showKeyComb();
        return window->keyCombHelp();
    }
    if (what == QLatin1String("keypicker")) {
        window->tabWidget()->setCurrentIndex(int(PageId::Keys));
        auto* keys = qobject_cast<KeyPage*>(window->page(PageId::Keys));
        // The mapping button is focused before it is clicked, so the Esc test can check that the
        // focus returns to it.
        keys->mappingButton(QStringLiteral("RB"))->setFocus(Qt::TabFocusReason);
        keys->mappingButton(QStringLiteral("RB"))->click();
        return keys->picker();
    }
    if (what == QLatin1String("stickpicker")) {
        window->tabWidget()->setCurrentIndex(int(PageId::Sticks));
        auto* sticks = qobject_cast<StickPage*>(window->page(PageId::Sticks));
        Q_UNUSED(sticks);
        window->stickKeyPicker()->show();
        return window->stickKeyPicker();
    }
    if (what == QLatin1String("macroeditor")) {
        window->tabWidget()->setCurrentIndex(int(PageId::Macros));
        auto* macros = qobject_cast<MacroPage*>(window->page(PageId::Macros));
        // Waits up to 10 seconds for the first macro's edit button. On timeout it returns nullptr.
        if (!QTest::qWaitFor([macros] { return macros->editButton(0)->isEnabled(); }, 10000))
            return nullptr;
        macros->editButton(0)->click();
        return macros->editor();
    }
    return nullptr;
}

// Pages are looked up with `builtPage`, so a page no test has opened is not built here. The macro
// editor is left through its back button, not hidden.
void KeyboardTest::closeAll() {
    for (QWidget* w : {window->settingsPopup(), static_cast<QWidget*>(window->keyCombHelp()),
                       static_cast<QWidget*>(window->stickKeyPicker())})
        if (w)
            w->hide();
    if (auto* keys = qobject_cast<KeyPage*>(window->builtPage(PageId::Keys)))
        keys->picker()->hide();
    if (auto* macros = qobject_cast<MacroPage*>(window->builtPage(PageId::Macros)))
        if (macros->editor()->isVisible())
            macros->editor()->backButton()->click();
}

bool KeyboardTest::activate() {
    window->activateWindow();
    return QTest::qWaitForWindowActive(window.get());
}

// Focuses `start`, then presses Tab until the focus lands on a widget already reached, the focus
// is lost, or `limit` presses have been made.
QSet<QWidget*> KeyboardTest::walk(QWidget* start, int limit) {
    QSet<QWidget*> reached;
    start->setFocus(Qt::TabFocusReason);
    QWidget* focus = QApplication::focusWidget();
    for (int i = 0; i < limit && focus && !reached.contains(focus); ++i) {
        reached.insert(focus);
        QTest::keyClick(focus, Qt::Key_Tab);
        focus = QApplication::focusWidget();
    }
    return reached;
}

void KeyboardTest::everyControlReachedAndNamed_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("language");
    // Language 1 is the one whose names must carry no CJK characters. Every page and popup is
    // checked in both languages.
    for (int language : {0, 1}) {
        for (int tab = 0; tab < kPageCount; ++tab)
            QTest::addRow("tab %d, language %d", tab, language) << QStringLiteral("tab %1").arg(tab) << language;
        for (const char* popup : {"profiles", "settings", "keycomb", "keypicker", "stickpicker", "macroeditor"})
            QTest::addRow("%s, language %d", popup, language) << QString::fromLatin1(popup) << language;
    }
}

void KeyboardTest::everyControlReachedAndNamed() {
    QFETCH(QString, what);
    QFETCH(int, language);
    window->switchLanguage(language);
    QWidget* root = open(what);
    QVERIFY2(root, qPrintable(what));
    QVERIFY2(QTest::qWaitFor([root] { return root->isVisible(); }, 5000), qPrintable(what));
    const QList<QWidget*> controls = visibleControls(root);
    QVERIFY2(!controls.isEmpty(), qPrintable(what));
    // The walk starts at the first control found, and every control must lie on the cycle it
    // closes.
    const QSet<QWidget*> reached = walk(controls.first());
    QStringList missed, unnamed, untranslated;
    for (QWidget* w : controls) {
        if (!reached.contains(w) && !reachedThroughGroup(w, reached))
            missed << describe(w);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        // A control with no accessible interface counts as unnamed.
        const QString name = a ? a->text(QAccessible::Name).trimmed() : QString();
        if (name.isEmpty())
            unnamed << describe(w);
        else if (language == 1 && hasCjk(name))
            untranslated << describe(w) + QStringLiteral(" named ") + name;
    }
    // Popups are closed before the checks, so a failing row does not leave one open for the next
    // row.
    closeAll();
    QVERIFY2(missed.isEmpty(), qPrintable(QStringLiteral("not reached by Tab:\n  ") + missed.join(QStringLiteral("\n  "))));
    QVERIFY2(unnamed.isEmpty(), qPrintable(QStringLiteral("no name:\n  ") + unnamed.join(QStringLiteral("\n  "))));
    QVERIFY2(untranslated.isEmpty(),
             qPrintable(QStringLiteral("not translated:\n  ") + untranslated.join(QStringLiteral("\n  "))));
}

void KeyboardTest::escClosesPopupsAndGivesFocusBack_data() {
    QTest::addColumn<QString>("what");
    for (const char* popup : {"settings", "keycomb", "keypicker", "stickpicker", "macroeditor"})
        QTest::newRow(popup) << QString::fromLatin1(popup);
}

void KeyboardTest::escClosesPopupsAndGivesFocusBack() {
    QFETCH(QString, what);
    window->switchLanguage(1);
    // What had the focus before: the language box, always there.
    QComboBox* opener = window->languageBox();
    opener->setFocus(Qt::TabFocusReason);
    QWidget* popup = open(what);
    QVERIFY(popup);
    QTRY_VERIFY(popup->isVisible());
    QWidget* focus = QApplication::focusWidget();
    // Opening the popup must move the focus into it.
    QVERIFY2(focus && popup->isAncestorOf(focus), qPrintable(focus ? describe(focus) : QStringLiteral("none")));
    // Tab stays inside.
    for (int i = 0; i < 40; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY2(popup->isAncestorOf(QApplication::focusWidget()), qPrintable(describe(QApplication::focusWidget())));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(popup->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!popup->isVisible());
    // The key picker opened from a mapping button gives the focus back there.
    if (what == QLatin1String("keypicker")) {
        auto* keys = qobject_cast<KeyPage*>(window->page(PageId::Keys));
        QCOMPARE(QApplication::focusWidget(), keys->mappingButton(QStringLiteral("RB")));
    } else if (what != QLatin1String("macroeditor")) {
        QCOMPARE(QApplication::focusWidget(), opener);
    }
    closeAll();
}

// Enter takes the dialog's default answer, Esc the cautious one.
void KeyboardTest::enterConfirmsDialogs() {
    // Each case gives the key, the `ConfirmDialog` result it must give, and the `UnsavedDialog`
    // answer it must give.
    const struct {
        int key;
        int confirm;
        int unsaved;
    } cases[] = {
        {Qt::Key_Return, QDialog::Accepted, UnsavedDialog::Save},
        {Qt::Key_Enter, QDialog::Accepted, UnsavedDialog::Save},
        {Qt::Key_Escape, QDialog::Rejected, UnsavedDialog::Cancel},
    };
    for (const auto& c : cases) {
        ConfirmDialog confirm;
        confirm.setMessage(QStringLiteral("?"));
        int confirmResult = -1;
        connect(&confirm, &QDialog::finished, this, [&confirmResult](int r) { confirmResult = r; });
        confirm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&confirm));
        confirm.activateWindow();
        QTRY_VERIFY(QApplication::focusWidget() && confirm.isAncestorOf(QApplication::focusWidget()));
        // The key goes to whichever widget in the dialog holds the focus, as it would for a user.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(c.key));
        QCOMPARE(confirmResult, c.confirm);

        UnsavedDialog question(window.get());
        question.setSections({QStringLiteral("Triggers")});
        int answer = -1;
        connect(&question, &QDialog::finished, this, [&answer](int r) { answer = r; });
        // `open()` shows the question window-modal over the main window.
        question.open();
        QTRY_VERIFY(QApplication::focusWidget() && question.isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(c.key));
        QCOMPARE(answer, c.unsaved);
    }
}

// Enter and Return press a focused button as Space does, outside dialogs
// too (dialogs answer with their default button, above).
void KeyboardTest::enterPressesTheFocusedButton_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("key");
    for (const char* what : {"profiles export", "stick reset", "stick shape", "title settings"}) {
        QTest::addRow("%s, Return", what) << QString::fromLatin1(what) << int(Qt::Key_Return);
        QTest::addRow("%s, Enter", what) << QString::fromLatin1(what) << int(Qt::Key_Enter);
    }
}

void KeyboardTest::enterPressesTheFocusedButton() {
    QFETCH(QString, what);
    QFETCH(int, key);
    QVERIFY(activate());
    window->switchLanguage(0);
    QAbstractButton* button = nullptr;
    if (what == QLatin1String("profiles export")) {
        ProfilePage* profiles = qobject_cast<ProfilePage*>(open(QStringLiteral("profiles")));
        // The directory chooser returns an empty string, as a cancelled choice would, so pressing
        // the button writes no files.
        profiles->chooseExportDir = [](QWidget*) { return QString(); };   // cancelled
        button = profiles->btnExport;
    } else if (what == QLatin1String("title settings")) {
        open(QStringLiteral("profiles"));
        button = window->findChild<QPushButton*>(QStringLiteral("btnSet"));
    } else {
        auto* sticks = qobject_cast<StickPage*>(open(QStringLiteral("tab %1").arg(int(PageId::Sticks))));
        if (what == QLatin1String("stick reset"))
            button = sticks->resetBtn;
        else
            button = sticks->shapeButton(1);
    }
    QVERIFY2(button, qPrintable(what));
    QTRY_VERIFY(button->isVisible());
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    button->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(button));
    // Enter is the keypad key, so it is sent with `KeypadModifier` as a real keypad sends it.
    const Qt::KeyboardModifiers mods = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(button, Qt::Key(key), mods);
    // Exactly one click: the key must neither be lost nor count twice.
    QCOMPARE(clicked.count(), 1);
    closeAll();
    // The pressed button may have started device work, so the test waits for the queue before the
    // next row.
    QVERIFY(settled(*window));
}

// What Tab stops at is something the user sees and acts on: no stop on a
// container, a hidden control or a picture.
void KeyboardTest::everyTabStopShows_data() {
    QTest::addColumn<QString>("what");
    QTest::newRow("profiles") << QStringLiteral("profiles");
    for (int tab = 0; tab < kPageCount; ++tab)
        QTest::addRow("tab %d", tab) << QStringLiteral("tab %1").arg(tab);
}

void KeyboardTest::everyTabStopShows() {
    QFETCH(QString, what);
    QVERIFY(activate());
    window->switchLanguage(0);
    QWidget* root = open(what);
    QVERIFY(root);
    QTRY_VERIFY(root->isVisible());
    const QList<QWidget*> controls = visibleControls(root);
    QVERIFY(!controls.isEmpty());
    QStringList unseen;
    for (QWidget* w : walk(controls.first())) {
        const bool seen = w->isVisible() && !w->visibleRegion().isEmpty();
        // Each stop on the Tab cycle must be visible on screen and be a control or a tab bar.
        if (!seen || !(isControl(w) || qobject_cast<QTabBar*>(w)))
            unseen << describe(w);
    }
    closeAll();
    QVERIFY2(unseen.isEmpty(), qPrintable(QStringLiteral("Tab stops at what does not show as a control:\n  ") +
                                          unseen.join(QStringLiteral("\n  "))));
}

// A save started from the keyboard (the shortcut or the button) covers the
// window while it runs; then the focus is where it was, so the next key
// does not act somewhere else.
void KeyboardTest::focusStaysWhereItWasAfterSaving_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("shortcut");
    QTest::newRow("save button, Ctrl+S") << QStringLiteral("save") << true;
    QTest::newRow("save button, Space") << QStringLiteral("save") << false;
    QTest::newRow("shape choice, Ctrl+S") << QStringLiteral("shape") << true;
}

void KeyboardTest::focusStaysWhereItWasAfterSaving() {
    QFETCH(QString, focus);
    QFETCH(bool, shortcut);
    QVERIFY(activate());
    window->switchLanguage(0);
    auto* sticks = qobject_cast<StickPage*>(open(QStringLiteral("tab %1").arg(int(PageId::Sticks))));
    QVERIFY(sticks);
    QTRY_VERIFY(sticks->saveBtn->isVisible());
    QVERIFY(settled(*window));
    QWidget* target = focus == QLatin1String("save")
                          ? static_cast<QWidget*>(sticks->saveBtn)
                          : sticks->shapeButton(0);
    QVERIFY(target);
    // An edit, so the save has something to write.
    ProfileModel* model = window->services().model;
    StickSettings edited = model->stickSettings(0);
    // Toggles between two values, so the setting always changes: 90 becomes 80, and anything else
    // becomes 90.
    edited.maxOutput = edited.maxOutput == 90 ? 80 : 90;
    model->setStickSettings(0, edited);
    target->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), target);
    // The spy is made before the key is pressed, so the queue going busy cannot be missed.
    QSignalSpy busy(window->services().queue, &DeviceQueue::busyChanged);
    if (shortcut)
        QTest::keyClick(target, Qt::Key_S, Qt::ControlModifier);
    else
        QTest::keyClick(target, Qt::Key_Space);
    // The save ran and is over.
    QTRY_VERIFY_WITH_TIMEOUT(busy.count() >= 2, 10000);
    QVERIFY(settled(*window));
    // The cover must be gone before the focus is checked.
    QTRY_VERIFY(!window->busyCover()->isVisible());
    QWidget* now = QApplication::focusWidget();
    QVERIFY2(now == target, qPrintable(now ? describe(now) : QStringLiteral("no focus")));
}

// The ring stays visible on a control of its own colour: the selected
// profile is cyan like the ring, and its pencil lies inside it.
void KeyboardTest::ringShowsOnTheSelectedProfile_data() {
    QTest::addColumn<bool>("pencil");
    QTest::newRow("profile") << false;
    QTest::newRow("its pencil") << true;
}

void KeyboardTest::ringShowsOnTheSelectedProfile() {
    QFETCH(bool, pencil);
    QVERIFY(activate());
    window->switchLanguage(0);
    ProfilePage* profiles = qobject_cast<ProfilePage*>(open(QStringLiteral("profiles")));
    profiles->selectProfile(0);
    QWidget* target = pencil ? static_cast<QWidget*>(profiles->editButtons[0]) : profiles->cfgButtons[0];
    // The ring shows once a key moved the focus.
    profiles->btnExport->setFocus(Qt::TabFocusReason);
    QTest::keyClick(profiles->btnExport, Qt::Key_Backtab, Qt::ShiftModifier);
    target->setFocus(Qt::TabFocusReason);
    QWidget* ring = window->findChild<QWidget*>(QStringLiteral("focusRing"));
    QVERIFY(ring);
    QTRY_VERIFY(ring->isVisible());
    // Maps the target's rectangle into window coordinates by shifting it by `mapTo(window)` minus
    // `pos()`. The ring must be centred on it.
    QCOMPARE(ring->geometry().center(), target->geometry().translated(target->mapTo(window.get(), QPoint()) - target->pos()).center());
    const QImage shot = window->grab().toImage();
    // Across the ring's left side, on its middle row: the ring's cyan and
    // something dark beside it, whatever lies under the ring.
    const int y = ring->y() + ring->height() / 2;
    bool cyan = false, dark = false;
    // The ring's four leftmost columns must show both the ring's cyan and a dark pixel beside it.
    for (int x = ring->x(); x < ring->x() + 4; ++x) {
        const QColor c = shot.pixelColor(x, y);
        // Cyan means high green and blue with little red. A lightness below 60 counts as dark.
        cyan = cyan || (c.green() > 200 && c.blue() > 200 && c.red() < 80);
        dark = dark || c.lightness() < 60;
    }
    QVERIFY2(cyan && dark, "the ring does not stand out from what lies under it");
    closeAll();
}

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
