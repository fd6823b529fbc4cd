/*
 * Builds the gear popup's fixed-layout widgets, translates them, and turns each check box and
 * radio button change into one of the popup's signals. The constructor runs in a set order: it
 * builds the widgets, sets their texts, connects them, restores the background choice from the
 * user setting, and then shows the versions. The background choice is written back to that setting
 * under "Background", either as a picture path or as the default word. The firmware versions are
 * read on the device queue each time the popup shows. The readingVersions and readAgain flags
 * merge requests that arrive while a read is still running into one more read.
 */
#include "settingspopup.h"

#include "devicequeue.h"
#include "firmwarecheck.h"
#include "frameless.h"
#include "keyboardaccess.h"
#include "languagewatch.h"
#include "paths.h"
#include "settings.h"
#include "textfit.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QStyleOption>
#include <QTimer>

#include <memory>

namespace {

// user.ini: the background picture's path, or "default".
const char* const kBackgroundSetting = "Background";
// The stored word for the default look; the constructor treats it and an unreadable path alike,
// and leaves background empty.
const char* const kDefaultBackground = "default";

bool readablePicture(const QString& path)
{
    // canRead checks that the file's format can be read without decoding the whole picture, so a
    // missing file or a renamed non-image fails here.
    return !path.isEmpty() && QImageReader(path).canRead();
}

} // namespace

// Returned unopened and parented to parent; the caller shows it. ExistingFile limits the choice to
// one file that exists.
QFileDialog* SettingsPopup::makePictureDialog(QWidget* parent)
{
    QString start = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // Some platforms give no pictures location; the documents folder is then the start.
    if (start.isEmpty())
        start = paths::documentsDir();
    auto* dialog = new QFileDialog(parent, tr("选择背景图片"), start, tr("图片 (*.png *.jpg *.jpeg *.bmp *.webp)"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setOptions(QFileDialog::DontUseNativeDialog);
    dialog->resize(900, 540);
    fitFileDialogColumns(dialog);
    return dialog;
}

// buildUi must run before translateUI, which sets texts on the widgets it creates; the language
// hook runs translateUI again on every change.
SettingsPopup::SettingsPopup(DeviceQueue* queue, QWidget* parent) : QWidget(parent), queue(queue)
{
    setObjectName(QStringLiteral("SettingsPopup"));
    setFixedSize(331, 469);
    setAttribute(Qt::WA_StyledBackground);
    buildUi();
    translateUI();
    translateOnLanguageChange(this, [this] { translateUI(); });
    FramelessDrag::install(this, titleWid);

    connect(clsBtn, &QPushButton::clicked, this, &QWidget::hide);
    // The row is a larger target for its check box, and shows the row last used.
    for (int i = 0; i < kSwitchCount; ++i) {
        QPushButton* row = btnItems[size_t(i)];
        QCheckBox* box = chkBoxes[size_t(i)];
        // click() rather than setChecked, so the box emits clicked and toggled as if the user had
        // clicked it; the next connection then checks this row.
        connect(row, &QPushButton::clicked, box, [box] { box->click(); });
        connect(box, &QCheckBox::clicked, row, [row] { row->setChecked(true); });
    }
    // toggled rather than clicked, so the programmatic changes from setSwitches and
    // setFlyMouseChecked also reach the main window.
    connect(chkBoxes[Upgrade], &QCheckBox::toggled, this, &SettingsPopup::sigUpgrade);
    connect(chkBoxes[AutoStart], &QCheckBox::toggled, this, &SettingsPopup::sigAutoStart);
    connect(chkBoxes[FlyMouse], &QCheckBox::toggled, this, &SettingsPopup::sigFlyMouse);
    connect(chkBoxes[StreamerSwitch], &QCheckBox::toggled, this, &SettingsPopup::streamerWindowToggled);
    connect(chkBoxes[Tray], &QCheckBox::toggled, this, &SettingsPopup::sigTrayIcon);
    // The flag comes from the index property of the radio that toggled: 2 is the quit radio, so
    // true means that closing quits.
    for (QRadioButton* r : closeRadios)
        connect(r, &QRadioButton::toggled, this, [this, r] { emit sigCloseAction(r->property("index").toInt() == 2); });
    // clicked, not toggled: the setChecked calls in the constructor and in usePicture move the
    // radio without opening a dialog or rewriting the setting.
    connect(backgroundRadios[0], &QRadioButton::clicked, this, [this] { onBackgroundClicked(false); });
    connect(backgroundRadios[1], &QRadioButton::clicked, this, [this] { onBackgroundClicked(true); });

    QString stored;
    readUserSetting(QLatin1String(kBackgroundSetting), stored);
    // A stored path that no longer reads leaves the default look in place, but the setting itself
    // is not rewritten here.
    if (stored != QLatin1String(kDefaultBackground) && readablePicture(stored))
        background = stored;
    backgroundRadios[background.isEmpty() ? 0 : 1]->setChecked(true);
    // versions start at zero, so the labels show that value until the first read returns.
    showVersions();
}

// Every geometry is fixed to the 331 x 469 size that the constructor sets before this runs; the
// version block's height depends on it.
void SettingsPopup::buildUi()
{
    titleWid = new QWidget(this);
    titleWid->setObjectName(QStringLiteral("titleWid"));
    titleWid->setGeometry(0, 0, 331, 32);
    titleLab = new QLabel(titleWid);
    titleLab->setObjectName(QStringLiteral("titleLab"));
    titleLab->setGeometry(10, 0, 200, 32);
    titleLab->setAttribute(Qt::WA_TransparentForMouseEvents);
    clsBtn = new QPushButton(titleWid);
    clsBtn->setObjectName(QStringLiteral("clsBtn"));
    clsBtn->setGeometry(303, 7, 18, 18);
    clsBtn->setCursor(Qt::PointingHandCursor);

    contentWid = new QWidget(this);
    contentWid->setObjectName(QStringLiteral("contentWid"));
    contentWid->setGeometry(0, 32, 331, 437);

    // Switch rows, 30 high, below the title and above the first section.
    auto* rows = new QWidget(this);
    rows->setObjectName(QStringLiteral("switchListWid"));
    // Five rows of 30 give 150 pixels, placed from y 36 to 186.
    rows->setGeometry(0, 36, 331, kSwitchCount * 30);
    for (int i = 0; i < kSwitchCount; ++i) {
        auto* row = new QPushButton(rows);
        row->setObjectName(QStringLiteral("btnItem"));
        row->setGeometry(8, i * 30, 315, 30);
        row->setCheckable(true);
        // All rows share the parent rows, so auto-exclusivity keeps at most one row checked at a
        // time.
        row->setAutoExclusive(true);
        row->setCursor(Qt::PointingHandCursor);
        // The keyboard goes to the check box; the row is for the mouse.
        row->setFocusPolicy(Qt::NoFocus);
        auto* box = new QCheckBox(row);
        box->setObjectName(QStringLiteral("chkBox"));
        box->setGeometry(16, 0, 290, 30);
        box->setProperty("index", i + 1);
        box->setCursor(Qt::PointingHandCursor);
        btnItems[size_t(i)] = row;
        chkBoxes[size_t(i)] = box;
    }

    // The header label is returned through the pointer, so the caller's member field (closeLab or
    // backgroundLab) is set.
    auto section = [this](int y, QLabel** header) {
        auto* w = new QWidget(this);
        w->setObjectName(QStringLiteral("sectionWid"));
        w->setGeometry(0, y, 331, 84);
        *header = new QLabel(w);
        (*header)->setObjectName(QStringLiteral("sectionLab"));
        (*header)->setGeometry(24, 10, 290, 24);
        return w;
    };
    // Indices 1 to 4 run across both sections; they name the style-sheet objects radioBtn1 to
    // radioBtn4 and give the index property that the close radios read.
    auto radio = [](QWidget* parent, int index, int x) {
        auto* r = new QRadioButton(parent);
        r->setObjectName(QStringLiteral("radioBtn%1").arg(index));
        r->setGeometry(x, 42, 140, 28);
        r->setProperty("index", index);
        r->setCursor(Qt::PointingHandCursor);
        return r;
    };
    // With five rows: 36 + 150 = 186. The close section covers 186 to 270, and the background
    // section covers 270 to 354.
    const int sectionsTop = 36 + kSwitchCount * 30;
    QWidget* closeWid = section(sectionsTop, &closeLab);
    closeRadios = {{radio(closeWid, 1, 40), radio(closeWid, 2, 180)}};
    QWidget* backgroundWid = section(sectionsTop + 84, &backgroundLab);
    backgroundRadios = {{radio(backgroundWid, 3, 40), radio(backgroundWid, 4, 180)}};

    // The two version lines take 89 pixels; the rest is margin.
    auto* versionWid = new QWidget(this);
    versionWid->setObjectName(QStringLiteral("sectionWid"));
    // 469 - (186 + 168) = 115 pixels high for the version block.
    versionWid->setGeometry(0, sectionsTop + 168, 331, height() - (sectionsTop + 168));
    for (int i = 0; i < 2; ++i) {
        auto* l = new QLabel(versionWid);
        l->setObjectName(QStringLiteral("versionLab%1").arg(i + 1));
        l->setGeometry(35, i == 0 ? 16 : 59, 280, 30);
        versionLabs[size_t(i)] = l;
    }
}

// Ends with showVersions because the version prefixes are translated text and must be rebuilt on a
// language change.
void SettingsPopup::translateUI()
{
    titleLab->setText(tr("设置"));
    keyboard::setPictureName(clsBtn, keyboard::closeName());
    chkBoxes[Upgrade]->setText(tr("驱动更新"));
    chkBoxes[AutoStart]->setText(tr("开机启动"));
    chkBoxes[FlyMouse]->setText(tr("飞鼠功能"));
    chkBoxes[StreamerSwitch]->setText(tr("主播窗口"));
    chkBoxes[Tray]->setText(tr("托盘图标"));
    chkBoxes[Upgrade]->setToolTip(tr("勾选后立即检查控制器是否有新固件"));
    chkBoxes[Tray]->setToolTip(tr("在系统托盘中显示图标。选择“最小化”时，关闭窗口会将其隐藏到托盘。"));
    closeLab->setText(tr("关闭窗口时"));
    closeRadios[0]->setText(tr("最小化"));
    closeRadios[1]->setText(tr("关闭软件"));
    backgroundLab->setText(tr("更换背景"));
    backgroundRadios[0]->setText(tr("默认"));
    backgroundRadios[1]->setText(tr("自定义"));
    showVersions();
}

void SettingsPopup::paintEvent(QPaintEvent*)
{
    QStyleOption opt;
    opt.initFrom(this);
    QPainter p(this);
    // A plain QWidget subclass draws its style-sheet background only through PE_Widget; without
    // this, the popup's background rule would not paint.
    style()->drawPrimitive(QStyle::PE_Widget, &opt, &p, this);
}

void SettingsPopup::showEvent(QShowEvent* e)
{
    // Each show asks for the versions again; shows that come during a read are merged through
    // readAgain.
    QWidget::showEvent(e);
    // After the show: the read waits for the controller.
    QTimer::singleShot(0, this, &SettingsPopup::updateVerionInfo);
}

// closeAction true selects the quit radio. Each setChecked emits its signal only if the state
// actually changes.
void SettingsPopup::setSwitches(bool autoStart, bool closeAction, bool trayIcon)
{
    chkBoxes[AutoStart]->setChecked(autoStart);
    chkBoxes[Tray]->setChecked(trayIcon);
    closeRadios[0]->setChecked(!closeAction);
    closeRadios[1]->setChecked(closeAction);
}

void SettingsPopup::setFlyMouseChecked(bool state)
{
    chkBoxes[FlyMouse]->setChecked(state);
}

// Only one window is followed at a time: the old one loses the filter before the new one gets it.
// A null window stops the following.
void SettingsPopup::followStreamerWindow(QWidget* window)
{
    if (streamer)
        streamer->removeEventFilter(this);
    streamer = window;
    if (streamer)
        streamer->installEventFilter(this);
}

bool SettingsPopup::eventFilter(QObject* watched, QEvent* event)
{
    // A minimised window is hidden by the system and still open.
    if (watched == streamer && !event->spontaneous()) {
        // Only the program's own show and hide move the box, and setChecked then emits
        // streamerWindowToggled. The filter never consumes an event.
        if (event->type() == QEvent::Hide)
            chkBoxes[StreamerSwitch]->setChecked(false);
        else if (event->type() == QEvent::Show)
            chkBoxes[StreamerSwitch]->setChecked(true);
    }
    return QWidget::eventFilter(watched, event);
}

void SettingsPopup::updateVerionInfo()
{
    // Without a queue no read is made, and the labels keep showing zero.
    if (!queue)
        return;
    if (readingVersions) {
        readAgain = true;   // the controller may have changed meanwhile
        return;
    }
    readingVersions = true;
    // Written on the queue's thread before the answer is handed back, read
    // only after it.
    auto read = std::make_shared<std::array<quint32, 2>>();
    // Selector 1 is stored in slot 1 and selector 2 in slot 0, so slot 0 is the receiver, matching
    // the label order in showVersions. The callback's bool is ignored.
    queue->submit(this, [read] {
        (*read)[1] = readFirmwareIdentity(1).version;
        (*read)[0] = readFirmwareIdentity(2).version;
        return true;
    }, [this, read](bool) {
        readingVersions = false;
        versions = *read;
        showVersions();
        // However many requests came during the read, only one more read follows.
        if (readAgain) {
            readAgain = false;
            updateVerionInfo();
        }
    });
}

void SettingsPopup::showVersions()
{
    // Selector 2 answers for the receiver; selector 1 is the controller's
    // own, the one the firmware check compares.
    versionLabs[0]->setText(tr("接收器固件版本：") + firmwareVersionText(versions[0]));
    versionLabs[1]->setText(tr("手柄固件版本：") + firmwareVersionText(versions[1]));
}

// Choosing the default when it is already in use does nothing. Choosing custom again opens a new
// picker even if a picture is already set.
void SettingsPopup::onBackgroundClicked(bool custom)
{
    if (!custom) {
        if (background.isEmpty())
            return;
        background.clear();
        writeUserSetting(QLatin1String(kBackgroundSetting), QLatin1String(kDefaultBackground));
        emit sigBackground(QString());
        return;
    }
    if (choosePicture) {
        // choosePicture answers at once, so usePicture runs before this method returns.
        usePicture(choosePicture(window()));
        return;
    }
    // The window goes on while the dialog shows; a cancel keeps the choice before.
    QFileDialog* dialog = makePictureDialog(window());
    // The dialog deletes itself after closing; selectedFiles is read inside finished, before that
    // deletion.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::finished, this, [this, dialog](int result) {
        const QStringList files = dialog->selectedFiles();
        usePicture(result == QDialog::Accepted && !files.isEmpty() ? files.first() : QString());
    });
    // open() is window-modal and returns at once; the answer arrives through finished.
    dialog->open();
}

// Rejecting a picture re-checks the radio that matches background. For example, if the default was
// in use and the user clicks custom and then cancels, radio 0 is checked again by setChecked,
// which does not re-enter onBackgroundClicked.
void SettingsPopup::usePicture(const QString& picture)
{
    if (!readablePicture(picture)) {
        // Cancelled, or not a picture: the choice before stays.
        backgroundRadios[background.isEmpty() ? 0 : 1]->setChecked(true);
        return;
    }
    background = picture;
    // The path is written and emitted even if it matches the current picture.
    writeUserSetting(QLatin1String(kBackgroundSetting), picture);
    emit sigBackground(picture);
}
