// The tray icon in the real main window against the virtual controller, with
// the desktop's tray reported there and not: what the close button and a
// start with --minimized do, the menu's actions, the tooltip and picture
// following the controller, and the setting that turns the icon off.
#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QtTest>

#include <virtual_controller.h>

#include "mainwindow.h"
#include "messagetips.h"
#include "settings.h"
#include "settings/settingspopup.h"
#include "trayicon.h"
#include "profilemodel.h"
#include "unsavedprompt.h"
#include "popup_helpers.h"
#include "virtual_pad_fixture.h"

namespace {

QImage imageOf(const QIcon& icon)
{
    return icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

bool showsPicture(const TrayIcon& tray, bool connected)
{
    return imageOf(tray.systemIcon()->icon()) == imageOf(TrayIcon::picture(connected));
}

enum class Outcome { Quit, Tray, TaskBar };

} // namespace

Q_DECLARE_METATYPE(Outcome)

class TrayTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void picturesDiffer();
    void closeButton_data();
    void closeButton();
    void startMinimized_data();
    void startMinimized();
    void menuOpensTheWindow();
    void menuSwitchesTheStreamerWindow();
    void menuQuits();
    void menuQuitShowsTheUnsavedQuestion();
    void menuFollowsTheLanguage();
    void tooltipAndPictureFollowTheController();
    void settingTurnsTheIconOff();

private:
    void command(const QString& line);

    QTemporaryDir work;
    EmbeddedPad pad;
    bool trayThere = true;   // what the desktop answers, per test
    int quits = 0;
    std::unique_ptr<MainWindow> makeWindow();
};

void TrayTest::command(const QString& line)
{
    QString why;
    QVERIFY2(pad.command(line, &why), qPrintable(line + QStringLiteral(": ") + why));
}

std::unique_ptr<MainWindow> TrayTest::makeWindow()
{
    auto w = std::make_unique<MainWindow>(nullptr, [this] { return trayThere; });
    w->quitApplication = [this] { ++quits; };
    w->setPageState(1);   // what start-up does with the controller present
    return w;
}

void TrayTest::initTestCase()
{
    QVERIFY(work.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(work.filePath("xdg-config")));
    qputenv("HOME", QFile::encodeName(work.filePath("home")));
    QString why;
    QVERIFY2(startVirtualPad(pad, work, kvpad::factoryState(), 2, &why), qPrintable(why));
}

void TrayTest::init()
{
    QFile::remove(userIniPath());
    writeUserSetting("language", "0");   // not the desktop's: the texts are compared
    trayThere = true;
    quits = 0;
}

void TrayTest::picturesDiffer()
{
    const QImage on = imageOf(TrayIcon::picture(true));
    const QImage off = imageOf(TrayIcon::picture(false));
    QVERIFY2(!on.isNull() && !off.isNull(), "the tray pictures are missing");
    QVERIFY(on != off);
}

void TrayTest::closeButton_data()
{
    QTest::addColumn<QString>("closeAction");   // user.ini
    QTest::addColumn<QString>("trayIcon");      // user.ini; empty: never set
    QTest::addColumn<bool>("trayThere");
    QTest::addColumn<Outcome>("outcome");
    QTest::newRow("quit, tray there") << "1" << "" << true << Outcome::Quit;
    QTest::newRow("quit, no tray") << "1" << "" << false << Outcome::Quit;
    QTest::newRow("minimise, tray there") << "0" << "" << true << Outcome::Tray;
    QTest::newRow("minimise, tray there, icon on") << "0" << "1" << true << Outcome::Tray;
    QTest::newRow("minimise, tray there, icon off") << "0" << "0" << true << Outcome::TaskBar;
    QTest::newRow("minimise, no tray") << "0" << "" << false << Outcome::TaskBar;
}

void TrayTest::closeButton()
{
    QFETCH(QString, closeAction);
    QFETCH(QString, trayIcon);
    QFETCH(Outcome, outcome);
    QFETCH(bool, trayThere);
    this->trayThere = trayThere;
    writeUserSetting("CloseAction", closeAction);
    if (!trayIcon.isEmpty())
        writeUserSetting("TrayIcon", trayIcon);
    auto w = makeWindow();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    w->streamerWindow()->show();

    QTest::mouseClick(w->closeButton(), Qt::LeftButton);
    switch (outcome) {
    case Outcome::Quit:
        QCOMPARE(quits, 1);
        QVERIFY(!w->isVisible());
        QVERIFY(!w->streamerWindow()->isVisible());
        break;
    case Outcome::Tray:
        QCOMPARE(quits, 0);
        QVERIFY(w->trayIcon()->isShown());
        QVERIFY(!w->isVisible());
        QVERIFY(!w->isMinimized());
        // The streamer window is what users keep running.
        QVERIFY(w->streamerWindow()->isVisible());
        // The tray said so, once: nothing more to say.
        QVERIFY(!w->trayIcon()->tellStillRunning());
        QVERIFY(!w->noticeBox()->isVisible());
        break;
    case Outcome::TaskBar:
        QCOMPARE(quits, 0);
        QVERIFY(!w->trayIcon()->isShown());
        QVERIFY(w->isMinimized());
        QVERIFY(w->streamerWindow()->isVisible());
        // How to end it waits in the window until read.
        QVERIFY(w->noticeBox()->isVisible());
        QCOMPARE(w->noticeBox()->msgLab->text(), MainWindow::stillRunningText());
        // Said once per run.
        w->noticeBox()->hide();
        w->showNormal();
        QTest::mouseClick(w->closeButton(), Qt::LeftButton);
        QVERIFY(w->isMinimized());
        QVERIFY(!w->noticeBox()->isVisible());
        break;
    }
}

void TrayTest::startMinimized_data()
{
    QTest::addColumn<bool>("trayThere");
    QTest::addColumn<QString>("trayIcon");
    QTest::addColumn<Outcome>("outcome");
    QTest::newRow("tray there") << true << "" << Outcome::Tray;
    QTest::newRow("tray there, icon off") << true << "0" << Outcome::TaskBar;
    QTest::newRow("no tray") << false << "" << Outcome::TaskBar;
}

void TrayTest::startMinimized()
{
    QFETCH(bool, trayThere);
    QFETCH(QString, trayIcon);
    QFETCH(Outcome, outcome);
    this->trayThere = trayThere;
    if (!trayIcon.isEmpty())
        writeUserSetting("TrayIcon", trayIcon);
    auto w = makeWindow();
    w->showInBackground();   // what the program does with --minimized
    // A start with the session says nothing.
    QVERIFY(!w->noticeBox()->isVisible());
    if (outcome == Outcome::Tray) {
        QVERIFY(w->trayIcon()->isShown());
        QVERIFY(!w->isVisible());
    } else {
        QVERIFY(!w->trayIcon()->isShown());
        QVERIFY(w->isVisible());
        QVERIFY(w->isMinimized());
    }
}

void TrayTest::menuOpensTheWindow()
{
    auto w = makeWindow();
    w->showInBackground();
    QVERIFY(!w->isVisible());
    w->trayIcon()->openAction()->trigger();
    QVERIFY(w->isVisible());
    QVERIFY(!w->isMinimized());

    // A click on the icon does the same; the menu button does not.
    w->showInBackground();
    QVERIFY(!w->isVisible());
    emit w->trayIcon()->systemIcon()->activated(QSystemTrayIcon::Context);
    QVERIFY(!w->isVisible());
    emit w->trayIcon()->systemIcon()->activated(QSystemTrayIcon::Trigger);
    QVERIFY(w->isVisible());
}

void TrayTest::menuSwitchesTheStreamerWindow()
{
    auto w = makeWindow();
    w->show();
    QAction* item = w->trayIcon()->streamerAction();
    QCheckBox* box = popupOf(*w)->switchBox(SettingsPopup::StreamerSwitch);
    QVERIFY(item->isCheckable());
    QVERIFY(!item->isChecked());

    item->trigger();
    QVERIFY(w->streamerWindow()->isVisible());
    QVERIFY(item->isChecked());
    QVERIFY(box->isChecked());
    item->trigger();
    QVERIFY(!w->streamerWindow()->isVisible());
    QVERIFY(!item->isChecked());
    QVERIFY(!box->isChecked());

    // The popup's switch and the window's own close keep the item right.
    w->on_btnSet_clicked();
    clickIndicator(box);
    QVERIFY(w->streamerWindow()->isVisible());
    QVERIFY(item->isChecked());
    w->streamerWindow()->close();
    QVERIFY(!item->isChecked());
}

void TrayTest::menuQuits()
{
    auto w = makeWindow();
    w->showInBackground();   // in the tray, the streamer window open
    w->streamerWindow()->show();
    w->trayIcon()->quitAction()->trigger();
    QCOMPARE(quits, 1);
    QVERIFY(!w->streamerWindow()->isVisible());
}

void TrayTest::menuQuitShowsTheUnsavedQuestion()
{
    auto w = makeWindow();
    w->showInBackground();
    ProfileModel& model = *w->services().model;
    model.setVibration(17, 23);
    QVERIFY(model.anyEdited());
    w->trayIcon()->quitAction()->trigger();
    // The question is asked in the window, which comes out of the tray.
    QCOMPARE(quits, 0);
    QVERIFY(w->isVisible());
    auto* question = w->findChild<UnsavedDialog*>();
    QVERIFY(question);
    QTRY_VERIFY(question->isVisible());
}

void TrayTest::menuFollowsTheLanguage()
{
    auto w = makeWindow();
    const TrayIcon* tray = w->trayIcon();
    w->switchLanguage(0);
    QCOMPARE(tray->openAction()->text(), QStringLiteral("打开主窗口"));
    QCOMPARE(tray->streamerAction()->text(), QStringLiteral("主播窗口"));
    QCOMPARE(tray->quitAction()->text(), QStringLiteral("退出"));
    QVERIFY(tray->systemIcon()->toolTip().contains(QStringLiteral("控制器已连接")));
    w->switchLanguage(1);
    QCOMPARE(tray->openAction()->text(), QStringLiteral("Open window"));
    QCOMPARE(tray->streamerAction()->text(), QStringLiteral("Streamer window"));
    QCOMPARE(tray->quitAction()->text(), QStringLiteral("Quit"));
    QVERIFY(tray->systemIcon()->toolTip().contains(QStringLiteral("Controller connected")));
    w->switchLanguage(0);
}

void TrayTest::tooltipAndPictureFollowTheController()
{
    auto w = makeWindow();
    w->show();
    const TrayIcon* tray = w->trayIcon();
    QVERIFY(tray->isShown());
    QTRY_COMPARE(tray->systemIcon()->toolTip(),
                 QStringLiteral("KARVONITE T8 Air\n控制器已连接\n当前配置：2"));
    QVERIFY(showsPicture(*tray, true));

    // Switched on the controller itself while only the tray shows: the
    // tooltip follows (the watch asks every second; the bound is for a
    // loaded machine).
    w->hide();
    command(QStringLiteral("profile 3"));
    QTRY_COMPARE_WITH_TIMEOUT(tray->systemIcon()->toolTip(),
                              QStringLiteral("KARVONITE T8 Air\n控制器已连接\n当前配置：3"), 5000);
    w->show();

    // Switched just before an unplug: known again after the next arrival.
    command(QStringLiteral("profile 4"));
    command(QStringLiteral("unplug"));
    QTRY_VERIFY(!tray->isConnected());
    QCOMPARE(tray->systemIcon()->toolTip(), QStringLiteral("KARVONITE T8 Air\n控制器未连接"));
    QVERIFY(showsPicture(*tray, false));

    command(QStringLiteral("plug"));
    QTRY_VERIFY(tray->isConnected());
    QVERIFY(showsPicture(*tray, true));
    QTRY_COMPARE(tray->systemIcon()->toolTip(),
                 QStringLiteral("KARVONITE T8 Air\n控制器已连接\n当前配置：4"));
    command(QStringLiteral("profile 2"));
}

void TrayTest::settingTurnsTheIconOff()
{
    {
        auto w = makeWindow();
        w->show();
        QCheckBox* box = popupOf(*w)->switchBox(SettingsPopup::Tray);
        QVERIFY(box->isChecked());   // on unless turned off
        QVERIFY(w->trayIcon()->isShown());
        QCOMPARE(userSetting("TrayIcon"), QString("1"));
        w->on_btnSet_clicked();
        clickIndicator(box);
        QVERIFY(!w->trayIcon()->isShown());
        QCOMPARE(userSetting("TrayIcon"), QString("0"));
        // Nowhere to hide: the close button minimises.
        QTest::mouseClick(w->closeButton(), Qt::LeftButton);
        QVERIFY(w->isMinimized());
        QVERIFY(!w->trayIcon()->isShown());
    }
    {
        auto w = makeWindow();   // a restart keeps it off
        QCheckBox* box = popupOf(*w)->switchBox(SettingsPopup::Tray);
        QVERIFY(!box->isChecked());
        QVERIFY(!w->trayIcon()->isShown());
        w->show();
        w->on_btnSet_clicked();
        clickIndicator(box);
        QVERIFY(w->trayIcon()->isShown());
        QCOMPARE(userSetting("TrayIcon"), QString("1"));
    }
    // Without a tray the setting stays on and shows nothing.
    trayThere = false;
    auto w = makeWindow();
    QVERIFY(popupOf(*w)->switchBox(SettingsPopup::Tray)->isChecked());
    QVERIFY(!w->trayIcon()->isShown());
}

QTEST_MAIN(TrayTest)
#include "tst_tray.moc"
