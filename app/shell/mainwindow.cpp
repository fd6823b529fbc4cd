#include "mainwindow.h"

#include "activeprofilewatch.h"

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
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWindow>

#include "appfonts.h"
#include "calibration.h"
#include "device.h"
#include "profilefields.h"
#include "threads.h"
#include "keycombinationhelp.h"
#include "devicequeue.h"
#include "keyboardaccess.h"
#include "profilemodel.h"
#include "profilesaver.h"
#include "unsavedprompt.h"
#include "livefeed.h"
#include "frameless.h"
#include "profilepage.h"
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
#include "keys/keypage.h"
#include "motion/motionpage.h"
#include "other/otherpage.h"
#include "sticks/stickpage.h"
#include "streamer/streamerwindow.h"
#include "calibrationhint/hintwindow.h"
#include "trayicon.h"
#include "windowbackground.h"

#include <algorithm>

const char* const kScale4KSetting = "Scale4K";

bool stored4KScaling() {
    QString value;
    readUserSetting(QLatin1String(kScale4KSetting), value);
    return value.toInt() == 1;
}

namespace {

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
    if (!shown && !w->streamerWindowBuilt())
        return;
    if (QWidget* streamer = w->streamerWindow()) {
        streamer->setVisible(shown);
        if (shown)
            streamer->raise();
    }
}

constexpr int kTitleBarHeight = 48;

}  // namespace

MainWindow::MainWindow(QWidget* parent, std::function<bool()> trayAvailable)
    : QMainWindow(parent),
      model(std::make_unique<ProfileModel>()),
      controller(std::make_unique<Device>()),
      saver(std::make_unique<ProfileSaver>(*model, controller->queue())) {
    quitApplication = [] { QCoreApplication::quit(); };
    keyboard::installAccessibility();
    installFontSubstitutions();
    // Every page and the profile read-back rely on the key tables, so they
    // exist before any page is built.
    buildKeyTables();
    // Before any widget: each is then polished once, when it first shows,
    // instead of again when the style sheet arrives.
    loadStyleSheet();
    buildUi();
    buildSharedWindows();
    buildLayers();
    buildBusyCover();
    buildTray(std::move(trayAvailable));
    connectDevice();
    connectSettingsPopup();
    connectUnsavedEdits();
    installShortcuts();
    restoreSettings();
}

// The windows the pages share, hidden until used.
void MainWindow::buildSharedWindows() {
    // The stick-direction key picker of the stick and motion pages: one for
    // the whole run, in the window's bottom-right corner.
    // The calibration window follows the calibration service.
    hint = new HintWindow(&controller->calibration(), this);
    // Esc ends the calibration, as the window's exit button does.
    keyboard::installPopup(hint);
    hint->anchor = [this]() -> QWidget* { return MaintabWidget->isVisible() ? MaintabWidget->currentWidget() : nullptr; };

    notice = new MessageTips(this);
    notice->setObjectName(QStringLiteral("noticeTips"));
    notice->hide();

    settings = new SettingsPopup(&controller->queue(), this);
    settings->hide();
    keyboard::installPopup(settings);
    auto* background = new WindowBackground(pageArea);
    background->setPicture(settings->backgroundPicture());
    connect(settings, &SettingsPopup::sigBackground, background, [background](const QString& picture) {
        background->setPicture(picture);
    });
}

// The guide, the profile page and the tabs, whose pages are built on first show.
void MainWindow::buildLayers() {
    guide = new ConnectionGuide(titleArea);
    diagnosis = new DiagnosisWatch(controller->queue(), this);
    connect(diagnosis, &DiagnosisWatch::diagnosed, guide, &ConnectionGuide::showDiagnosis);
    profilePage = new ProfilePage(services(), titleArea);
    profilePage->move(0, kTitleBarHeight);
    keyboard::followLayout(profilePage);
    keyboard::followLayout(titleBar);
    connect(profilePage, &ProfilePage::sigProfileOpened, this, [this] { setPageState(2); });
    // Followed while the window or the tray shows it.
    activeWatch = new ActiveProfileWatch(*controller, this);
    activeWatch->setSeen([this] { return (isVisible() && !isMinimized()) || (tray && tray->isShown()); });
    connect(activeWatch, &ActiveProfileWatch::activeProfileChanged, profilePage, &ProfilePage::showControllerProfile);
    connect(activeWatch, &ActiveProfileWatch::activeProfileChanged, this, &MainWindow::showEditedProfile);
    connect(profilePage, &ProfilePage::sigNotice, this, &MainWindow::showNotice);

    for (const PageEntry& entry : pageList()) {
        auto* holder = new QWidget(this);
        auto* layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        holders[size_t(entry.id)] = holder;
        MaintabWidget->insertTab(int(entry.id), holder, QString());
    }
    // Pages cost their pictures and widgets only once the user opens them
    // (connected after the tabs exist: the first one inserted is current).
    connect(MaintabWidget, &QTabWidget::currentChanged, this, [this](int index) {
        if (index >= 0 && index < kPageCount && pageState() == 2)
            page(PageId(index));
    });
    MaintabWidget->setVisible(true);
    profilePage->hide();
    titleBar->setGeometry(0, 0, 1400, kTitleBarHeight);
}

// While a save or a read-back runs nothing else may start: the cover takes
// every click and key press below the title bar, the toast on it says why.
// It lies over the pages, the settings popup and the pickers; the title bar
// stays usable (close, minimise, move, language).
void MainWindow::buildBusyCover() {
    cover = new QWidget(this);
    cover->setObjectName(QStringLiteral("busyCover"));
    cover->setFocusPolicy(Qt::StrongFocus);
    keyboard::returnFocusAfter(cover);
    cover->setAttribute(Qt::WA_StyledBackground);
    cover->hide();
    toast = new MessageTips(cover);
    toast->clsBtn->hide();
}

void MainWindow::connectDevice() {
    connect(controller.get(), &Device::presenceChanged, this,
            [this](bool present) { onPresenceChanged(present ? 1 : 0); });
    DeviceQueue& queue = controller->queue();
    connect(&queue, &DeviceQueue::busyChanged, this, &MainWindow::showBusy);
    connect(&queue, &DeviceQueue::busyKindChanged, this, &MainWindow::showBusyText);
    connect(&queue, &DeviceQueue::saveNotConfirmed, this, &MainWindow::saveNotConfirmed);
    connect(saver.get(), &ProfileSaver::refused, this, [this](ProfileSaver::Refusal why) {
        showNotice(why == ProfileSaver::Refusal::NoProfile
                       ? tr("没有打开的配置，无法保存。请先在配置列表中打开一个配置。")
                       : tr("配置没有从控制器完整读取，无法保存。请返回配置列表，重新打开这个配置。"));
    });
}

// The settings popup's switches and what they switch: settings of the
// program, and the air mouse in the profile model. No page is built for them.
void MainWindow::connectSettingsPopup() {
    connect(settings, &SettingsPopup::sigAutoStart, this, &MainWindow::setAutoStartEnabled);
    connect(settings, &SettingsPopup::sigCloseAction, this, &MainWindow::setCloseAction);
    connect(settings, &SettingsPopup::sigUpgrade, this, [this](bool enabled) {
        // Queued: the switch finishes toggling before the check's dialogs.
        // The firmware check lives on the other page, built for it if need be.
        if (enabled)
            QMetaObject::invokeMethod(this, [this] {
                if (auto* other = qobject_cast<OtherPage*>(page(PageId::Other)))
                    other->checkFirmware();
            }, Qt::QueuedConnection);
    });
    connect(settings, &SettingsPopup::streamerWindowToggled, this, [this](bool enabled) { showStreamerWindow(this, enabled); });
    connect(settings, &SettingsPopup::streamerWindowToggled, tray, &TrayIcon::setStreamerWindowShown);
    connect(settings, &SettingsPopup::sigTrayIcon, this, &MainWindow::setTrayIconEnabled);
    connect(settings, &SettingsPopup::sigFlyMouse, this, &MainWindow::setAirMouse);
    connect(model.get(), &ProfileModel::changed, this, [this](ProfileModel::Section section) {
        if (section == ProfileModel::Section::Motion)
            settings->setFlyMouseChecked(airMouseOn(model->profileProps()));
    });
}

// Edits the controller has not got: marked on their tab and save button,
// asked about before the profile is left.
void MainWindow::connectUnsavedEdits() {
    unsaved = new UnsavedPrompt(
        *model, *saver, [](ProfileModel::Section s) { return pageName(pageOfSection(s)); }, this);
    connect(model.get(), &ProfileModel::editedChanged, this,
            [this](ProfileModel::Section s, bool edited) { markUnsaved(int(s), edited); });
    profilePage->confirmLeave = [this](std::function<void()> proceed) { unsaved->leave(std::move(proceed)); };
}

// The keyboard's way through the tab pages: Ctrl+S saves the profile's
// edits, Ctrl+Tab / Ctrl+PgDn and Ctrl+Shift+Tab / Ctrl+PgUp walk the tabs,
// from wherever the focus is. Nothing starts while the busy cover is up.
void MainWindow::installShortcuts() {
    const auto tabsUsable = [this] { return pageState() == 2 && !cover->isVisible(); };
    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this, [this, tabsUsable] {
        if (tabsUsable())
            commitEdits();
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

    connect(miniBtn, &QPushButton::clicked, this, &QWidget::showMinimized);
    connect(btnSet, &QPushButton::clicked, this, &MainWindow::on_btnSet_clicked);
    connect(comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &MainWindow::switchLanguage);
    connect(scaleCheck, &QCheckBox::toggled, this, &MainWindow::on4KToggled);
    // Title bar drags the window, except over its controls.
    drag = FramelessDrag::install(this, titleBar, [this](const QPoint& pos) { return onDragArea(pos); });
}

// The style sheet, the language, the switches and the fonts as stored.
void MainWindow::restoreSettings() {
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
    settings->setSwitches(autoStart, closeAction, trayOn);

    scaleAtStart = stored4KScaling();
    {
        const QSignalBlocker block(scaleCheck);
        scaleCheck->setChecked(scaleAtStart);
    }

    registerApplicationFonts(paths::resourceDir());
}

MainWindow::~MainWindow() {
    delete streamer.data();
    // The widgets go before the services they were built with.
    const QObjectList kids = children();
    for (QObject* kid : kids) {
        if (kid->isWidgetType())
            delete kid;
    }
}

PageServices MainWindow::services() const {
    PageServices s = servicesOf(*controller, model.get());
    s.saver = saver.get();
    s.stickPicker = stickPicker;
    s.hintWindow = hint;
    auto* self = const_cast<MainWindow*>(this);
    s.notice = [self](const QString& text) { self->showNotice(text); };
    return s;
}

QWidget* MainWindow::settingsPopup() const { return settings; }

QWidget* MainWindow::builtPage(PageId id) const {
    const auto i = size_t(id);
    return i < pages.size() ? pages[i] : nullptr;
}

QWidget* MainWindow::page(PageId id) {
    const auto i = size_t(id);
    if (i >= pages.size())
        return nullptr;
    if (!pages[i]) {
        if (id == PageId::Sticks || id == PageId::Motion)
            stickKeyPicker();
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

void MainWindow::connectPage(PageId id, QWidget* built) {
    applyFonts(built);
    keyboard::followLayout(built);
    if (auto* tab = qobject_cast<PageBase*>(built)) {
        connect(tab, &PageBase::backRequested, this, [this] { unsaved->leave([this] { setPageState(1); }); });
        connect(tab, &PageBase::saveRequested, this, &MainWindow::commitEdits);
    }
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
    // The controller did not take the key page's mode: back to the test tab.
    if (auto* keys = qobject_cast<KeyPage*>(built))
        connect(keys, &KeyPage::modeRefused, this, [this] { setPageState(2); });
    // The stick-direction picker answers the page that opened it; made once.
    if (auto* sticks = qobject_cast<StickPage*>(built))
        connect(stickKeyPicker(), &StickDirectionPicker::onStickKeyChosen, sticks, [sticks](const QString& key) { sticks->keySelectClick(key); });
    if (auto* motion = qobject_cast<MotionPage*>(built))
        connect(stickKeyPicker(), &StickDirectionPicker::onMotionKeyChosen, motion, [motion](const QString& key) { motion->SelectBtnClick(key); });
}

void MainWindow::showKeyComb() {
    KeyCombinationHelp* help = keyCombHelp();
    help->move((width() - help->width()) / 2, (height() - help->height()) / 2);
    help->show();
    help->raise();
}

// The three windows below are built when first asked for: most runs never
// open them, and their pictures cost memory and start-up time. The streamer
// window is top-level, owned by this window and kept for the rest of the
// run once built (a close only hides it).
QWidget* MainWindow::streamerWindow() {
    if (!streamer) {
        streamer = new StreamerWindow(services());
        settings->followStreamerWindow(streamer);
    }
    return streamer;
}

StickDirectionPicker* MainWindow::stickKeyPicker() {
    if (!stickPicker) {
        stickPicker = new StickDirectionPicker(this);
        keyboard::installPopup(stickPicker);
        applyFonts(stickPicker);
    }
    return stickPicker;
}

KeyCombinationHelp* MainWindow::keyCombHelp() {
    if (!keyComb) {
        keyComb = new KeyCombinationHelp(this);
        keyComb->hide();
        keyboard::installPopup(keyComb);
        keyComb->setLanguageImage(languageIndex);
        applyFonts(keyComb);
    }
    return keyComb;
}

void MainWindow::showNotice(const QString& text) {
    notice->move((width() - notice->width()) / 2, (height() - notice->height()) / 2);
    notice->showNotice(text);
}

void MainWindow::saveNotConfirmed() {
    showNotice(tr("控制器未确认保存，设置未写入控制器。页面上的修改仍然保留。"));
}

void MainWindow::commitEdits() {
    saver->commit();
}

void MainWindow::showBusy(bool busy) {
    // Nothing that starts device work may be reached meanwhile; the title
    // bar's own controls stay.
    btnSet->setEnabled(!busy);
    if (!busy) {
        cover->hide();
        return;
    }
    cover->setGeometry(0, kTitleBarHeight, width(), height() - kTitleBarHeight);
    cover->show();
    cover->raise();
    titleBar->raise();
    cover->setFocus(Qt::OtherFocusReason);
    showBusyText();
}

void MainWindow::showBusyText() {
    if (!cover->isVisible())
        return;
    toast->move((cover->width() - toast->width()) / 2, (cover->height() - toast->height()) / 2);
    if (controller->queue().busyKind() == DeviceQueue::Kind::ReadBack)
        toast->showNotice(tr("正在读取配置，请稍等……"), 0);
    else
        toast->showSaving();
}

void MainWindow::setAirMouse(bool on) {
    ProfileProperties record = model->profileProps();
    // The switch following the model reports back what the model holds.
    if (airMouseOn(record) == on)
        return;
    ::setAirMouse(record, on);
    model->setFields(ProfileModel::Section::Motion, record);
    // A program switch takes effect at once: the motion goes to the
    // controller, the other pages' edits wait for their own save.
    saver->commit({}, {ProfileModel::Section::Motion});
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
    editedProfileLab = new QLabel(titleBar);
    editedProfileLab->setObjectName(QStringLiteral("editedProfileLab"));
    editedProfileLab->setGeometry(520, 14, restartHintLab->geometry().right() + 1 - 520, 20);
    editedProfileLab->setProperty("font-size", 14);
    editedProfileLab->hide();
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
    if (activeWatch)
        showEditedProfile();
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
        page(PageId::Test);   // the tab shown first, built when it shows
        guide->hide();
        profilePage->hide();
        MaintabWidget->raise();
        break;
    default:
        return;
    }
    activeWatch->setPresent(state != 0);
    showEditedProfile();
    titleBar->raise();
    // Without a controller the guide shows; with one, the profiles or a profile.
    tray->setConnected(state != 0);
}

void MainWindow::showEditedProfile() {
    const int edited = model->profileIndex() + 1;
    const int active = activeWatch->activeProfile();
    QString text;
    if (edited > 0 && active > 0 && active != edited)
        text = tr("正在编辑%1 · 控制器正在使用%2")
                   .arg(ProfilePage::profileName(edited - 1), ProfilePage::profileName(active - 1));
    else if (edited > 0)
        text = tr("正在编辑%1").arg(ProfilePage::profileName(edited - 1));
    // Left of the restart hint when that shows, shortened rather than under it.
    int right = restartHintLab->geometry().right();
    if (restartHintLab->isVisibleTo(titleBar))
        right -= restartHintLab->fontMetrics().horizontalAdvance(restartHintLab->text()) + 24;
    const int left = editedProfileLab->x();
    editedProfileLab->resize(std::max(0, right - left), editedProfileLab->height());
    editedProfileLab->setToolTip(text);
    editedProfileLab->setAccessibleName(text);
    editedProfileLab->setText(editedProfileLab->fontMetrics().elidedText(text, Qt::ElideRight, editedProfileLab->width()));
    editedProfileLab->setVisible(pageState() == 2 && !text.isEmpty());
}

int MainWindow::pageState() const {
    if (MaintabWidget->isVisibleTo(titleArea))
        return 2;
    if (profilePage->isVisibleTo(titleArea))
        return 1;
    return 0;
}

void MainWindow::onPresenceChanged(int state) {
    if (state == 1) {
        setPageState(1);
        profilePage->followControllerAgain();
        activeWatch->askNow();
        switchLanguage(comboBox->currentIndex());
    } else {
        // What waits for the controller cannot happen now.
        controller->queue().failQueued();
        controller->calibration().finish();
        if (model->anyEdited() && pageState() == 2)
            showNotice(tr("控制器已断开：尚未保存的更改没有写入控制器。"));
        setPageState(0);
    }
    QMetaObject::invokeMethod(settings, &SettingsPopup::updateVerionInfo, Qt::QueuedConnection);
}

// The language's font on every control under root; a control that names its
// own size keeps it.
void MainWindow::applyFonts(QWidget* root) {
    const int tabPixels = languageIndex == 0 ? 18 : 16;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    if (root != this)
        widgets.prepend(root);
    // The style sheet keeps, per control whose rule sets a font part (bold,
    // a size), the font it had when first polished, and gives it back
    // whenever a style sheet above the control changes (a background
    // picture): the start language's font in another language. It keeps the
    // language's font from now on, with the rule's part on top at once, as a
    // new polish would give it.
    static const char* const kStyleSheetFont = "_q_styleSheetWidgetFont";
    auto setFont = [](QWidget* w, const QFont& font) {
        w->setFont(font);
        if (w->property(kStyleSheetFont).isValid()) {
            w->setProperty(kStyleSheetFont, QVariant::fromValue(font));
            w->style()->unpolish(w);
            w->style()->polish(w);
        }
    };
    for (QWidget* w : widgets) {
        const QVariant size = w->property("font-size");
        if (size.isValid()) {
            QFont sized = windowFont;
            sized.setPixelSize(size.toInt());
            setFont(w, sized);
        } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            tabs->tabBar()->setStyleSheet(
                QStringLiteral("QTabBar{font-family:%1;font-size:%2px;font-weight:bold;}")
                    .arg(windowFont.family())
                    .arg(tabPixels));
        } else {
            setFont(w, windowFont);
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
    // Before the language change reaches the pages: they redraw their key
    // pictures then.
    setPictureLanguage(languageIndex);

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
    guide->setPicture(paths::resourcePath(textPicturePath(TextPicture::Guide, languageIndex)));
    if (keyComb)
        keyComb->setLanguageImage(languageIndex);
}

void MainWindow::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) {
        translateUI();
        retranslateUi();
        showBusyText();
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

// The streamer window closes with the window, once the question about
// unsaved edits has been answered (closeEvent).
void MainWindow::CloseBtn() {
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
    connect(activeWatch, &ActiveProfileWatch::activeProfileChanged, tray, &TrayIcon::setActiveProfile);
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
        cover->setGeometry(0, kTitleBarHeight, width(), height() - kTitleBarHeight);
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
    showEditedProfile();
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
