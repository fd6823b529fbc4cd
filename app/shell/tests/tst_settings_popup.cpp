// The settings popup inside the real main window, against the virtual
// controller: the close button follows the choice at once and after a
// restart, start with the session writes and removes its entry, the firmware
// switch starts the check, a factory reset refills the open pages, the
// streamer window and the background follow their switches.
#include <QCheckBox>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

#include <virtual_controller.h>

#include "devicequeue.h"
#include "profilemodel.h"
#include "light/lightpage.h"
#include "mainwindow.h"
#include "messagetips.h"
#include "motion/motionpage.h"
#include "other/otherpage.h"
#include "profilefields.h"
#include "profilestore.h"
#include "queue_gate.h"
#include "settings.h"
#include "settings/settingspopup.h"
#include "switchcontrol.h"
#include "vibration/vibrationpage.h"
#include "popup_helpers.h"
#include "virtual_pad_fixture.h"
#include "windowbackground.h"


// The temporary folder and the virtual controller live for the whole run; every test builds its
// own MainWindow against them.
class SettingsPopupTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void closeActionTakesEffectAndSurvivesRestart();
    void autoStartWritesAndRemovesTheEntry();
    void firmwareSwitchStartsTheCheck();
    void factoryResetRefillsTheOpenPages();
    void streamerWindowFollowsItsSwitch();
    void airMouseFollowsBothWays();
    void backgroundCoversTheWindow();
    void coverSource_data();
    void coverSource();

private:
    QTemporaryDir work;
    EmbeddedPad pad;
};

// The environment is redirected before any window exists, so settings and the autostart entry are
// written inside the temporary folder; a failing start reports its reason through why.
void SettingsPopupTest::initTestCase()
{
    QVERIFY(work.isValid());
    // The autostart entry lives below the XDG config folder.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(work.filePath("xdg-config")));
    qputenv("HOME", QFile::encodeName(work.filePath("home")));
    QString why;
    QVERIFY2(startVirtualPad(pad, work, kvpad::factoryState(), 1, &why), qPrintable(why));
}

void SettingsPopupTest::init()
{
    // Removing both files before each test restores the defaults: close minimises, autostart off,
    // no custom background.
    QFile::remove(userIniPath());
    QFile::remove(autoStartFilePath());
}

void SettingsPopupTest::closeActionTakesEffectAndSurvivesRestart()
{
    // quits is shared by both windows, so it reads 1 after the first and 2 after the second
    // quitting close.
    int quits = 0;
    {
        MainWindow w;
        // The quit hook is replaced, so a quitting close only counts and does not end the test
        // process.
        w.quitApplication = [&quits] { ++quits; };
        w.show();
        SettingsPopup* popup = popupOf(w);
        QVERIFY(popup);
        QVERIFY(popup->minimiseButton()->isChecked());
        w.on_btnSet_clicked();
        QVERIFY(popup->isVisible());

        // Choosing quit changes closeQuits and writes CloseAction=1 at once, before any restart.
        clickIndicator(popup->quitButton());
        QVERIFY(w.closeQuits());
        QCOMPARE(userSetting("CloseAction"), QString("1"));
        QTest::mouseClick(w.closeButton(), Qt::LeftButton);
        QCOMPARE(quits, 1);
    }
    {
        // A fresh window reads CloseAction back from the settings file.
        MainWindow w;   // a restart reads the choice back
        w.quitApplication = [&quits] { ++quits; };
        w.show();
        SettingsPopup* popup = popupOf(w);
        QVERIFY(popup->quitButton()->isChecked());
        QVERIFY(w.closeQuits());
        QTest::mouseClick(w.closeButton(), Qt::LeftButton);
        QCOMPARE(quits, 2);

        w.on_btnSet_clicked();
        clickIndicator(popup->minimiseButton());
        QVERIFY(!w.closeQuits());
        QCOMPARE(userSetting("CloseAction"), QString("0"));
        QTest::mouseClick(w.closeButton(), Qt::LeftButton);
        // Still 2: the close button now minimises and no longer quits.
        QCOMPARE(quits, 2);
    }
    // Built without show, this third window only confirms that "0" was persisted.
    MainWindow w;
    QVERIFY(popupOf(w)->minimiseButton()->isChecked());
    QVERIFY(!w.closeQuits());
}

void SettingsPopupTest::autoStartWritesAndRemovesTheEntry()
{
    {
        MainWindow w;
        w.show();
        w.on_btnSet_clicked();
        QCheckBox* box = popupOf(w)->switchBox(SettingsPopup::AutoStart);
        QVERIFY(!box->isChecked());
        QVERIFY(!QFileInfo::exists(autoStartFilePath()));
        // Switching on writes the entry file, which must carry the --minimized argument.
        clickIndicator(box);
        QVERIFY(w.autoStartEnabled());
        QCOMPARE(userSetting("AutoStart"), QString("1"));
        QFile entry(autoStartFilePath());
        QVERIFY(entry.open(QIODevice::ReadOnly));
        QVERIFY(entry.readAll().contains("--minimized"));
    }
    MainWindow w;
    w.show();
    w.on_btnSet_clicked();
    QCheckBox* box = popupOf(w)->switchBox(SettingsPopup::AutoStart);
    QVERIFY(box->isChecked());
    clickIndicator(box);
    // Switching off deletes the entry file again and records AutoStart=0.
    QVERIFY(!QFileInfo::exists(autoStartFilePath()));
    QCOMPARE(userSetting("AutoStart"), QString("0"));
}

void SettingsPopupTest::firmwareSwitchStartsTheCheck()
{
    MainWindow w;
    w.show();
    // The switches of the start-up built no page.
    for (int i = 0; i < kPageCount; ++i)
        QVERIFY(!w.builtPage(PageId(i)));
    auto* other = qobject_cast<OtherPage*>(w.page(PageId::Other));
    QVERIFY(other);
    QStringList shown;
    // The page's message hook records each text and returns false, so no dialog opens.
    other->showMessage = [&shown](const QString& text, bool) {
        shown << text;
        return false;
    };
    w.on_btnSet_clicked();
    QCheckBox* box = popupOf(w)->switchBox(SettingsPopup::Upgrade);
    clickIndicator(box);
    // No service configured: the check says so without asking anyone.
    QTRY_COMPARE(shown, QStringList{QStringLiteral("未配置固件更新服务，无法检查新版本。")});
    clickIndicator(box);   // off: nothing
    // The short wait gives a late message time to appear; switching off must add none.
    QTest::qWait(50);
    QCOMPARE(shown.size(), 1);
}

void SettingsPopupTest::factoryResetRefillsTheOpenPages()
{
    MainWindow w;
    w.show();
    auto* light = qobject_cast<LightPage*>(w.page(PageId::Light));
    auto* vibration = qobject_cast<VibrationPage*>(w.page(PageId::Vibration));
    auto* other = qobject_cast<OtherPage*>(w.page(PageId::Other));
    QVERIFY(light && vibration && other);
    LightBlock block{};
    block.light = {0, 10, 5, 0, 0xFFF624};
    // Writes non-factory light and vibration values into profile 0 through the library calls, so
    // the reset has something to undo.
    QVERIFY(StartSaveProfile(0) && SetLightProperty(block) && EndSaveProfileCmd(0));
    QCOMPARE(SaveMotorShack(0, 0, 4), 0);
    readBackProfile(*w.services().queue, *w.services().model);
    QTRY_VERIFY(!w.services().queue->busy());
    w.setPageState(2);
    QCOMPARE(light->brightness(), 10);
    QCOMPARE(vibration->level(1), 4);

    // Answers true to every question and false to plain notices, which confirms the reset without
    // a dialog.
    other->showMessage = [](const QString&, bool question) { return question; };
    w.tabWidget()->setCurrentWidget(other);
    QTest::mouseClick(other->actionButton(OtherPage::FactoryReset), Qt::LeftButton);
    // The button is off until the controller has answered and the pages show it.
    QTRY_VERIFY_WITH_TIMEOUT(other->actionButton(OtherPage::FactoryReset)->isEnabled(), 30000);
    const kvpad::Profile factory = kvpad::factoryProfile();
    QCOMPARE(light->brightness(), int(factory.light.brightness));
    QCOMPARE(light->color(), colorToHex(int(factory.light.color)));
    QCOMPARE(light->lightSwitch()->isToggled(), factory.light.enabled != 0);
    // Levels are the factory value divided by 25 with integer division, e.g. 100 gives 4.
    QCOMPARE(vibration->level(0), factory.vibration[0] / 25);
    QCOMPARE(vibration->level(1), factory.vibration[1] / 25);
    QVERIFY(w.noticeBox()->isVisible());
    QCOMPARE(w.noticeBox()->noticeText(), QStringLiteral("重置设备成功！"));
}

void SettingsPopupTest::streamerWindowFollowsItsSwitch()
{
    MainWindow w;
    w.show();
    w.on_btnSet_clicked();
    QWidget* streamer = w.streamerWindow();
    QVERIFY(streamer);
    QCheckBox* box = popupOf(w)->switchBox(SettingsPopup::StreamerSwitch);
    clickIndicator(box);
    QVERIFY(streamer->isVisible());
    clickIndicator(box);
    QVERIFY(!streamer->isVisible());
    // Closed by itself: the switch follows.
    clickIndicator(box);
    QVERIFY(streamer->isVisible());
    // Closing the window itself unticks the switch, without a click on it.
    streamer->close();
    QVERIFY(!box->isChecked());
    QVERIFY(!streamer->isVisible());
}

// The air-mouse switch is a motion field of the profile model, saved to the
// controller at once; the switch follows the model, whoever changed it, and
// its echo saves nothing. No page is built for it.
void SettingsPopupTest::airMouseFollowsBothWays()
{
    MainWindow w;
    w.show();
    ProfileModel& model = *w.services().model;
    // Profile 2 is opened and read back first, so the switch starts from the factory motion
    // values.
    QVERIFY(model.open(2));   // the factory's: mapping off, the D-pad
    readBackProfile(*w.services().queue, model);
    QVERIFY(drainQueue(*w.services().queue));
    w.on_btnSet_clicked();
    QCheckBox* box = popupOf(w)->switchBox(SettingsPopup::FlyMouse);
    QVERIFY(!box->isChecked());

    clickIndicator(box);
    QVERIFY(drainQueue(*w.services().queue));
    QCOMPARE(model.field(fields::motion.enableMapping), 1);
    QCOMPARE(model.field(fields::motion.mappingMode), kMotionMapsMouse);
    // The switch's save goes straight to the controller, so the motion section is not left marked
    // as edited.
    QVERIFY(!model.edited(ProfileModel::Section::Motion));
    kvpad::Motion held = pad.controller()->snapshot().profiles[2].motion;
    QCOMPARE(int(held.enableMapping), 1);
    QCOMPARE(int(held.mappingMode), kMotionMapsMouse);
    QVERIFY(!w.builtPage(PageId::Motion));

    // The model maps the left stick (an edit on the motion page): the switch
    // goes off, and nothing is sent for it.
    const uint64_t answered = pad.controller()->answeredReports();
    ProfileProperties record = model.profileProps();
    record.values[fields::motion.mappingMode] = 1;
    model.setFields(ProfileModel::Section::Motion, record);
    QVERIFY(!box->isChecked());
    QVERIFY(drainQueue(*w.services().queue));
    QCOMPARE(pad.controller()->answeredReports(), answered);
    QVERIFY(model.edited(ProfileModel::Section::Motion));

    // Built now, the motion page shows the model; the switch on again maps
    // the mouse there too.
    auto* motion = qobject_cast<MotionPage*>(w.page(PageId::Motion));
    QVERIFY(motion->mappingButton(MotionPage::LeftStick)->isChecked());
    clickIndicator(box);
    QVERIFY(drainQueue(*w.services().queue));
    QVERIFY(motion->mappingButton(MotionPage::Mouse)->isChecked());
    QVERIFY(motion->mappingSwitch()->isToggled());
    held = pad.controller()->snapshot().profiles[2].motion;
    QCOMPARE(int(held.mappingMode), kMotionMapsMouse);
    QVERIFY(!model.edited(ProfileModel::Section::Motion));
}

void SettingsPopupTest::backgroundCoversTheWindow()
{
    const QString picture = work.filePath("wall.png");
    // A reddish picture, so the later check only has to compare red against blue.
    QImage image(320, 100, QImage::Format_RGB32);
    image.fill(QColor("#884422"));
    QVERIFY(image.save(picture));
    {
        MainWindow w;
        w.show();
        auto* background = w.centralWidget()->findChild<WindowBackground*>();
        QVERIFY(background);
        QVERIFY(background->picture().isEmpty());
        QVERIFY(w.centralWidget()->styleSheet().isEmpty());
        SettingsPopup* popup = popupOf(w);
        // The picture chooser is replaced to return the file without opening a dialog.
        popup->choosePicture = [&picture](QWidget*) { return picture; };
        w.on_btnSet_clicked();
        clickIndicator(popup->customBackgroundButton());
        QCOMPARE(background->picture(), picture);
        QVERIFY(!w.centralWidget()->styleSheet().isEmpty());
        // The picture shows through the tab pages (whose own colour is bluish).
        w.setPageState(2);
        popup->hide();
        const QImage shot = w.grab().toImage();
        // The pixel at (700, 700) of the window grab must lean red, showing the picture rather
        // than the page's bluish colour; this needs a window larger than 700 pixels each way.
        const QColor seen = shot.pixelColor(700, 700);
        QVERIFY2(seen.red() > seen.blue(), qPrintable(seen.name()));
    }
    {
        MainWindow w;   // chosen at the last run
        auto* background = w.centralWidget()->findChild<WindowBackground*>();
        QCOMPARE(background->picture(), picture);
        w.show();
        w.on_btnSet_clicked();
        clickIndicator(popupOf(w)->defaultBackgroundButton());
        QVERIFY(background->picture().isEmpty());
        QVERIFY(w.centralWidget()->styleSheet().isEmpty());
    }
    MainWindow w;
    QVERIFY(w.centralWidget()->findChild<WindowBackground*>()->picture().isEmpty());
}

void SettingsPopupTest::coverSource_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QRect>("source");
    // A picture wider than the window keeps its full height and is cropped to the centre: (2800 -
    // 1400) / 2 = 700.
    QTest::newRow("wider picture") << QSize(2800, 800) << QSize(1400, 800) << QRect(700, 0, 1400, 800);
    // A taller picture keeps its full width and is cropped vertically: (1600 - 800) / 2 = 400.
    QTest::newRow("taller picture") << QSize(1400, 1600) << QSize(1400, 800) << QRect(0, 400, 1400, 800);
    // Same aspect ratio: the whole picture is used, whatever its size.
    QTest::newRow("same shape, small") << QSize(700, 400) << QSize(1400, 800) << QRect(0, 0, 700, 400);
    // An empty picture gives an empty source rectangle.
    QTest::newRow("empty picture") << QSize() << QSize(1400, 800) << QRect();
}

void SettingsPopupTest::coverSource()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, window);
    QFETCH(QRect, source);
    // coverSource is static, so it is tested without a window.
    QCOMPARE(WindowBackground::coverSource(picture, window), source);
}

QTEST_MAIN(SettingsPopupTest)
#include "tst_settings_popup.moc"
