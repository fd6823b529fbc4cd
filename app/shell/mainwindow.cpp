#include "mainwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QListView>
#include <QMenu>
#include <QMutex>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWindow>
#include <karvonitepad.h>

#include "appfonts.h"
#include "calibration.h"
#include "keycombinationhelp.h"
#include "devicequeue.h"
#include "keyboardaccess.h"
#include "profilemodel.h"
#include "unsavedprompt.h"
#include "livefeed.h"
#include "frameless.h"
#include "profilepage.h"
#include "gloal.h"
#include "devicediagnosis.h"
#include "connectionguide.h"
#include "keytable.h"
#include "language.h"
#include "messagetips.h"
#include "paths.h"
#include "startup.h"
#include "pagelist.h"
#include "profilestore.h"
#include "settings.h"
#include "settings/settingspopup.h"
#include "keypickers/stickdirectionpicker.h"
#include "motion/motionpage.h"
#include "other/otherpage.h"
#include "sticks/stickpage.h"
#include "streamer/streamerwindow.h"
#include "calibrationhint/hintwindow.h"
#include "trayicon.h"
#include "windowbackground.h"

const char* const kScale4KSetting = "Scale4K";

bool stored4KScaling() {
    QString value;
    readUserSetting(QLatin1String(kScale4KSetting), value);
    return value.toInt() == 1;
}

namespace {

// The window the library's presence callback posts to. The callback runs on
// the library's device-watch thread; presenceMutex guards presenceTarget.
QMutex presenceMutex;
MainWindow* presenceTarget = nullptr;

void onPresence(int present) {
    QMutexLocker lock(&presenceMutex);
    if (MainWindow* target = presenceTarget)
        QMetaObject::invokeMethod(target, [target, present] { target->onPresenceChanged(present); }, Qt::QueuedConnection);
}

struct LanguageEntry {
    const char* file;
    const char* family;
    int pixelSize;
    const char* qtLocale;   // Qt's own texts (file dialogs), from the system's Qt
};
const LanguageEntry kLanguages[] = {
    {"language/Translation_zh.qm", "黑体", 16, "zh_CN"},  {"language/Translation_en.qm", "Arial", 14, "en"},
    {"language/Translation_de.qm", "Arial", 13, "de"},    {"language/Translation_fr.qm", "Arial", 13, "fr"},
    {"language/Translation_it.qm", "Arial", 13, "it"},    {"language/Translation_es.qm", "Arial", 13, "es"},
};
static_assert(std::size(kLanguages) == kLanguageCount, "one entry per interface language");

// The streamer window stays open while hidden; the popup's switch and the
// tray's menu item follow it.
void showStreamerWindow(MainWindow* w, bool shown) {
    if (QWidget* streamer = w->streamerWindow()) {
        streamer->setVisible(shown);
        if (shown)
            streamer->raise();
    }
}

// The settings popup's switches and the pages that own what they switch.
void wireSettingsPopup(MainWindow* w, SettingsPopup* popup) {
    QObject::connect(popup, &SettingsPopup::sigAutoStart, w, &MainWindow::setAutoStartEnabled);
    QObject::connect(popup, &SettingsPopup::sigCloseAction, w, &MainWindow::setCloseAction);
    if (auto* other = qobject_cast<OtherPage*>(w->page(PageId::Other))) {
        QObject::connect(popup, &SettingsPopup::sigUpgrade, other, [other](bool enabled) {
            // Queued: the switch finishes toggling before the check's dialogs.
            if (enabled)
                QMetaObject::invokeMethod(other, &OtherPage::checkFirmware, Qt::QueuedConnection);
        });
    }
    QObject::connect(popup, &SettingsPopup::streamerWindowToggled, w, [w](bool enabled) { showStreamerWindow(w, enabled); });
    QObject::connect(popup, &SettingsPopup::sigTrayIcon, w, &MainWindow::setTrayIconEnabled);
    if (auto* motion = qobject_cast<MotionPage*>(w->page(PageId::Motion))) {
        QObject::connect(popup, &SettingsPopup::sigFlyMouse, motion, &MotionPage::setFlyMouseMode);
        QObject::connect(motion, &MotionPage::sigFlyMouseState, popup, &SettingsPopup::setFlyMouseChecked);
    }
}

}  // namespace

MainWindow::MainWindow(QWidget* parent, std::function<bool()> trayAvailable)
    : QMainWindow(parent),
      model(std::make_unique<ProfileModel>()),
      queue(std::make_unique<DeviceQueue>()),
      feed(std::make_unique<LiveFeed>()),
      calibration(std::make_unique<CalibrationService>(*queue, feed.get())) {
    quitApplication = [] { QCoreApplication::quit(); };
    keyboard::installAccessibility();
    feed->install();
    installFontSubstitutions();
    // Every page and the profile read-back rely on the key tables and the
    // read-back callbacks, so they exist before any page is built.
    buildKeyTables();
    registerReadBackCallbacks();
    buildUi();

    auto global = gloal::getInstance();
    if (!global->shell)
        global->shell = this;

    // The stick-direction key picker of the stick and motion pages: one for
    // the whole run, in the window's bottom-right corner, hidden until used.
    auto* stickPicker = new StickDirectionPicker(this);
    keyboard::installPopup(stickPicker);
    if (!global->stickKeyPicker)
        global->stickKeyPicker = stickPicker;
    // The calibration and notice window of the pages, hidden until used.
    auto* hint = new HintWindow(calibration.get(), this);
    // Esc ends the calibration, as the window's exit button does.
    keyboard::installPopup(hint);
    hint->anchor = [this]() -> QWidget* { return MaintabWidget->isVisible() ? MaintabWidget->currentWidget() : nullptr; };
    if (!global->hintWindow)
        global->hintWindow = hint;

    guide = new ConnectionGuide(titleArea);
    diagnosis = new DiagnosisWatch(*queue, this);
    connect(diagnosis, &DiagnosisWatch::diagnosed, guide, &ConnectionGuide::showDiagnosis);
    profilePage = new ProfilePage(services(), titleArea);
    profilePage->move(0, 48);
    keyboard::followLayout(profilePage);
    keyboard::followLayout(titleBar);

    // Pages cost their pictures and widgets only once the user opens them.
    connect(MaintabWidget, &QTabWidget::currentChanged, this, [this](int index) {
        if (index >= 0 && index < kPageCount)
            page(PageId(index));
    });
    for (const PageEntry& entry : pageList()) {
        auto* holder = new QWidget(this);
        auto* layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        holders[size_t(entry.id)] = holder;
        MaintabWidget->insertTab(int(entry.id), holder, QString());
    }

    keyComb = new KeyCombinationHelp(this);
    keyComb->hide();
    keyboard::installPopup(keyComb);
    notice = new MessageTips(this);
    notice->setObjectName(QStringLiteral("noticeTips"));
    notice->hide();

    // While a save or a read-back runs nothing else may start: the cover takes
    // every click and key press, the toast on it says why. It lies over the
    // whole window, the settings popup and the pickers included.
    cover = new QWidget(this);
    cover->setObjectName(QStringLiteral("busyCover"));
    cover->setGeometry(rect());
    cover->setFocusPolicy(Qt::StrongFocus);
    keyboard::returnFocusAfter(cover);
    cover->setAttribute(Qt::WA_StyledBackground);
    cover->hide();
    toast = new MessageTips(cover);
    toast->clsBtn->hide();
    toast->move((cover->width() - toast->width()) / 2, (cover->height() - toast->height()) / 2);

    MaintabWidget->setVisible(true);
    profilePage->hide();
    titleBar->setGeometry(0, 0, 1400, 48);

    {
        QMutexLocker lock(&presenceMutex);
        presenceTarget = this;
    }
    SetFindDeviceFunc(onPresence);

    connect(miniBtn, &QPushButton::clicked, this, &QWidget::showMinimized);
    connect(comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &MainWindow::switchLanguage);
    connect(this, &MainWindow::sigSaveBegin, this, [this] { beginBusy(QString()); });
    connect(this, &MainWindow::sigSaveEnd, this, &MainWindow::endBusy);
    connect(this, &MainWindow::sigReadBegin, this, [this] { beginBusy(tr("正在读取配置，请稍等……")); });
    connect(this, &MainWindow::sigReadEnd, this, &MainWindow::endBusy);
    connect(queue.get(), &DeviceQueue::busyChanged, this, [this](bool busy) {
        if (busy)
            beginBusy(QString());
        else
            endBusy();
    });
    connect(queue.get(), &DeviceQueue::saveNotConfirmed, this, &MainWindow::saveNotConfirmed);
    // The streamer window: top-level, hidden, owned by this window and kept
    // for the whole run (a close only hides it).
    setStreamerWindow(new StreamerWindow(services()));
    auto* popup = new SettingsPopup(queue.get(), this);
    popup->hide();
    keyboard::installPopup(popup);
    setSettingsPopup(popup);
    wireSettingsPopup(this, popup);
    popup->followStreamerWindow(streamerWindow());
    buildTray(std::move(trayAvailable));
    connect(popup, &SettingsPopup::streamerWindowToggled, tray, &TrayIcon::setStreamerWindowShown);
    auto* background = new WindowBackground(pageArea);
    background->setPicture(popup->backgroundPicture());
    connect(popup, &SettingsPopup::sigBackground, background, [background](const QString& picture) {
        background->setPicture(picture);
    });
    connect(profilePage, &ProfilePage::sigProfileOpened, this, [this] { setPageState(2); });
    connect(profilePage, &ProfilePage::sigNotice, this, &MainWindow::showNotice);

    // Edits the controller has not got: marked on their tab and save button,
    // asked about before the profile is left.
    unsaved = new UnsavedPrompt(
        *model, *queue,
        [this](ProfileModel::Section s) { return qobject_cast<PageBase*>(page(pageOfSection(s))); },
        [this](ProfileModel::Section s) { return tr(pageList()[size_t(pageOfSection(s))].title); }, this);
    connect(model.get(), &ProfileModel::editedChanged, this,
            [this](ProfileModel::Section s, bool edited) { markUnsaved(int(s), edited); });
    profilePage->confirmLeave = [this](std::function<void()> proceed) { unsaved->leave(std::move(proceed)); };
    connect(scaleCheck, &QCheckBox::toggled, this, &MainWindow::on4KToggled);

    // The keyboard's way through the tab pages: Ctrl+S saves the page shown,
    // Ctrl+Tab / Ctrl+PgDn and Ctrl+Shift+Tab / Ctrl+PgUp walk the tabs, from
    // wherever the focus is. Nothing starts while the busy cover is up.
    const auto tabsUsable = [this] { return pageState() == 2 && busyDepth == 0; };
    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this, [this, tabsUsable] {
        auto* tab = qobject_cast<PageBase*>(builtPage(PageId(MaintabWidget->currentIndex())));
        if (tabsUsable() && tab && tab->saveBtn->isVisible() && tab->saveBtn->isEnabled())
            tab->saveBtn->click();
    });
    const auto walk = [this, tabsUsable](int step) {
        if (tabsUsable())
            MaintabWidget->setCurrentIndex((MaintabWidget->currentIndex() + step + kPageCount) % kPageCount);
    };
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [walk] { walk(1); });
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), QKeySequence(Qt::CTRL | Qt::Key_PageUp)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [walk] { walk(-1); });

    // Title bar drags the window, except over its controls.
    drag = FramelessDrag::install(this, titleBar, [this](const QPoint& pos) { return onDragArea(pos); });

    loadStyleSheet();
    translateUI();

    // A first start follows the desktop's language.
    const int language = startLanguageOfThisSession();
    {
        // The combo box would only signal a change; apply the language in
        // every case, so a first start stores it.
        const QSignalBlocker block(comboBox);
        comboBox->setCurrentIndex(language >= 0 && language < comboBox->count() ? language : 0);
    }
    switchLanguage(language);
    QString value;
    readUserSetting(QStringLiteral("CloseAction"), value);
    applyCloseAction(value.toInt() != 0);
    readUserSetting(QStringLiteral("AutoStart"), value);
    autoStart = value.toInt() != 0;
    // The tray icon is on unless the user turned it off.
    readUserSetting(QStringLiteral("TrayIcon"), value);
    const bool trayOn = value.trimmed() != QLatin1String("0");
    tray->setEnabled(trayOn);
    // A switch that changes re-applies its stored setting.
    popup->setSwitches(autoStart, closeAction, trayOn);

    scaleAtStart = stored4KScaling();
    {
        const QSignalBlocker block(scaleCheck);
        scaleCheck->setChecked(scaleAtStart);
    }

    registerApplicationFonts(paths::resourceDir());
    connect(btnSet, &QPushButton::clicked, this, &MainWindow::on_btnSet_clicked);
}

MainWindow::~MainWindow() {
    {
        QMutexLocker lock(&presenceMutex);
        if (presenceTarget == this)
            presenceTarget = nullptr;
    }
    auto global = gloal::getInstance();
    if (global->shell == this)
        global->shell = nullptr;
    if (global->stickKeyPicker && global->stickKeyPicker->parent() == this)
        global->stickKeyPicker = nullptr;
    delete streamer.data();
    // The widgets go before the services they were built with.
    const QObjectList kids = children();
    for (QObject* kid : kids) {
        if (kid->isWidgetType())
            delete kid;
    }
}

QWidget* MainWindow::builtPage(PageId id) const {
    const auto i = size_t(id);
    return i < pages.size() ? pages[i] : nullptr;
}

QWidget* MainWindow::page(PageId id) {
    const auto i = size_t(id);
    if (i >= pages.size())
        return nullptr;
    if (!pages[i]) {
        QWidget* built = pageList()[i].create(services(), holders[i]);
        pages[i] = built;
        holders[i]->layout()->addWidget(built);
        connectPage(id, built);
        // Shown now, not from the layout's queued call: a page built for the
        // tab just opened gets its showEvent before the click returns.
        built->show();
    }
    return pages[i];
}

HintWindow* MainWindow::hintWindow() const { return gloal::getInstance()->hintWindow; }

StickDirectionPicker* MainWindow::stickKeyPicker() const { return gloal::getInstance()->stickKeyPicker; }

void MainWindow::connectPage(PageId id, QWidget* built) {
    applyFonts(built);
    keyboard::followLayout(built);
    if (auto* tab = qobject_cast<PageBase*>(built))
        connect(tab, &PageBase::backRequested, this, [this] { unsaved->leave([this] { setPageState(1); }); });
    for (int s = 0; s < ProfileModel::kSectionCount; ++s) {
        const auto section = ProfileModel::Section(s);
        if (pageOfSection(section) != id)
            continue;
        // What the model read or imported before the page existed.
        model->replay(section);
        if (auto* tab = qobject_cast<PageBase*>(built))
            tab->setUnsaved(model->edited(section));
    }
    if (auto* other = qobject_cast<OtherPage*>(built)) {
        other->setPageFont(windowFont);
        connect(other, &OtherPage::sigShowKeyComb, this, &MainWindow::showKeyComb);
    }
    // The stick-direction picker answers the page that opened it; made once.
    StickDirectionPicker* picker = stickKeyPicker();
    if (!picker)
        return;
    if (auto* sticks = qobject_cast<StickPage*>(built))
        connect(picker, &StickDirectionPicker::onStickKeyChosen, sticks, [sticks](const QString& key) { sticks->keySelectClick(key); });
    if (auto* motion = qobject_cast<MotionPage*>(built))
        connect(picker, &StickDirectionPicker::onMotionKeyChosen, motion, [motion](const QString& key) { motion->SelectBtnClick(key); });
}

void MainWindow::showKeyComb() {
    keyComb->move((width() - keyComb->width()) / 2, (height() - keyComb->height()) / 2);
    keyComb->show();
    keyComb->raise();
}

void MainWindow::showNotice(const QString& text) {
    notice->move((width() - notice->width()) / 2, (height() - notice->height()) / 2);
    notice->showNotice(text);
}

void MainWindow::saveNotConfirmed() {
    showNotice(tr("控制器未确认保存，设置未写入控制器。页面上的修改仍然保留。"));
}

void MainWindow::beginBusy(const QString& text) {
    if (busyDepth++ == 0) {
        cover->setGeometry(rect());
        cover->show();
        cover->raise();
        cover->setFocus(Qt::OtherFocusReason);
    }
    toast->move((cover->width() - toast->width()) / 2, (cover->height() - toast->height()) / 2);
    if (text.isEmpty())
        toast->showSaving();
    else
        toast->showNotice(text, 0);
}

void MainWindow::endBusy() {
    if (busyDepth == 0 || --busyDepth > 0)
        return;
    cover->hide();
}

void MainWindow::buildUi() {
    setObjectName(QStringLiteral("MainWindow"));
    setMinimumSize(1400, 800);
    resize(1400, 800);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);

    pageArea = new QWidget(this);
    pageArea->setObjectName(QStringLiteral("pageArea"));
    pageArea->setMinimumSize(1400, 800);
    setCentralWidget(pageArea);
    titleArea = new QWidget(pageArea);
    titleArea->setObjectName(QStringLiteral("titleArea"));
    titleArea->setGeometry(0, 0, 1400, 800);

    MaintabWidget = new QTabWidget(titleArea);
    MaintabWidget->setObjectName(QStringLiteral("MaintabWidget"));
    MaintabWidget->setGeometry(0, 48, 1400, 752);
    MaintabWidget->tabBar()->setCursor(Qt::PointingHandCursor);

    titleBar = new QWidget(titleArea);
    titleBar->setObjectName(QStringLiteral("widget"));
    titleBar->setGeometry(0, 0, 1400, 48);
    titleBar->setFixedHeight(48);
    logoWid = new QWidget(titleBar);
    logoWid->setObjectName(QStringLiteral("widget_2"));
    logoWid->setGeometry(20, 14, 22, 20);
    titleLab = new QLabel(titleBar);
    titleLab->setObjectName(QStringLiteral("label"));
    titleLab->setGeometry(52, 14, 450, 20);
    titleLab->setProperty("font-size", 16);
    restartHintLab = new QLabel(titleBar);
    restartHintLab->setObjectName(QStringLiteral("restartHintLab"));
    restartHintLab->setGeometry(620, 14, 360, 20);
    restartHintLab->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    restartHintLab->setProperty("font-size", 13);
    restartHintLab->hide();
    scaleCheck = new QCheckBox(titleBar);
    scaleCheck->setObjectName(QStringLiteral("scaleBox"));
    scaleCheck->setGeometry(990, 9, 130, 30);
    scaleCheck->setCursor(Qt::PointingHandCursor);
    comboBox = new QComboBox(titleBar);
    comboBox->setObjectName(QStringLiteral("comboBox"));
    comboBox->setGeometry(1130, 12, 120, 25);
    comboBox->setView(new QListView(comboBox));
    comboBox->setCursor(Qt::PointingHandCursor);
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

void MainWindow::retranslateUi() {
    // The product's name, as in the menu entry, for the task bar and Alt+Tab.
    setWindowTitle(QStringLiteral("KARVONITE GamePad"));
    const QString names[] = {tr("简体中文"), tr("English"), tr("German"),
                             tr("French"), tr("Italian"), tr("Spanish")};
    for (int i = 0; i < 6; ++i)
        comboBox->setItemText(i, names[i]);
    scaleCheck->setText(tr("4K适配"));
    scaleCheck->setToolTip(applyDoubleSize ? tr("界面放大两倍，适合4K屏幕；不勾选时跟随桌面的缩放")
                                           : tr("界面放大两倍，适合4K屏幕，重启软件后生效"));
    comboBox->setAccessibleName(tr("语言"));
    keyboard::setPictureName(btnSet, tr("设置"));
    keyboard::setPictureName(miniBtn, tr("最小化"));
    keyboard::setPictureName(clsBtn, keyboard::closeName());
    restartHintLab->setText(scaleRefused ? tr("屏幕太小，无法放大两倍") : tr("重启软件后生效"));
}

void MainWindow::setPageState(int state) {
    if (state == 0 && !diagnosis->running()) {
        guide->showDiagnosis(DeviceDiagnosis{});   // nothing stale from an earlier absence
        diagnosis->start();
    }
    else if (state == 1 || state == 2)
        diagnosis->stop();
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
    titleBar->raise();
    // Without a controller the guide shows; with one, the profiles or a profile.
    tray->setConnected(state != 0);
}

int MainWindow::pageState() const {
    if (MaintabWidget->isVisibleTo(titleArea))
        return 2;
    if (profilePage->isVisibleTo(titleArea))
        return 1;
    return 0;
}

void MainWindow::onPresenceChanged(int state) {
    // Known again once the profile page has asked the controller.
    tray->setActiveProfile(0);
    if (state == 1) {
        setPageState(1);
        profilePage->selectActiveProfile();
        switchLanguage(comboBox->currentIndex());
    } else {
        // What waits for the controller cannot happen now.
        queue->failQueued();
        calibration->finish();
        if (model->anyEdited() && pageState() == 2)
            showNotice(tr("控制器已断开：尚未保存的更改没有写入控制器。"));
        setPageState(0);
    }
    if (auto* popup = qobject_cast<SettingsPopup*>(settings.data()))
        QMetaObject::invokeMethod(popup, &SettingsPopup::updateVerionInfo, Qt::QueuedConnection);
}

// The language's font on every control under root; a control that names its
// own size keeps it.
void MainWindow::applyFonts(QWidget* root) {
    const int tabPixels = languageIndex == 0 ? 18 : 16;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    if (root != this)
        widgets.prepend(root);
    for (QWidget* w : widgets) {
        const QVariant size = w->property("font-size");
        if (size.isValid()) {
            QFont sized = windowFont;
            sized.setPixelSize(size.toInt());
            w->setFont(sized);
        } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            tabs->tabBar()->setStyleSheet(
                QStringLiteral("QTabBar{font-family:%1;font-size:%2px;font-weight:bold;}")
                    .arg(windowFont.family())
                    .arg(tabPixels));
        } else {
            w->setFont(windowFont);
        }
    }
}

void MainWindow::switchLanguage(int index) {
    const bool known = index >= 0 && index < int(std::size(kLanguages));
    const LanguageEntry& entry = kLanguages[known ? index : 0];
    QFont font(QString::fromUtf8(entry.family));
    font.setItalic(false);
    font.setPixelSize(entry.pixelSize);
    languageIndex = known ? index : 0;
    windowFont = font;

    qApp->removeTranslator(&qtTranslator);
    if (qtTranslator.load(QStringLiteral("qtbase_") + QLatin1String(entry.qtLocale),
                          QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
        qApp->installTranslator(&qtTranslator);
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

    applyFonts(this);
    if (auto* other = qobject_cast<OtherPage*>(builtPage(PageId::Other)))
        other->setPageFont(font);
    // Where the desktop leaves drawing the tray menu to the program.
    tray->menu()->setFont(font);
}

QString MainWindow::tabTitle(PageId id) const {
    const QString title = tr(pageList()[size_t(id)].title);
    for (int s = 0; s < ProfileModel::kSectionCount; ++s) {
        if (pageOfSection(ProfileModel::Section(s)) == id && model->edited(ProfileModel::Section(s)))
            return title + QStringLiteral(" \u25CF");   // a dot: not yet saved
    }
    return title;
}

void MainWindow::markUnsaved(int section, bool edited) {
    const PageId id = pageOfSection(ProfileModel::Section(section));
    MaintabWidget->setTabText(int(id), tabTitle(id));
    // A page not built yet takes the mark when it is.
    if (auto* tab = qobject_cast<PageBase*>(builtPage(id)))
        tab->setUnsaved(edited);
}

void MainWindow::translateUI() {
    for (const PageEntry& entry : pageList())
        MaintabWidget->setTabText(int(entry.id), tabTitle(entry.id));
    titleLab->setText(tr("Karvonite Gamepad 控制器设置"));
    const QString picture = paths::resourcePath(textPicturePath(TextPicture::Guide, languageIndex));
    // Only the picture's own widget: the diagnosis panel over it draws its own.
    guide->setStyleSheet(
        QStringLiteral("#bgWid { background-image: url(\"%1\");background-repeat:no-repeat;}").arg(picture));
    keyComb->setLanguageImage(languageIndex);
}

void MainWindow::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) {
        translateUI();
        retranslateUi();
    }
    QMainWindow::changeEvent(e);
}

void MainWindow::on_btnSet_clicked() {
    if (!settings)
        return;
    // In window coordinates: the content may sit inside a larger window.
    const QPoint at = btnSet->mapTo(this, QPoint(0, 0));
    settings->move(at.x() - settings->width() + 50, at.y() + 50);
    settings->show();
    settings->raise();
}

void MainWindow::CloseBtn() {
    if (streamer)
        streamer->close();
    close();
}

void MainWindow::MiniBtnClick() { showMinimized(); }

void MainWindow::showInBackground() {
    if (tray->canHoldWindow())
        hide();
    else
        showMinimized();
}

void MainWindow::closeToBackground() {
    const bool toTray = tray->canHoldWindow();
    if (!toTray && !minimiseExplained) {
        minimiseExplained = true;
        // Stays until closed: it is there when the window comes back.
        notice->move((width() - notice->width()) / 2, (height() - notice->height()) / 2);
        notice->showNotice(stillRunningText(), 0);
    }
    showInBackground();
    if (toTray)
        tray->tellStillRunning();
}

QString MainWindow::stillRunningText() {
    return tr("窗口已最小化，程序仍在运行。要退出，请在设置中将“关闭窗口时”设为“关闭软件”。");
}

void MainWindow::bringToFront() {
    showNormal();
    raise();
    // Wayland lets no program take the focus by itself (Qt warns and does
    // nothing); the compositor decides.
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        activateWindow();
}

void MainWindow::setTrayIconEnabled(bool enabled) {
    writeUserSetting(QStringLiteral("TrayIcon"), enabled ? QStringLiteral("1") : QStringLiteral("0"));
    tray->setEnabled(enabled);
}

void MainWindow::buildTray(std::function<bool()> available) {
    tray = new TrayIcon(std::move(available), this);
    connect(tray, &TrayIcon::openWindowRequested, this, &MainWindow::bringToFront);
    connect(tray, &TrayIcon::streamerWindowRequested, this, [this](bool shown) { showStreamerWindow(this, shown); });
    connect(tray, &TrayIcon::quitRequested, this, [this] {
        // Unsaved edits are asked about in the window, so it must be seen.
        if (model->anyEdited())
            bringToFront();
        CloseBtn();
    });
    connect(profilePage, &ProfilePage::activeProfileRead, tray, &TrayIcon::setActiveProfile);
}

// The close request of the window system (its menu, a logout) always ends
// the program, whatever the close button is set to do.
void MainWindow::closeEvent(QCloseEvent* e) {
    if (!closeConfirmed && model->anyEdited()) {
        e->ignore();
        unsaved->leave([this] {
            closeConfirmed = true;
            close();
        });
        return;
    }
    closeConfirmed = false;
    if (streamer)
        streamer->close();
    e->accept();
    if (quitApplication)
        quitApplication();
}

void MainWindow::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    if (cover)
        cover->setGeometry(rect());
}

void MainWindow::applyCloseAction(bool quit) {
    closeAction = quit;
    disconnect(clsBtn, &QPushButton::clicked, this, nullptr);
    if (quit)
        connect(clsBtn, &QPushButton::clicked, this, &MainWindow::CloseBtn);
    else
        connect(clsBtn, &QPushButton::clicked, this, &MainWindow::closeToBackground);
}

void MainWindow::setCloseAction(bool quit) {
    writeUserSetting(QStringLiteral("CloseAction"), quit ? QStringLiteral("1") : QStringLiteral("0"));
    applyCloseAction(quit);
}

void MainWindow::setAutoStartEnabled(bool enabled) {
    autoStart = enabled;
    writeUserSetting(QStringLiteral("AutoStart"), enabled ? QStringLiteral("1") : QStringLiteral("0"));
    if (!setAutoStart(enabled))
        qWarning("autostart entry could not be %s", enabled ? "written" : "removed");
}

void MainWindow::on4KToggled(bool checked) {
    writeUserSetting(QLatin1String(kScale4KSetting), checked ? QStringLiteral("1") : QStringLiteral("0"));
    const bool held = applyDoubleSize ? applyDoubleSize(checked) : true;
    scaleRefused = checked && !held;
    retranslateUi();
    // Applied at once, the hint only says when the screen is too small.
    restartHintLab->setVisible(applyDoubleSize ? scaleRefused : checked != scaleAtStart);
}

void MainWindow::setDoubleSizeHandler(std::function<bool(bool)> apply) {
    applyDoubleSize = std::move(apply);
    retranslateUi();
    if (applyDoubleSize && scaleCheck->isChecked())
        on4KToggled(true);
}

bool MainWindow::onDragArea(const QPoint& pos) const {
    if (!titleBar->geometry().contains(pos))
        return false;
    const QPoint inBar = titleBar->mapFrom(this, pos);
    for (const QWidget* w : {static_cast<QWidget*>(comboBox), static_cast<QWidget*>(scaleCheck)}) {
        if (w->geometry().contains(inBar))
            return false;
    }
    return true;
}
