#include "otherpage.h"

#include "calibration.h"
#include "confirmdialog.h"
#include "device.h"
#include "devicequeue.h"
#include "pathtext.h"
#include "profilestore.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <memory>
#include <utility>

namespace {

struct ActionButton {
    const char* name;
    int x, y;
};
const ActionButton kButtons[OtherPage::kActionCount] = {
    {"upGradeBtn", 298, 174},     {"motionCalibrateButton", 593, 174}, {"stickCalibrateButton", 890, 174},
    {"resetDeviceBtn", 298, 244}, {"keyCombBtn", 593, 244},
};

const int kSleepMinutes[] = {50, 40, 30, 20, 10, 0};   // 0: never

constexpr int kMotionCalibrationMs = 60000;
constexpr int kStickCalibrationMs = 30000;

} // namespace

OtherPage::OtherPage(const PageServices& services, QWidget* parent)
    : PageBase(parent), services(services), dialog(std::make_unique<ConfirmDialog>()), firmware(new FirmwareCheck(this))
{
    setObjectName(QStringLiteral("OtherPage"));
    buildUi();
    translateUI();
    // Nothing on this page is saved or reset as a whole.
    saveBtn->hide();
    resetBtn->hide();

    // Closed or answered, the dialog hands its answer on once.
    connect(dialog.get(), &QDialog::finished, this, [this](int result) {
        if (auto then = std::exchange(pendingAnswer, {}))
            then(result == QDialog::Accepted);
    });
    openFolder = [](const QUrl& folder) { QDesktopServices::openUrl(folder); };
    startProgram = [](const QString& program) { return QProcess::startDetached(program, {}); };

    connect(buttons[Upgrade], &QPushButton::clicked, this, &OtherPage::onUpgradeClicked);
    connect(buttons[MotionCalibration], &QPushButton::clicked, this, &OtherPage::calibrateMotion);
    connect(buttons[StickCalibration], &QPushButton::clicked, this, &OtherPage::calibrateSticks);
    connect(buttons[FactoryReset], &QPushButton::clicked, this, &OtherPage::factoryReset);
    connect(buttons[KeyCombinations], &QPushButton::clicked, this, &OtherPage::sigShowKeyComb);
    // Every choice in the list is sent, the one already shown too; a change
    // the program makes (or a translation) is not.
    connect(cvDefBtn, QOverload<int>::of(&QComboBox::activated), this, &OtherPage::setAutoSleep);
    connect(cvDefBtn, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] { wordSleepRow(); });
    connect(firmware, &FirmwareCheck::finished, this, &OtherPage::onFirmwareFinished);
}

OtherPage::~OtherPage() = default;

void OtherPage::buildUi()
{
    cardWid = new QWidget(this);
    cardWid->setObjectName(QStringLiteral("otherCardWid"));
    cardWid->setGeometry(258, 134, 880, 250);
    for (int i = 0; i < kActionCount; ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QLatin1String(kButtons[i].name));
        b->setGeometry(kButtons[i].x, kButtons[i].y, 207, 38);
        b->setCursor(Qt::PointingHandCursor);
        buttons[size_t(i)] = b;
    }
    sleepLab = new QLabel(this);
    sleepLab->setObjectName(QStringLiteral("sleepLab"));
    sleepLab->setGeometry(kButtons[0].x, 318, 180, 30);
    cvDefBtn = new QComboBox(this);
    cvDefBtn->setObjectName(QStringLiteral("cvDefBtn"));
    cvDefBtn->setGeometry(488, 318, 93, 30);
    cvDefBtn->setView(new QListView(cvDefBtn));
    cvDefBtn->setCursor(Qt::PointingHandCursor);
    sleepLab->setBuddy(cvDefBtn);   // names it for screen readers
    for (int minutes : kSleepMinutes)
        cvDefBtn->addItem(minutes ? QString::number(minutes) : QString(), minutes);
    minuteLab = new QLabel(this);
    minuteLab->setObjectName(QStringLiteral("minuteLab"));
    minuteLab->setGeometry(591, 318, 120, 30);
}

void OtherPage::translateUI()
{
    buttons[Upgrade]->setText(downloading ? tr("取消下载") : tr("固件升级"));
    buttons[MotionCalibration]->setText(tr("体感校准"));
    buttons[StickCalibration]->setText(tr("摇杆扳机校准"));
    buttons[FactoryReset]->setText(tr("恢复出厂设置"));
    buttons[KeyCombinations]->setText(tr("组合键说明"));
    minuteLab->setText(tr("分钟"));
    {
        // Renaming the current item is no new choice: nothing is sent.
        const QSignalBlocker block(cvDefBtn);
        cvDefBtn->setItemText(cvDefBtn->count() - 1, tr("永不"));
    }
    wordSleepRow();
}

// "Auto power-off after [30] minutes", but "Auto power-off: [Never]": the
// words around a number do not fit "never".
void OtherPage::wordSleepRow()
{
    const bool never = cvDefBtn->currentData().toInt() == 0;
    sleepLab->setText(never ? tr("自动关机：") : tr("自动关机"));
    minuteLab->setVisible(!never);
    layoutSleepRow();
}

void OtherPage::layoutSleepRow()
{
    const int y = sleepLab->y();
    const int width = sleepLab->fontMetrics().horizontalAdvance(sleepLab->text()) + 4;
    sleepLab->setGeometry(kButtons[0].x, y, width, 30);
    cvDefBtn->move(sleepLab->geometry().right() + 12, y);
    minuteLab->move(cvDefBtn->geometry().right() + 10, y);
}

void OtherPage::showEvent(QShowEvent* e)
{
    layoutSleepRow();   // the window's font reaches the labels after the texts
    PageBase::showEvent(e);
}

void OtherPage::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::FontChange)
        layoutSleepRow();
    PageBase::changeEvent(e);
}

void OtherPage::setPageFont(const QFont& font)
{
    dialog->setFont(font);
    for (QWidget* w : dialog->findChildren<QWidget*>())
        w->setFont(font);
}

ConfirmDialog* OtherPage::prepareDialog(const QString& text, bool question)
{
    ConfirmDialog* d = dialog.get();
    d->setTitle(tr("提示"));
    // Longer messages (a file's place) wrap inside the dialog.
    d->labMsg->setGeometry(24, 60, 352, 180);
    d->labMsg->setWordWrap(true);
    d->labMsg->setAlignment(Qt::AlignCenter);
    d->labMsg->setText(text);
    d->btnNo->setVisible(question);
    d->btnYes->setText(question ? ConfirmDialog::tr("Yes") : tr("确定"));
    // A message's one button takes the corner, where No stands for a question.
    d->fitButtons();
    if (QWidget* w = window(); w && w != this) {
        // Wayland ignores a window's own position: the compositor places the
        // dialog, over the window it belongs to when it is told which.
        d->winId();
        d->windowHandle()->setTransientParent(w->windowHandle());
        d->move(w->geometry().center() - d->rect().center());
    }
    return d;
}

void OtherPage::checkFirmware()
{
    if (firmwareRunning)
        return;
    firmwareRunning = true;
    buttons[Upgrade]->setEnabled(false);
    const FirmwareEndpoints endpoints = storedFirmwareEndpoints();
    if (!endpoints.configured()) {
        ask(tr("未配置固件更新服务，无法检查新版本。"), false);
        firmwareDone();
        return;
    }
    if (!services.queue) {
        firmwareDone();
        return;
    }
    // Written on the queue's thread before the answer is handed back, read
    // only after it. An identity that could not be read stays empty, and
    // the service says what it makes of that.
    auto id = std::make_shared<FirmwareIdentity>();
    services.queue->submit(this, [id] {
        *id = readFirmwareIdentity(1);
        return true;
    }, [this, id, endpoints](bool) { firmware->checkVersion(*id, endpoints); });
}

void OtherPage::onUpgradeClicked()
{
    if (downloading)
        firmware->cancel();   // the outcome arrives as Cancelled
    else
        checkFirmware();
}

void OtherPage::showDownloading(bool on)
{
    downloading = on;
    buttons[Upgrade]->setText(on ? tr("取消下载") : tr("固件升级"));
    buttons[Upgrade]->setEnabled(on);
}

void OtherPage::firmwareDone()
{
    firmwareRunning = false;
    buttons[Upgrade]->setEnabled(true);
}

void OtherPage::onFirmwareFinished(FirmwareCheck::Result result)
{
    using R = FirmwareCheck::Result;
    showDownloading(false);
    switch (result) {
    case R::UpdateAvailable:
        ask(tr("当前固件版本不是最新版本，是否需要升级？"), true, [this](bool agreed) {
            if (agreed && firmware->download())
                showDownloading(true);   // still running: the download reports next
            else
                firmwareDone();
        });
        return;
    case R::Downloaded:
        offerProgram(firmware->savedFile());
        break;
    case R::NotConfigured:
        ask(tr("未配置固件更新服务，无法检查新版本。"), false);
        break;
    case R::ServerError:
        ask(tr("服务器通讯异常！"), false);
        break;
    case R::BadInfo:
        ask(tr("获取版本信息失败！"), false);
        break;
    case R::NoChecksum:
        ask(tr("固件更新服务没有提供升级程序的校验值，因此不下载它。"), false);
        break;
    case R::UpToDate:
        ask(tr("当前固件版本已是最新版本！"), false);
        break;
    case R::TooLarge:
        ask(tr("升级程序超出大小限制，已停止下载。"), false);
        break;
    case R::ChecksumMismatch:
        ask(tr("升级程序校验失败，已删除。"), false);
        break;
    case R::WriteFailed:
        ask(tr("无法将升级程序保存到下载文件夹。"), false);
        break;
    case R::TimedOut:
        ask(tr("服务器响应超时，已停止。"), false);
        break;
    case R::Cancelled:
        break;   // the user's own choice needs no message
    }
    firmwareDone();
}

void OtherPage::offerProgram(const QString& file)
{
    const QString shown = unbreakablePath(QDir::toNativeSeparators(file));
#ifdef Q_OS_WIN
    // Only a program the service vouched for with its SHA-256 is started.
    if (!firmware->verified() || !startProgram(file))
        ask(tr("无法启动升级程序：%1").arg(shown), false);
#else
    // The vendor's upgrade program runs on Windows only.
    ask(tr("升级程序已保存到 %1。它只能在 Windows 上运行。是否打开所在文件夹？").arg(shown), true,
        [this, file](bool agreed) {
            if (agreed)
                openFolder(QUrl::fromLocalFile(QFileInfo(file).absolutePath()));
        });
#endif
}

void OtherPage::ask(const QString& text, bool question, std::function<void(bool)> then)
{
    if (showMessage) {
        const bool agreed = showMessage(text, question);
        if (then)
            then(agreed);
        return;
    }
    auto earlier = std::exchange(pendingAnswer, std::move(then));
    prepareDialog(text, question)->open();
    if (earlier)
        earlier(false);
}

void OtherPage::calibrateMotion()
{
    if (services.calibration)
        services.calibration->start(CalibrationService::Kind::Motion, kMotionCalibrationMs);
}

void OtherPage::calibrateSticks()
{
    if (services.calibration)
        services.calibration->start(CalibrationService::Kind::Sticks, kStickCalibrationMs);
}

void OtherPage::factoryReset()
{
    QPushButton* button = buttons[FactoryReset];
    if (!services.device || !button->isEnabled())
        return;   // a reset is on its way
    ask(tr("恢复出厂设置将清除控制器上四个配置的全部设置，是否继续？"), true, [this, button](bool agreed) {
        if (agreed && button->isEnabled())
            resetController();
    });
}

void OtherPage::resetController()
{
    QPushButton* button = buttons[FactoryReset];
    button->setEnabled(false);
    services.device->resetToFactory(this, [this, button](bool reset) {
        const auto told = [this, button, reset] {
            if (services.notice)
                services.notice(reset ? tr("重置设备成功！") : tr("重置设备失败！"));
            button->setEnabled(true);
        };
        // The button stays off until the pages show the controller's defaults.
        if (reset && services.model)
            readBackProfile(*services.queue, *services.model, this, [told](bool) { told(); });
        else
            told();
    });
}

void OtherPage::setAutoSleep()
{
    if (!services.device)
        return;
    const int minutes = cvDefBtn->currentData().toInt();
    // The choice stays until the controller has answered.
    cvDefBtn->setEnabled(false);
    services.device->setSleepTime(minutes, this, [this](bool ok) {
        cvDefBtn->setEnabled(true);
        qDebug(ok ? "SetAutoSleepTime OK" : "SetAutoSleepTime NG");
    });
}
