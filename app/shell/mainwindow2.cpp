/*
 * Builds the frameless main window: a title bar holding the 4K switch, the language box and three
 * buttons, and three stacked layers inside widget_4 (the guide, the profile page and a ten-tab
 * widget), of which setPageState shows one and then raises the title bar above it. Controller
 * presence comes in on the library's device-watch thread through onPresence, which posts
 * CheckDevice to the window registered in presenceTarget, and CheckDevice picks the guide or the
 * profile page. switchLanguage swaps the translator, stores the choice and pushes a font to every
 * child; widgets that carry a "font-size" property keep their own pixel size. Title-bar drags are
 * handed to the window system where it accepts them, and are otherwise tracked by hand from the
 * press position.
 */
#include "mainwindow2.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QMutex>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QWindow>
#include <karvonitepad.h>

#include "appfonts.h"
#include "cls_qtcomb.h"
#include "functcfgform.h"
#include "gloal.h"
#include "guideform.h"
#include "keytable.h"
#include "messagetips.h"
#include "paths.h"
#include "placeholderpages.h"
#include "profilestore.h"
#include "settings.h"

const char* const kScale4KSetting = "Scale4K";

// A missing or non-numeric value reads as 0 through toInt, so only a stored integer 1 turns
// scaling on.
bool stored4KScaling() {
    QString value;
    readUserSetting(QLatin1String(kScale4KSetting), value);
    return value.toInt() == 1;
}

namespace {

// The window the library's presence callback posts to. The callback runs on
// the library's device-watch thread; presenceMutex guards presenceTarget.
QMutex presenceMutex;
// The constructor sets this unconditionally and the destructor clears it only while it still names
// that window, so the last window built receives presence.
MainWindow2* presenceTarget = nullptr;

// Holding the mutex across the post stops the destructor from clearing the target between the
// check and the queued call; CheckDevice then runs on the window's own thread.
void onPresence(int present) {
    QMutexLocker lock(&presenceMutex);
    if (presenceTarget)
        QMetaObject::invokeMethod(presenceTarget, "CheckDevice", Qt::QueuedConnection, Q_ARG(int, present));
}

struct LanguageEntry {
    const char* file;
    const char* family;
    int pixelSize;
};
// The entries are indexed by combo-box position, in the order retranslateUi names them: 0 Chinese,
// 1 English, 2 German, 3 French, 4 Italian, 5 Spanish.
const LanguageEntry kLanguages[] = {
    {"language/Translation_zh.qm", "黑体", 16},  {"language/Translation_en.qm", "Arial", 14},
    {"language/Translation_de.qm", "Arial", 13}, {"language/Translation_fr.qm", "Arial", 13},
    {"language/Translation_it.qm", "Arial", 13}, {"language/Translation_es.qm", "Arial", 13},
};

}  // namespace

MainWindow2::MainWindow2(QWidget* parent) : QMainWindow(parent) {
    installFontSubstitutions();
    // Every page and the profile read-back rely on the key tables and the
    // read-back callbacks, so they exist before any page is built.
    buildKeyTables();
    registerReadBackCallbacks();
    buildUi();

    // Only the first window becomes the global main window and save-signal target; a later one
    // leaves the first in place.
    auto global = gloal::getInstance();
    if (!global->mainWindow) {
        global->mainWindow = this;
        global->saveSignalTarget = this;
    }

    // The guide and the profile page share widget_4 with the tab widget; setPageState decides
    // which of the three is shown on top.
    guide = new guideForm(widget_4);
    profilePage = new functCfgForm(widget_4);
    // This places the page below the 48-pixel title bar, the same offset buildUi gives the tab
    // widget.
    profilePage->move(0, 48);

    pageTest = new handTestForm(this);
    pageKeys = new keyPadUIObj(this);
    pageSticks = new rockerUi(this);
    pageTriggers = new triggerUi(this);
    pageMotion = new feelUi(this);
    pageTurbo = new doubleHitUi(this);
    pageMacro = new macroUi(this);
    pageLight = new lightUi(this);
    pageShake = new shakeUi(this);
    pageOther = new otherUi(this);

    toast = new MessageTips(this);
    // The toast is centred using the size buildUi set (1400 by 800) and is not moved again in this
    // code.
    toast->move((width() - toast->width()) / 2, (height() - toast->height()) / 2);
    toast->hide();
    keyComb = new CLS_QTComb(this);
    keyComb->hide();

    // The list order sets the tab index and must match the ten tab names in translateUI.
    const QList<QWidget*> pages = {pageTest,  pageKeys, pageSticks, pageTriggers, pageMotion,
                                   pageTurbo, pageMacro, pageLight, pageShake,    pageOther};
    for (int i = 0; i < pages.size(); ++i)
        MaintabWidget->insertTab(i, pages[i], QString());
    MaintabWidget->setVisible(true);
    profilePage->hide();
    pageTest->setVisible(true);
    titleBar->setGeometry(0, 0, 1400, 48);

    {
        // The target is registered before SetFindDeviceFunc, so the first callback already finds
        // this window.
        QMutexLocker lock(&presenceMutex);
        presenceTarget = this;
    }
    SetFindDeviceFunc(onPresence);

    connect(miniBtn, &QPushButton::clicked, this, &QWidget::showMinimized);
    connect(comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &MainWindow2::switchLanguage);
    connect(this, &MainWindow2::sigSaveBegin, toast, &QWidget::show);
    // When a save ends, the toast hides and the global object's joinSaveThread is called on this
    // thread.
    connect(this, &MainWindow2::sigSaveEnd, this, [this] {
        toast->hide();
        gloal::getInstance()->joinSaveThread();
    });
    connect(pageOther, &otherUi::sigShowKeyComb, this, [this] {
        keyComb->move((width() - keyComb->width()) / 2, (height() - keyComb->height()) / 2);
        keyComb->show();
        keyComb->raise();
    });
    // Opening a profile leaves the profile page for the tab pages, on the first tab.
    connect(profilePage, &functCfgForm::sigProfileOpened, this, [this] { setPageState(2); });
    connect(checkBox_2, &QCheckBox::toggled, this, &MainWindow2::on4KToggled);

    loadStyleSheet();
    translateUI();

    QString value;
    readUserSetting(QStringLiteral("language"), value);
    // A missing value gives 0 (Chinese). A stored "7" sets the box to 0, switchLanguage falls back
    // to entry 0, and "0" is stored again.
    const int language = value.toInt();
    {
        // The combo box would only signal a change; apply the stored language
        // in every case, so a first start stores "0".
        const QSignalBlocker block(comboBox);
        comboBox->setCurrentIndex(language >= 0 && language < comboBox->count() ? language : 0);
    }
    switchLanguage(language);
    readUserSetting(QStringLiteral("CloseAction"), value);
    // With no stored CloseAction the value reads as 0, so the close button minimises.
    setCloseAction(value.toInt() != 0);
    // AutoStart is shown by the settings popup, which comes with its own page.

    scaleAtStart = stored4KScaling();
    {
        // The blocker keeps restoring the stored state from rewriting it through on4KToggled or
        // showing the restart hint.
        const QSignalBlocker block(checkBox_2);
        checkBox_2->setChecked(scaleAtStart);
    }

    registerApplicationFonts(paths::resourceDir());
    // This runs last, once every named child exists; it is what ties on_btnSet_clicked to the
    // button named "btnSet" in buildUi.
    QMetaObject::connectSlotsByName(this);
}

MainWindow2::~MainWindow2() {
    {
        QMutexLocker lock(&presenceMutex);
        if (presenceTarget == this)
            presenceTarget = nullptr;
    }
    auto global = gloal::getInstance();
    if (global->mainWindow == this) {
        global->mainWindow = nullptr;
        global->saveSignalTarget = nullptr;
    }
}

// Every widget is placed at a fixed geometry in a 1400 by 800 window; the object names are what
// connectSlotsByName matches on.
void MainWindow2::buildUi() {
    setObjectName(QStringLiteral("MainWindow2"));
    setMinimumSize(1400, 800);
    resize(1400, 800);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);

    widget_3 = new QWidget(this);
    widget_3->setObjectName(QStringLiteral("widget_3"));
    widget_3->setMinimumSize(1400, 800);
    setCentralWidget(widget_3);
    widget_4 = new QWidget(widget_3);
    widget_4->setObjectName(QStringLiteral("widget_4"));
    widget_4->setGeometry(0, 0, 1400, 800);

    MaintabWidget = new QTabWidget(widget_4);
    MaintabWidget->setObjectName(QStringLiteral("MaintabWidget"));
    MaintabWidget->setGeometry(0, 48, 1400, 752);
    MaintabWidget->tabBar()->setCursor(Qt::PointingHandCursor);

    titleBar = new QWidget(widget_4);
    titleBar->setObjectName(QStringLiteral("widget"));
    titleBar->setGeometry(0, 0, 1400, 48);
    titleBar->setFixedHeight(48);
    logoWid = new QWidget(titleBar);
    logoWid->setObjectName(QStringLiteral("widget_2"));
    logoWid->setGeometry(20, 14, 22, 20);
    titleLab = new QLabel(titleBar);
    titleLab->setObjectName(QStringLiteral("label"));
    titleLab->setGeometry(52, 14, 450, 20);
    // switchLanguage reads this property and gives the label the language's font family at 16
    // pixels.
    titleLab->setProperty("font-size", 16);
    restartHintLab = new QLabel(titleBar);
    restartHintLab->setObjectName(QStringLiteral("restartHintLab"));
    restartHintLab->setGeometry(620, 14, 360, 20);
    restartHintLab->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    restartHintLab->setProperty("font-size", 13);
    // The hint stays hidden until the 4K switch differs from its state at start.
    restartHintLab->hide();
    checkBox_2 = new QCheckBox(titleBar);
    checkBox_2->setObjectName(QStringLiteral("checkBox_2"));
    checkBox_2->setGeometry(990, 9, 130, 30);
    checkBox_2->setCursor(Qt::PointingHandCursor);
    comboBox = new QComboBox(titleBar);
    comboBox->setObjectName(QStringLiteral("comboBox"));
    comboBox->setGeometry(1130, 12, 120, 25);
    comboBox->setView(new QListView(comboBox));
    comboBox->setCursor(Qt::PointingHandCursor);
    // These are six empty items, one per kLanguages entry; retranslateUi fills in their texts.
    for (int i = 0; i < 6; ++i)
        comboBox->addItem(QString());
    btnSet = new QPushButton(titleBar);
    btnSet->setObjectName(QStringLiteral("btnSet"));
    btnSet->setGeometry(1290, 14, 28, 28);
    miniBtn = new QPushButton(titleBar);
    miniBtn->setObjectName(QStringLiteral("miniBtn"));
    miniBtn->setGeometry(1330, 19, 32, 16);
    clsBtn = new QPushButton(titleBar);
    clsBtn->setObjectName(QStringLiteral("clsBtn"));
    clsBtn->setGeometry(1370, 19, 20, 20);
    for (QPushButton* b : {btnSet, miniBtn, clsBtn})
        b->setCursor(Qt::PointingHandCursor);
    retranslateUi();
}

// This runs once from buildUi and again from changeEvent on every language change.
void MainWindow2::retranslateUi() {
    setWindowTitle(QStringLiteral("MainWindow"));
    const QString names[] = {tr("简体中文"), tr("English"), tr("German"),
                             tr("French"), tr("Italian"), tr("Spanish")};
    for (int i = 0; i < 6; ++i)
        comboBox->setItemText(i, names[i]);
    checkBox_2->setText(tr("4K适配"));
    checkBox_2->setToolTip(tr("界面放大两倍，适合4K屏幕，重启软件后生效"));
    restartHintLab->setText(tr("重启软件后生效"));
}

// Any state other than 0, 1 or 2 returns at once and changes nothing, not even the title bar's
// stacking.
void MainWindow2::setPageState(int state) {
    switch (state) {
    case 0:
        guide->show();
        profilePage->hide();
        MaintabWidget->hide();
        guide->raise();
        break;
    case 1:
        profilePage->show();
        MaintabWidget->hide();
        guide->hide();
        profilePage->raise();
        break;
    case 2:
        MaintabWidget->show();
        MaintabWidget->setCurrentIndex(0);
        guide->hide();
        profilePage->hide();
        MaintabWidget->raise();
        break;
    default:
        return;
    }
    // The title bar overlaps the top of the layers, so it is raised last to stay above whichever
    // layer was just raised.
    titleBar->raise();
}

// isVisibleTo(widget_4) checks each layer's own shown or hidden state, so the answer holds even
// while the window is minimised or not yet shown.
int MainWindow2::pageState() const {
    if (MaintabWidget->isVisibleTo(widget_4))
        return 2;
    if (profilePage->isVisibleTo(widget_4))
        return 1;
    return 0;
}

// Only 1 counts as present; any other value shows the guide. A present controller also gets the
// current language and fonts applied again.
void MainWindow2::CheckDevice(int statues) {
    if (statues == 1) {
        setPageState(1);
        profilePage->selectActiveProfile();
        switchLanguage(comboBox->currentIndex());
    } else {
        setPageState(0);
    }
    // The popup may not be built yet; the queued call runs after this slot returns.
    if (settingsPopup)
        QMetaObject::invokeMethod(settingsPopup, "updateVerionInfo", Qt::QueuedConnection);
}

// An index outside the table, such as -1, falls back to entry 0, which is what gets stored.
void MainWindow2::switchLanguage(int index) {
    const bool known = index >= 0 && index < int(std::size(kLanguages));
    const LanguageEntry& entry = kLanguages[known ? index : 0];
    QFont font(QString::fromUtf8(entry.family));
    font.setItalic(false);
    font.setPixelSize(entry.pixelSize);
    languageIndex = known ? index : 0;
    windowFont = font;

    // The old translator is removed first, so a failed load leaves no stale translation and tr
    // returns the Chinese source texts.
    qApp->removeTranslator(&translator);
    if (translator.load(paths::resourcePath(QLatin1String(entry.file))))
        qApp->installTranslator(&translator);
    else
        translateUI();  // back to the Chinese source texts
    // Deliver the posted language-change events now, so every widget shows
    // the new language when this returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    retranslateUi();
    writeUserSetting(QStringLiteral("language"), QString::number(languageIndex));

    // Tab bars get 18-pixel bold text for Chinese and 16 pixels for every other language.
    const int tabPixels = languageIndex == 0 ? 18 : 16;
    // This walks every descendant. For English, titleLab becomes Arial at 16 pixels from its
    // property, tab bars get a style sheet, and the rest get Arial at 14 pixels.
    for (QWidget* w : findChildren<QWidget*>()) {
        const QVariant size = w->property("font-size");
        if (size.isValid()) {
            QFont sized = font;
            sized.setPixelSize(size.toInt());
            w->setFont(sized);
        } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            tabs->tabBar()->setStyleSheet(
                QStringLiteral("QTabBar{font-family:%1;font-size:%2px;font-weight:bold;}")
                    .arg(font.family())
                    .arg(tabPixels));
        } else {
            w->setFont(font);
        }
    }
    pageOther->setPageFont(font);
}

void MainWindow2::translateUI() {
    const QString tabs[] = {tr("测 试"), tr("按 键"), tr("摇 杆"), tr("扳 机"), tr("体 感"),
                            tr("连 击"), tr("宏 键"), tr("灯 光"), tr("震 动"), tr("其 他")};
    // The loop is bounded by both the tab count and the ten names, so a missing tab cannot index
    // past the array.
    for (int i = 0; i < MaintabWidget->count() && i < 10; ++i)
        MaintabWidget->setTabText(i, tabs[i]);
    titleLab->setText(tr("Karvonite Gamepad 控制器设置"));
    // The guide's background picture is one image for Chinese and another for every other
    // language.
    const QString picture = paths::resourcePath(languageIndex == 0 ? QStringLiteral("images/mainfrm/buzhou.png")
                                                                   : QStringLiteral("images/config_slices/jiaocchen.png"));
    guide->setStyleSheet(
        QStringLiteral("QWidget { background-image: url(\"%1\");background-repeat:no-repeat;}").arg(picture));
    keyComb->setLanguageImage(languageIndex);
}

void MainWindow2::changeEvent(QEvent* e) {
    // Installing or removing a translator posts this event, and both sets of texts are refreshed
    // from it.
    if (e->type() == QEvent::LanguageChange) {
        translateUI();
        retranslateUi();
    }
    QMainWindow::changeEvent(e);
}

void MainWindow2::on_btnSet_clicked() {
    if (!settingsPopup)
        return;
    // The popup's right edge lands 50 pixels right of the button's left edge. With btnSet at
    // (1290, 14), the right edge is at 1340 and the top at 64.
    settingsPopup->move(btnSet->x() - settingsPopup->width() + 50, btnSet->y() + 50);
    settingsPopup->show();
    settingsPopup->raise();
}

void MainWindow2::CloseBtn() {
    // The streamer window is closed first, so quitting does not leave it open.
    if (streamerWindow)
        streamerWindow->close();
    close();
}

void MainWindow2::MiniBtnClick() { showMinimized(); }

void MainWindow2::setCloseAction(bool quit) {
    // Every earlier clicked connection to this window is dropped first, so each call leaves
    // exactly one action on the button.
    disconnect(clsBtn, &QPushButton::clicked, this, nullptr);
    if (quit)
        connect(clsBtn, &QPushButton::clicked, this, &MainWindow2::CloseBtn);
    else
        connect(clsBtn, &QPushButton::clicked, this, &MainWindow2::MiniBtnClick);
}

void MainWindow2::on4KToggled(bool checked) {
    writeUserSetting(QLatin1String(kScale4KSetting), checked ? QStringLiteral("1") : QStringLiteral("0"));
    // If the window started unscaled, checking the switch shows the hint and unchecking it hides
    // the hint again; the setting itself is written at once either way.
    restartHintLab->setVisible(checked != scaleAtStart);
}

// pos is first tested against the bar's rectangle, then mapped into bar coordinates to rule out
// the language box and the 4K switch.
bool MainWindow2::onDragArea(const QPoint& pos) const {
    if (!titleBar->geometry().contains(pos))
        return false;
    const QPoint inBar = titleBar->mapFrom(this, pos);
    for (const QWidget* w : {static_cast<QWidget*>(comboBox), static_cast<QWidget*>(checkBox_2)}) {
        if (w->geometry().contains(inBar))
            return false;
    }
    return true;
}

void MainWindow2::mousePressEvent(QMouseEvent* e) {
    dragging = e->button() == Qt::LeftButton && onDragArea(e->pos());
    if (!dragging)
        return QMainWindow::mousePressEvent(e);
    // Wayland lets only the compositor move windows; X11 window managers
    // prefer it too. Without support, move the window ourselves.
    if (windowHandle() && windowHandle()->startSystemMove()) {
        // The window system has taken over the move, so manual tracking stays off.
        dragging = false;
        return;
    }
    // A press at global (500, 20) with the window at (100, 100), followed by a move to (530, 40),
    // places the window at (130, 120).
    dragStartGlobal = e->globalPos();
    dragStartWindow = frameGeometry().topLeft();
}

void MainWindow2::mouseMoveEvent(QMouseEvent* e) {
    if (dragging && (e->buttons() & Qt::LeftButton))
        move(dragStartWindow + e->globalPos() - dragStartGlobal);
    else
        QMainWindow::mouseMoveEvent(e);
}

void MainWindow2::mouseReleaseEvent(QMouseEvent* e) {
    dragging = false;
    QMainWindow::mouseReleaseEvent(e);
}
