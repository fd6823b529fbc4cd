/*
 * Shows the program in the desktop tray with a menu and a tooltip, and turns the menu's choices
 * and clicks on the icon into signals for others to act on. The constructor builds the menu, wires
 * its actions and sets the first texts. The setters keep the tooltip, the picture and the streamer
 * check up to date. The icon is visible only while the user's setting is on and the availability
 * check says yes, and that check is asked again on each refresh.
 */
#include "trayicon.h"

#include "languagewatch.h"
#include "paths.h"
#include "product.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>

// An empty Availability falls back to asking Qt whether a tray exists, so `available` is always
// callable.
TrayIcon::TrayIcon(Availability availableNow, QObject* parent)
    : QObject(parent),
      available(availableNow ? std::move(availableNow) : Availability([] { return QSystemTrayIcon::isSystemTrayAvailable(); })),
      trayMenu(std::make_unique<QMenu>()),
      icon(std::make_unique<QSystemTrayIcon>())
{
    trayMenu->setObjectName(QStringLiteral("trayMenu"));
    openAct = trayMenu->addAction(QString());
    streamerAct = trayMenu->addAction(QString());
    streamerAct->setCheckable(true);
    trayMenu->addSeparator();
    quitAct = trayMenu->addAction(QString());
    icon->setContextMenu(trayMenu.get());
    // The icon starts with the not-connected picture until setConnected says otherwise.
    icon->setIcon(picture(false));

    connect(openAct, &QAction::triggered, this, &TrayIcon::openWindowRequested);
    connect(streamerAct, &QAction::triggered, this, &TrayIcon::streamerWindowRequested);
    connect(quitAct, &QAction::triggered, this, &TrayIcon::quitRequested);
    connect(icon.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // The menu has its own button; a plain click opens the window.
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            emit openWindowRequested();
    });
    // Sets the texts once now, then again on each language change seen by the menu.
    translate();
    translateOnLanguageChange(trayMenu.get(), [this] { translate(); });
}

TrayIcon::~TrayIcon() = default;

QIcon TrayIcon::picture(bool connected)
{
    // QIcon adds the @2x file beside it by itself.
    return QIcon(paths::resourcePath(connected ? QStringLiteral("images/tray/connected.png")
                                               : QStringLiteral("images/tray/disconnected.png")));
}

void TrayIcon::setEnabled(bool on)
{
    enabled = on;
    refresh();
}

bool TrayIcon::canHoldWindow()
{
    // Refreshes first so a tray that has appeared since the last check is used; the answer is
    // whether the icon really ended up visible.
    refresh();
    return isShown();
}

bool TrayIcon::isShown() const
{
    return icon->isVisible();
}

void TrayIcon::refresh()
{
    icon->setVisible(enabled && available());
}

void TrayIcon::setConnected(bool now)
{
    connected = now;
    icon->setIcon(picture(connected));
    icon->setToolTip(toolTipText());
}

void TrayIcon::setActiveProfile(int profileNo)
{
    // Values outside 1 to 4, such as 0, 5 or -1, become 0, and toolTipText then leaves the profile
    // line out.
    activeProfile = profileNo >= 1 && profileNo <= 4 ? profileNo : 0;
    icon->setToolTip(toolTipText());
}

void TrayIcon::setStreamerWindowShown(bool shown)
{
    streamerAct->setChecked(shown);
}

bool TrayIcon::tellStillRunning()
{
    // `told` is set only once a message was shown, so a call while the icon is hidden does not use
    // up the one message.
    if (told || !isShown())
        return false;
    told = true;
    icon->showMessage(QStringLiteral("KARVONITE GamePad"), stillRunningText(), QSystemTrayIcon::Information, 8000);
    return true;
}

QString TrayIcon::stillRunningText()
{
    return tr("程序仍在托盘中运行。点击托盘图标打开窗口，或在它的菜单中退出。");
}

QString TrayIcon::toolTipText() const
{
    // When connected with profile 2, the tooltip has three lines: the model, "connected" and the
    // profile line. When not connected, it has only the first two.
    QStringList lines{QLatin1String(kControllerModel)};
    lines << (connected ? tr("控制器已连接") : tr("控制器未连接"));
    // The active profile is only known while the controller is there.
    if (connected && activeProfile > 0)
        lines << tr("当前配置：%1").arg(activeProfile);
    return lines.join(QLatin1Char('\n'));
}

void TrayIcon::translate()
{
    openAct->setText(tr("打开主窗口"));
    streamerAct->setText(tr("主播窗口"));
    quitAct->setText(tr("退出"));
    icon->setToolTip(toolTipText());
}
