// Renders every layer and tab of the main window, in each language, to PNG
// files (offscreen), so the look can be checked without a desktop. The
// window runs against the virtual controller in this process, as with
// --virtual, so the profile page shows a marked profile and one profile is
// opened through the page.
//
// usage: kp-screenshots <output folder> [language indexes, default all]
// Without indexes the pages beyond the first tab are rendered in Chinese and
// English only; languages named on the command line get every picture.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTest>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>
#include <karvonitepad.h>

#include "keycombinationhelp.h"
#include "confirmdialog.h"
#include "embeddedpad.h"
#include "devicediagnosis.h"
#include "profilepage.h"
#include "connectionguide.h"
#include "keys/keypage.h"
#include "keypickers/keypicker.h"
#include "keypickers/stickdirectionpicker.h"
#include "light/lightpage.h"
#include "macros/macroeditor.h"
#include "macros/macropage.h"
#include "mainwindow.h"
#include "device.h"
#include "messagetips.h"
#include "other/otherpage.h"
#include "paths.h"
#include "settings/settingspopup.h"
#include "streamer/streamerwindow.h"
#include "livetest/testpage.h"
#include "calibrationhint/hintwindow.h"
#include "levelbar.h"
#include "motion/motionpage.h"
#include "profilemodel.h"
#include "unsavedprompt.h"
#include "rangeslider.h"
#include "analog/valueslider.h"
#include "profilefields.h"
#include "profilestore.h"
#include "queue_gate.h"
#include "sticks/stickpage.h"
#include "diagnosis_cases.h"
#include "language.h"
#include "pathtext.h"
#include "trayicon.h"
#include "triggers/triggerpage.h"


// The guide's cases: a controller the user may not open (rule missing, rule
// installed but udev stopped), one another program holds, one being opened.
static std::vector<std::pair<const char*, DeviceDiagnosis>> guideCases() {
    DeviceDiagnosis denied = diagnosisOf(KP_DIAG_NOT_OPENABLE, EACCES, {controllerNode(KP_IFACE_FAILED, EACCES)});
    DeviceDiagnosis notApplied = denied;
    notApplied.rulePath = QStringLiteral("/usr/lib/udev/rules.d/70-karvonite.rules");
    notApplied.udevRunning = false;
    DeviceDiagnosis busy = denied;
    busy.error = busy.nodes[0].error = EBUSY;
    busy.nodes[0].mode = 0660;
    busy.nodes[0].group = QStringLiteral("plugdev");
    DeviceDiagnosis openable;
    openable.verdict = KP_DIAG_OPENABLE;
    return {{"denied", denied}, {"denied-noudev", notApplied}, {"busy", busy}, {"openable", openable}};
}

// A picture counts when it is the view at its own size and shows something:
// a view that was never laid out or painted comes out empty or one flat
// colour.
static QString pictureFault(QWidget* w, const QPixmap& shot) {
    if (shot.isNull() || w->width() <= 0 || w->height() <= 0)
        return QStringLiteral("nothing drawn");
    const QSize drawn = shot.size() / shot.devicePixelRatio();
    if (drawn != w->size())
        return QStringLiteral("%1x%2 drawn for a %3x%4 view")
            .arg(drawn.width()).arg(drawn.height()).arg(w->width()).arg(w->height());
    const QImage image = shot.toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < image.height() && colours.size() < 8; y += 3)
        for (int x = 0; x < image.width() && colours.size() < 8; x += 3)
            colours.insert(image.pixel(x, y));
    if (colours.size() < 8)
        return QStringLiteral("only %1 colours: blank").arg(colours.size());
    return {};
}

static bool save(QWidget* w, const QString& file) {
    const QPixmap shot = w->grab();
    const QString fault = pictureFault(w, shot);
    const bool ok = fault.isEmpty() && shot.save(file);
    std::printf("%s %s%s\n", ok ? "wrote" : "FAILED", qPrintable(file),
                fault.isEmpty() ? "" : qPrintable(QStringLiteral(" (") + fault + QLatin1Char(')')));
    return ok;
}

// The key page's picker on each tab, the stick-direction picker and the
// streamer window with some buttons pressed and a stick moved.
static bool saveKeyWindows(MainWindow& w, const QString& out, const QString& code) {
    bool ok = true;
    w.tabWidget()->setCurrentIndex(int(PageId::Keys));
    auto* keys = qobject_cast<KeyPage*>(w.page(PageId::Keys));
    if (keys) {
        keys->setButtonMapping(QStringLiteral("KQ"), QStringLiteral("LB"));
        keys->setButtonMapping(QStringLiteral("mouseLft"), QStringLiteral("M1"));
        keys->setButtonMapping(QStringLiteral("addVoice"), QStringLiteral("M2"));
        // A key with words on it: in the language's words ("Entf", "Suppr").
        keys->setButtonMapping(QStringLiteral("Del"), QStringLiteral("LT"));
        ok &= save(&w, QString("%1/%2-keys-mapped.png").arg(out, code));
        QTest::mouseClick(keys->mappingButton(QStringLiteral("RB")), Qt::LeftButton);
        for (int t = 0; t < keys->picker()->tabs()->count(); ++t) {
            keys->picker()->tabs()->setCurrentIndex(t);
            ok &= save(&w, QString("%1/%2-keypicker%3.png").arg(out, code).arg(t));
        }
        keys->picker()->hide();
    }
    if (StickDirectionPicker* picker = w.stickKeyPicker()) {
        picker->show();
        ok &= save(&w, QString("%1/%2-stickpicker.png").arg(out, code));
        picker->hide();
    }
    if (auto* streamer = qobject_cast<StreamerWindow*>(w.streamerWindow())) {
        streamer->show();
        streamer->refreshButtonStatus(0x1 | 0x2000 | 0x100 | 0x800000);
        streamer->showStick(1, 200, 70);
        streamer->showStick(0, 128, 128);
        ok &= save(streamer, QString("%1/%2-streamer.png").arg(out, code));
        streamer->hide();
    }
    return ok;
}

// The test page with buttons pressed, a stick moved and both triggers
// pulled, then each calibration hint over it.
static bool saveTestWindows(MainWindow& w, EmbeddedPad& pad, const QString& out, const QString& code) {
    bool ok = true;
    w.tabWidget()->setCurrentIndex(int(PageId::Test));
    auto* test = qobject_cast<TestPage*>(w.page(PageId::Test));
    if (!test)
        return ok;
    // Through the controller: its live reports would overwrite anything else.
    for (const char* line : {"press A Y LB UP HOME", "stick L 60 200", "trigger L 180", "trigger R 60"})
        ok &= pad.command(QLatin1String(line));
    ok &= QTest::qWaitFor([test] { return test->rightTriggerBar->value() == 60 && test->leftTriggerBar->value() == 180; }, 10000);
    ok &= save(&w, QString("%1/%2-test-live.png").arg(out, code));
    HintWindow* hint = w.hintWindow();
    for (int mode : {1, 2}) {
        if (mode == 1)
            test->motionCalibrationClicked();
        else
            test->rockClicked();
        // Shown once the controller has confirmed the start.
        ok &= hint && QTest::qWaitFor([hint] { return hint->isVisible(); }, 10000);
        if (hint)
            hint->animationLabel->setStep(8);
        ok &= save(&w, QString("%1/%2-test-calibration%3.png").arg(out, code).arg(mode));
        if (hint)
            hint->hide();
        ok &= QTest::qWaitFor([test] { return test->getCalibrating() == 0; }, 10000);
    }
    for (const char* line : {"release", "stick L 128 128", "trigger L 0", "trigger R 0"})
        ok &= pad.command(QLatin1String(line));
    ok &= QTest::qWaitFor([test] { return test->rightTriggerBar->value() == 0 && test->leftTriggerBar->value() == 0; }, 10000);
    return ok;
}

// The macro editor mid-recording (keys pressed on the controller), then the
// macro page with the macros that were saved.
static bool saveMacroWindows(MainWindow& w, EmbeddedPad& pad, const QString& out, const QString& code) {
    bool ok = true;
    w.tabWidget()->setCurrentIndex(int(PageId::Macros));
    auto* page = qobject_cast<MacroPage*>(w.page(PageId::Macros));
    if (!page)
        return ok;
    MacroEditor* editor = page->editor();
    struct Take {
        int card;
        std::vector<const char*> lines;
    };
    const Take takes[] = {
        {0, {"press X", "release", "press X Y", "release", "press RB"}},
        {2, {"press A", "release", "press A B", "release", "stick L 20 128", "stick L 128 128", "press UP LB",
             "release", "press RT"}},
    };
    // The edit buttons wait for each read of the stored macros.
    auto cardsRead = [page] { return QTest::qWaitFor([page] { return page->editButton(0)->isEnabled(); }, 10000); };
    for (const Take& take : takes) {
        ok &= cardsRead();
        page->editButton(take.card)->click();
        editor->recordButton()->click();
        for (const char* line : take.lines) {
            ok &= pad.command(QLatin1String(line));
            QTest::qWait(120);
        }
        if (take.card == 2)
            ok &= save(&w, QString("%1/%2-macro-recording.png").arg(out, code));
        ok &= pad.command(QStringLiteral("release"));
        QTest::qWait(150);
        editor->saveButton()->click();
        ok &= QTest::qWaitFor([editor] { return editor->saveButton()->isEnabled(); }, 20000);
        QTest::qWait(200);
        if (take.card == 2)
            ok &= save(&w, QString("%1/%2-macro-editor.png").arg(out, code));
        editor->backButton()->click();
    }
    ok &= cardsRead();
    ok &= save(&w, QString("%1/%2-macro-page.png").arg(out, code));
    return ok;
}

// The lighting page with a swatch chosen, the settings popup, a background
// picture, and every message of the firmware check and the factory reset.
static bool saveLightAndSettingsWindows(MainWindow& w, const QString& out, const QString& code) {
    bool ok = true;
    w.tabWidget()->setCurrentIndex(int(PageId::Light));
    if (auto* light = qobject_cast<LightPage*>(w.page(PageId::Light))) {
        light->swatch(2)->click();
        QTest::qWait(300);   // the switch's thumb slides
        ok &= save(&w, QString("%1/%2-light-orange.png").arg(out, code));
    }
    auto* popup = qobject_cast<SettingsPopup*>(w.settingsPopup());
    if (popup) {
        w.on_btnSet_clicked();
        // The firmware versions are asked for after the show.
        QCoreApplication::processEvents();
        ok &= drainQueue(*w.services().queue);
        ok &= save(&w, QString("%1/%2-settings.png").arg(out, code));
        // A picture of our own as the background: a dusk gradient.
        QTemporaryDir dir;
        const QString picture = dir.filePath(QStringLiteral("dusk.png"));
        QImage image(1600, 1000, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient dusk(0, 0, 1600, 1000);
        dusk.setColorAt(0, QColor("#3B1F5C"));
        dusk.setColorAt(0.6, QColor("#C0504D"));
        dusk.setColorAt(1, QColor("#F2A65A"));
        painter.fillRect(image.rect(), dusk);
        painter.end();
        image.save(picture);
        popup->choosePicture = [picture](QWidget*) { return picture; };
        popup->customBackgroundButton()->click();
        popup->hide();
        ok &= save(&w, QString("%1/%2-background.png").arg(out, code));
        w.tabWidget()->setCurrentIndex(int(PageId::Vibration));
        ok &= save(&w, QString("%1/%2-background-vibration.png").arg(out, code));
        popup->defaultBackgroundButton()->click();
        popup->hide();
    }
    auto* other = qobject_cast<OtherPage*>(w.page(PageId::Other));
    if (other) {
        w.tabWidget()->setCurrentIndex(int(PageId::Other));
        const struct {
            const char* name;
            QString text;
            bool question;
        } messages[] = {
            {"update", OtherPage::tr("当前固件版本不是最新版本，是否需要升级？"), true},
            {"latest", OtherPage::tr("当前固件版本已是最新版本！"), false},
            {"badinfo", OtherPage::tr("获取版本信息失败！"), false},
            {"server", OtherPage::tr("服务器通讯异常！"), false},
            {"notconfigured", OtherPage::tr("未配置固件更新服务，无法检查新版本。"), false},
            {"toolarge", OtherPage::tr("升级程序超出大小限制，已停止下载。"), false},
            {"checksum", OtherPage::tr("升级程序校验失败，已删除。"), false},
            {"writefailed", OtherPage::tr("无法将升级程序保存到下载文件夹。"), false},
            {"saved", OtherPage::tr("升级程序已保存到 %1。它只能在 Windows 上运行。是否打开所在文件夹？")
                          .arg(unbreakablePath(QStringLiteral("/home/user/Downloads/upgrade.exe"))), true},
            {"reset", OtherPage::tr("恢复出厂设置将清除控制器上四个配置的全部设置，是否继续？"), true},
        };
        for (const auto& m : messages) {
            QDialog* dialog = other->prepareDialog(m.text, m.question);
            dialog->show();
            ok &= save(dialog, QString("%1/%2-firmware-%3.png").arg(out, code, QLatin1String(m.name)));
            dialog->hide();
        }
        // Auto power-off "never": no unit, the label ends in a colon.
        other->sleepBox()->setCurrentIndex(other->sleepBox()->count() - 1);
        ok &= save(&w, QString("%1/%2-other-never.png").arg(out, code));
        other->sleepBox()->setCurrentIndex(0);
        w.showNotice(OtherPage::tr("重置设备成功！"));
        ok &= save(&w, QString("%1/%2-reset-done.png").arg(out, code));
        w.noticeBox()->hide();
    }
    return ok;
}

// The stick, trigger and motion pages with a profile of other than factory
// values (filled as an import fills it) and live input.
// The tray icon's menu and its tooltip beside the picture, as a desktop that
// leaves the drawing to the program shows them.
static bool saveTrayWindows(MainWindow& w, const QString& out, const QString& code) {
    TrayIcon* tray = w.trayIcon();
    QMenu* menu = tray->menu();
    menu->popup(QPoint(0, 0));
    QCoreApplication::processEvents();
    // Hovered, so the picture shows a marked item too.
    menu->setActiveAction(tray->openAction());
    bool ok = save(menu, QString("%1/%2-tray-menu.png").arg(out, code));
    menu->hide();

    QWidget sheet;
    sheet.setObjectName(QStringLiteral("pageArea"));   // the window's background
    sheet.setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QHBoxLayout(&sheet);
    for (bool connected : {true, false}) {
        tray->setConnected(connected);
        auto* picture = new QLabel(&sheet);
        picture->setPixmap(tray->systemIcon()->icon().pixmap(32, 32));
        auto* tip = new QLabel(tray->systemIcon()->toolTip(), &sheet);
        tip->setObjectName(QStringLiteral("trayTip"));
        tip->setStyleSheet(QStringLiteral("#trayTip { background-color: #1A2027; border: 1px solid #2C353F;"
                                          " padding: 6px 8px; }"));
        layout->addWidget(picture, 0, Qt::AlignTop);
        layout->addWidget(tip, 0, Qt::AlignTop);
    }
    tray->setConnected(true);
    sheet.resize(sheet.sizeHint());
    ok &= save(&sheet, QString("%1/%2-tray-tooltip.png").arg(out, code));
    return ok;
}

static bool saveAnalogWindows(MainWindow& w, const QString& out, const QString& code) {
    bool ok = true;
    ProfileModel& model = *w.services().model;
    ProfileRead before;
    before.props = model.profileProps();
    before.turbo = model.turboTable();
    before.turboRead = true;
    before.complete = true;   // a read-back as the pages take it
    ProfileRead shown = before;
    auto& v = shown.props.values;
    const struct {
        const char* path;
        int value;
    } values[] = {
        {"stick.left.stickX.deadZone", 12},        {"stick.left.stickX.sensitivity", 90},
        {"stick.left.stickX.x0", 20},              {"stick.left.stickX.x1", 75},
        {"stick.left.stickX.reverseX", 1},         {"stick.left.stickY.y0", 35},
        {"stick.left.stickY.y1", 85},              {"stick.left.other.shapeDeadZone", 2},
        {"stick.left.other.outputMaxValue", 80},   {"stick.left.other.curveApplication", 1},
        {"stick.left.other.curveApplicationKey", 169}, {"stick.left.other.lineCorrection", 1},
        {"stick.right.stickX.deadZone", 5},        {"stick.right.stickX.sensitivity", 95},
        {"stick.right.stickX.x0", 66},             {"stick.right.stickX.x1", 80},
        {"stick.right.stickY.y0", 20},             {"stick.right.stickY.y1", 33},
        {"stick.right.other.shapeDeadZone", 1},    {"stick.right.other.outputMaxValue", 100},
        {"trigger.left.startValue", 8},            {"trigger.left.stopValue", 92},
        {"trigger.left.x0", 20},                   {"trigger.left.y0", 66},
        {"trigger.left.x1", 33},                   {"trigger.left.y1", 80},
        {"trigger.left.enableMacro", 1},           {"trigger.left.macroThreshold", 180},
        {"trigger.right.startValue", 0},           {"trigger.right.stopValue", 100},
        {"trigger.right.x0", 33},                  {"trigger.right.y0", 34},
        {"trigger.right.x1", 66},                  {"trigger.right.y1", 67},
        {"trigger.right.macroThreshold", 60},      {"motionSensing.enabled", 1},
        {"motionSensing.enableMapping", 1},        {"motionSensing.triggerMode", 2},
        {"motionSensing.triggerKey", 160},         {"motionSensing.deadZone", 12},
        {"motionSensing.sensitivity", 650},        {"motionSensing.mappingMode", 1},
    };
    for (const auto& f : values) {
        const ProfileField* field = profileFieldByPath(QLatin1String(f.path));
        ok &= field != nullptr;
        if (field)
            v[field->index] = f.value;
    }
    ok &= model.applyRead(shown);

    auto* sticks = qobject_cast<StickPage*>(w.page(PageId::Sticks));
    auto* triggers = qobject_cast<TriggerPage*>(w.page(PageId::Triggers));
    auto* motion = qobject_cast<MotionPage*>(w.page(PageId::Motion));
    // Live values handed to the pages as the live dispatch hands them.
    if (sticks) {
        w.tabWidget()->setCurrentIndex(int(PageId::Sticks));
        // The switches slide to their values, and the controller stops the
        // live reports the test page asked for (they would move the view).
        QTest::qWait(300);
        sticks->onStickValueChanged(0, 200, 70);
        ok &= save(&w, QString("%1/%2-sticks-left.png").arg(out, code));
        sticks->rightButton()->click();
        sticks->onStickValueChanged(1, 90, 170);
        QTest::qWait(300);
        ok &= save(&w, QString("%1/%2-sticks-right.png").arg(out, code));
        sticks->leftButton()->click();
    }
    if (triggers) {
        w.tabWidget()->setCurrentIndex(int(PageId::Triggers));
        triggers->SetTriggerDatBackFunc(0, 180);
        triggers->SetTriggerDatBackFunc(1, 60);
        ok &= save(&w, QString("%1/%2-triggers.png").arg(out, code));
        triggers->SetTriggerDatBackFunc(0, 0);
        triggers->SetTriggerDatBackFunc(1, 0);
    }
    if (motion) {
        w.tabWidget()->setCurrentIndex(int(PageId::Motion));
        motion->onStickValueChanged(0, 200, 70);
        QTest::qWait(300);
        ok &= save(&w, QString("%1/%2-motion-stick.png").arg(out, code));
        motion->mappingButton(MotionPage::DPad)->click();
        motion->TenKey(QStringLiteral("RGT"), true);
        ok &= save(&w, QString("%1/%2-motion-dpad.png").arg(out, code));
    }
    ok &= model.applyRead(before);
    // The stick page shows its records when shown: let its switches slide
    // back now, not in the next language's tab pictures.
    w.tabWidget()->setCurrentIndex(int(PageId::Sticks));
    QTest::qWait(300);
    return ok;
}

// An edit not yet saved: the mark on its tab and save button, and the
// question when the user goes back.
static bool saveUnsavedWindows(MainWindow& w, const QString& out, const QString& code) {
    bool ok = true;
    auto* triggers = qobject_cast<TriggerPage*>(w.page(PageId::Triggers));
    auto* sticks = qobject_cast<StickPage*>(w.page(PageId::Sticks));
    if (!triggers || !sticks)
        return false;
    w.tabWidget()->setCurrentIndex(int(PageId::Triggers));
    RangeSlider* range = triggers->rangeSlider(TriggerPage::kLeft);
    range->setLowerValue(range->lowerValue() == 30 ? 31 : 30);
    // One page is asked about in its own wording; the user stays.
    triggers->returnBtn->click();
    if (auto* one = w.findChild<UnsavedDialog*>()) {
        QCoreApplication::processEvents();
        ok &= save(one, QString("%1/%2-unsaved-question-one.png").arg(out, code));
        one->btnCancel->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } else {
        ok = false;
    }
    sticks->maxOutputSlider()->setValue(sticks->maxOutputSlider()->value() == 80 ? 81 : 80);
    ok &= save(&w, QString("%1/%2-unsaved.png").arg(out, code));
    triggers->returnBtn->click();
    auto* dialog = w.findChild<UnsavedDialog*>();

    ok &= dialog != nullptr;
    if (dialog) {
        QCoreApplication::processEvents();
        ok &= save(dialog, QString("%1/%2-unsaved-question.png").arg(out, code));
        dialog->btnDiscard->click();
    }
    ok &= w.pageState() == 1;
    w.setPageState(2);
    return ok;
}

// The ring around the control the keyboard reached: a mapping button, a
// range slider's handles, a check box of the settings popup, a key in the
// picker.
static bool saveFocusWindows(MainWindow& w, const QString& out, const QString& code) {
    bool ok = true;
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    // A Tab first: the ring shows for the keyboard, not after clicks.
    auto reach = [&w](QWidget* target) {
        QTest::keyClick(&w, Qt::Key_Tab);
        target->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    };
    w.tabWidget()->setCurrentIndex(int(PageId::Keys));
    if (auto* keys = qobject_cast<KeyPage*>(w.page(PageId::Keys))) {
        reach(keys->mappingButton(QStringLiteral("A")));
        ok &= save(&w, QString("%1/%2-focus-keys.png").arg(out, code));
        keys->mappingButton(QStringLiteral("A"))->click();
        QCoreApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ok &= save(&w, QString("%1/%2-focus-keypicker.png").arg(out, code));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
    w.tabWidget()->setCurrentIndex(int(PageId::Triggers));
    if (auto* triggers = qobject_cast<TriggerPage*>(w.page(PageId::Triggers))) {
        reach(triggers->rangeSlider(TriggerPage::kLeft));
        ok &= save(&w, QString("%1/%2-focus-triggers.png").arg(out, code));
    }
    if (auto* popup = qobject_cast<SettingsPopup*>(w.settingsPopup())) {
        w.on_btnSet_clicked();
        ok &= drainQueue(*w.services().queue);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ok &= save(&w, QString("%1/%2-focus-settings.png").arg(out, code));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        ok &= popup->isHidden();
    }
    // Back to the mouse: no ring in the pictures after these.
    QTest::mouseClick(w.tabWidget()->tabBar(), Qt::LeftButton, Qt::NoModifier,
                      w.tabWidget()->tabBar()->tabRect(int(PageId::Test)).center());
    return ok;
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: kp-screenshots <output folder> [languages]\n");
        return 2;
    }
    QTemporaryDir writable;
    paths::overrideRoots(writable.path(), QString());
    QDir::setCurrent(paths::resourceDir());
    const QString out = args.at(1);
    QDir().mkpath(out);
    QList<int> languages;
    for (int i = 2; i < args.size(); ++i)
        languages << args.at(i).toInt();
    const bool named = !languages.isEmpty();
    if (!named)
        languages = {0, 1, 2, 3, 4, 5};

    // Before the library opens: it looks for the bus at its first start only.
    EmbeddedPad pad;
    pad.startProfile = 2;
    QString error;
    if (!pad.start(QString(), &error)) {
        std::fprintf(stderr, "virtual controller: %s\n", qPrintable(error));
        return 1;
    }
    if (!Device::openLibrary()) {
        std::fprintf(stderr, "no controller on the virtual bus\n");
        return 1;
    }

    // Something to list in the file dialogs.
    QTemporaryDir files;
    const QString pictures = files.path();
    for (const char* name : {"export_261201_101500.json", "export_261212_184233.json"}) {
        QFile f(QDir(pictures).filePath(QLatin1String(name)));
        f.open(QIODevice::WriteOnly);
        f.write("{}");
    }
    QDir(pictures).mkdir(QStringLiteral("profiles"));

    MainWindow w;
    w.show();
    bool ok = true;
    for (int lang : languages) {
        w.languageBox()->setCurrentIndex(lang);
        w.switchLanguage(lang);
        const QString code = QLatin1String(kLanguageCodes[lang]);
        const bool full = named || lang <= 1;
        w.setPageState(0);
        ok &= save(&w, QString("%1/%2-guide.png").arg(out, code));
        if (full) {
            for (const auto& [name, diagnosis] : guideCases()) {
                w.guideLayer()->showDiagnosis(diagnosis);
                ok &= save(&w, QString("%1/%2-guide-%3.png").arg(out, code, QLatin1String(name)));
            }
            w.guideLayer()->showDiagnosis(DeviceDiagnosis{});
        }
        w.setPageState(1);
        ok &= drainQueue(*w.services().queue);   // the controller's active profile is marked
        ok &= save(&w, QString("%1/%2-profiles.png").arg(out, code));
        // The marked profile opened through the page: read back, tab pages.
        // The pictures of the language before leave edits behind: forgotten,
        // so opening asks nothing.
        w.services().model->discard();
        w.profileLayer()->btnEditCfg->click();
        ok &= drainQueue(*w.services().queue);
        ok &= w.pageState() == 2;
        ok &= save(&w, QString("%1/%2-opened.png").arg(out, code));
        if (full) {
            // Switched on the controller while profile 2 is edited: the
            // title bar names both.
            ok &= pad.command(QStringLiteral("profile 4"));
            ok &= QTest::qWaitFor([&w] { return w.profileLayer()->controllerProfile() == 4; }, 10000);
            ok &= save(&w, QString("%1/%2-opened-elsewhere.png").arg(out, code));
            ok &= pad.command(QStringLiteral("profile 2"));
            ok &= QTest::qWaitFor([&w] { return w.profileLayer()->controllerProfile() == 2; }, 10000);
        }
        QTest::qWait(300);   // switches on the pages finish sliding to what was read
        w.setPageState(2);
        const bool allTabs = full;
        for (int t = 0; t < (allTabs ? w.tabWidget()->count() : 1); ++t) {
            w.tabWidget()->setCurrentIndex(t);
            ok &= save(&w, QString("%1/%2-tab%3.png").arg(out, code).arg(t));
        }
        {
            QueueGate saving(*w.services().queue, DeviceQueue::Kind::Save);
            ok &= save(&w, QString("%1/%2-saving.png").arg(out, code));
        }
        QTest::qWaitFor([&w] { return !w.busyCover()->isVisible(); }, 30000);
        w.saveNotConfirmed();
        ok &= save(&w, QString("%1/%2-notconfirmed.png").arg(out, code));
        w.noticeBox()->hide();
        if (full) {
            // Both file dialogs of the profile page, as the user sees them.
            for (const char* kind : {"export", "import"}) {
                std::unique_ptr<QFileDialog> dialog(kind[0] == 'e' ? ProfilePage::makeExportDialog(&w)
                                                                   : ProfilePage::makeImportDialog(&w));
                dialog->setDirectory(QDir(pictures));
                dialog->show();
                QCoreApplication::processEvents();
                QTest::qWait(300);   // the file list fills in the background
                ok &= save(dialog.get(), QString("%1/%2-dialog-%3.png").arg(out, code, QLatin1String(kind)));
            }
        }
        if (full)
            ok &= saveTestWindows(w, pad, out, code);
        if (full)
            ok &= saveAnalogWindows(w, out, code);
        if (full)
            ok &= saveUnsavedWindows(w, out, code);
        if (full)
            ok &= saveKeyWindows(w, out, code);
        if (full)
            ok &= saveMacroWindows(w, pad, out, code);
        if (full) {
            ok &= saveLightAndSettingsWindows(w, out, code);
            ok &= saveTrayWindows(w, out, code);
            ok &= saveFocusWindows(w, out, code);
        }
        w.keyCombHelp()->move((w.width() - w.keyCombHelp()->width()) / 2,
                              (w.height() - w.keyCombHelp()->height()) / 2);
        w.keyCombHelp()->show();
        ok &= save(&w, QString("%1/%2-keycomb.png").arg(out, code));
        w.keyCombHelp()->hide();
        ConfirmDialog dlg;
        dlg.setFont(w.getWindowFont());
        dlg.setTitle(QStringLiteral("KARVONITE"));
        dlg.setMessage(QStringLiteral("Lorem ipsum"));
        dlg.show();
        ok &= save(&dlg, QString("%1/%2-confirm.png").arg(out, code));
    }
    return ok ? 0 : 1;
}
