#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <karvonitepad.h>

#include "basetabform.h"
#include "configstore.h"
#include "confirmdlg.h"
#include "functcfgform.h"
#include "gloal.h"
#include "guideform.h"
#include "mainwindow2.h"
#include "messagetips.h"
#include "paths.h"
#include "profilestore.h"
#include "settings.h"

namespace {

void sendMouse(QWidget* w, QEvent::Type type, QPoint global, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent e(type, w->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

QString userSetting(const QString& key) {
    QString v;
    readUserSetting(key, v);
    return v;
}

}  // namespace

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
    void savingToastFollowsSignalsAndLanguage();
    void scaleSwitchIsStoredWithHint();
    void confirmCloseIsRejection();

    void selectProfileMarksOnlyThatProfile();
    void selectProfileIgnoresOutOfRange_data();
    void selectProfileIgnoresOutOfRange();
    void editWithoutSelectionDoesNothing();
    void openProfileTwo();
    void exportImportRoundTrip();
    void cancelledDialogsDoNothing();

private:
    QTemporaryDir writable;
};

void ShellTest::initTestCase() {
    QVERIFY(writable.isValid());
    paths::overrideRoots(writable.path(), QString());
    QDir::setCurrent(paths::resourceDir());
}

void ShellTest::init() {
    QFile::remove(userIniPath());
    currentProfileNo = 1;
    ConfigStore::instance().clear();
}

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
    MainWindow2 w;
    w.switchLanguage(2);
    w.switchLanguage(index);
    QTEST(w.getLanguageIndex(), "expected");
    QTEST(w.getWindowFont().family(), "family");
    QTEST(w.getWindowFont().pixelSize(), "pixels");
    QCOMPARE(userSetting("language"), QString::number(w.getLanguageIndex()));
    // The tab texts follow the language.
    QCOMPARE(w.tabWidget()->tabText(1), index == 1 ? QString("Buttons")
                                        : w.getLanguageIndex() == 0 ? QString("按 键")
                                                                    : w.tabWidget()->tabText(1));
}

void ShellTest::storedLanguageIsApplied() {
    writeUserSetting("language", "3");
    MainWindow2 w;
    QCOMPARE(w.getLanguageIndex(), 3);
    QCOMPARE(w.languageBox()->currentIndex(), 3);
    QCOMPARE(w.getWindowFont().pixelSize(), 13);
    QCOMPARE(w.tabWidget()->tabText(0), QString("Test"));
    QCOMPARE(w.tabWidget()->tabText(7), QString("Éclairage"));
}

void ShellTest::closeActionTakesEffectAtOnce() {
    MainWindow2 w;
    w.show();
    QTest::mouseClick(w.closeButton(), Qt::LeftButton);
    QVERIFY(w.isMinimized());
    QVERIFY(w.isVisible());
    w.showNormal();
    w.setCloseAction(true);
    QTest::mouseClick(w.closeButton(), Qt::LeftButton);
    QVERIFY(!w.isVisible());
}

void ShellTest::storedCloseActionQuits() {
    writeUserSetting("CloseAction", "1");
    MainWindow2 w;
    w.show();
    QTest::mouseClick(w.closeButton(), Qt::LeftButton);
    QVERIFY(!w.isVisible());
}

void ShellTest::titleBarDragMovesWindowButNotFromComboBox() {
    MainWindow2 w;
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

void ShellTest::layersFollowDeviceState() {
    MainWindow2 w;
    w.show();
    w.setPageState(2);
    w.tabWidget()->setCurrentIndex(4);
    w.setPageState(2);
    QCOMPARE(w.pageState(), 2);
    QCOMPARE(w.tabWidget()->currentIndex(), 0);
    w.CheckDevice(0);  // unplugged while a profile is open
    QCOMPARE(w.pageState(), 0);
    QVERIFY(w.guideLayer()->isVisible());
    w.CheckDevice(1);  // back: the profile page, not the tabs
    QCOMPARE(w.pageState(), 1);
    QVERIFY(w.profileLayer()->isVisible());
    QVERIFY(!w.tabWidget()->isVisible());
}

void ShellTest::returnButtonShowsProfileLayer() {
    MainWindow2 w;
    w.show();
    w.setPageState(2);
    w.tabWidget()->setCurrentIndex(3);
    auto* page = qobject_cast<baseTabForm*>(w.tabWidget()->currentWidget());
    QVERIFY(page);
    QTest::mouseClick(page->returnBtn, Qt::LeftButton);
    QCOMPARE(w.pageState(), 1);
}

void ShellTest::savingToastFollowsSignalsAndLanguage() {
    MainWindow2 w;
    w.show();
    emit w.sigSaveBegin();
    QVERIFY(w.savingToast()->isVisible());
    QCOMPARE(w.savingToast()->pos(), QPoint((1400 - 300) / 2, (800 - 150) / 2));
    w.switchLanguage(2);
    QCOMPARE(w.savingToast()->msgLab->text(), QString("Wird gespeichert, bitte warten ..."));
    emit w.sigSaveEnd();
    QVERIFY(!w.savingToast()->isVisible());
}

void ShellTest::scaleSwitchIsStoredWithHint() {
    MainWindow2 w;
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

void ShellTest::confirmCloseIsRejection() {
    ConfirmDlg dlg;
    dlg.setTitle("T");
    QCOMPARE(dlg.labTitle->text(), QString("  T"));
    dlg.show();
    QTest::mouseClick(dlg.btnClose, Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    dlg.show();
    QTest::mouseClick(dlg.btnYes, Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
}

void ShellTest::selectProfileMarksOnlyThatProfile() {
    functCfgForm page;
    page.selectProfile(2);
    for (int j = 0; j < 4; ++j) {
        QCOMPARE(page.cfgButtons[j]->isChecked(), j == 2);
        QCOMPARE(page.editButtons[j]->isEnabled(), j == 2);
        QCOMPARE(page.cfgLabels[j]->styleSheet(), QString(j == 2 ? "color: black;" : "color: white;"));
    }
    page.selectProfile(0);
    QVERIFY(!page.cfgButtons[2]->isChecked());
    QVERIFY(!page.editButtons[2]->isEnabled());
    QCOMPARE(page.checkedProfile(), 0);
}

void ShellTest::selectProfileIgnoresOutOfRange_data() {
    QTest::addColumn<int>("index");
    QTest::newRow("-1") << -1;
    QTest::newRow("4") << 4;
    QTest::newRow("99") << 99;
}

void ShellTest::selectProfileIgnoresOutOfRange() {
    QFETCH(int, index);
    functCfgForm page;
    page.selectProfile(1);
    page.selectProfile(index);
    QCOMPARE(page.checkedProfile(), 1);
    QVERIFY(page.editButtons[1]->isEnabled());
}

void ShellTest::editWithoutSelectionDoesNothing() {
    functCfgForm page;
    QCOMPARE(page.checkedProfile(), -1);  // no controller: nothing preselected
    QSignalSpy opened(&page, &functCfgForm::sigProfileOpened);
    QTest::mouseClick(page.btnEditCfg, Qt::LeftButton);
    QCOMPARE(opened.count(), 0);
    QCOMPARE(currentProfileNo.load(), 1);
}

void ShellTest::openProfileTwo() {
    MainWindow2 w;
    w.show();
    w.setPageState(1);
    functCfgForm* page = w.profileLayer();
    page->selectProfile(1);
    QTest::mouseClick(page->btnEditCfg, Qt::LeftButton);
    QCOMPARE(currentProfileNo.load(), 2);
    QVariant id;
    QCOMPARE(ConfigStore::instance().getValue("config", "currentConfigPageId", id, QVariant(), ConfigScope{1, -1}), 0);
    QCOMPARE(id.toInt(), 1);
    QCOMPARE(w.pageState(), 2);
    QCOMPARE(w.tabWidget()->currentIndex(), 0);
}

void ShellTest::exportImportRoundTrip() {
    QTemporaryDir dir;
    functCfgForm page;
    for (int i = 0; i < 56; ++i)
        profileProps.values[i] = 3 * i + 1;
    page.chooseExportDir = [&](QWidget*) { return dir.path(); };
    page.exportProfile();
    const QStringList files = QDir(dir.path()).entryList({"export_*.json"}, QDir::Files);
    QCOMPARE(files.size(), 1);
    QVERIFY(QRegularExpression("^export_\\d{6}_\\d{6}\\.json$").match(files.first()).hasMatch());

    for (int i = 0; i < 56; ++i)
        profileProps.values[i] = 0;
    page.selectProfile(2);
    page.chooseImportFile = [&](QWidget*) { return dir.filePath(files.first()); };
    page.importProfile();
    QCOMPARE(currentProfileNo.load(), 3);  // the checked profile was opened first
    for (int i = 0; i < 56; ++i)
        QCOMPARE(profileProps.values[i], 3 * i + 1);
}

void ShellTest::cancelledDialogsDoNothing() {
    functCfgForm page;
    page.selectProfile(1);
    page.chooseExportDir = [](QWidget*) { return QString(); };
    page.chooseImportFile = [](QWidget*) { return QString(); };
    QSignalSpy opened(&page, &functCfgForm::sigProfileOpened);
    page.exportProfile();
    page.importProfile();
    QCOMPARE(opened.count(), 0);
    QCOMPARE(currentProfileNo.load(), 1);
}

QTEST_MAIN(ShellTest)
#include "tst_shell.moc"
