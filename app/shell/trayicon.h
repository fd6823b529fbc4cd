#pragma once
#include <QIcon>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QSystemTrayIcon;

// The program's icon in the desktop's tray while it runs: the controller's
// name, connection and active profile in the tooltip, a picture for connected
// and not connected, and a menu to open the window, switch the streamer
// window and quit. It only reports the menu's choices; the main window acts
// on them.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    // Whether the desktop offers a tray now; asked each time it matters, as
    // a panel may come and go. Tests hand in their own answer.
    using Availability = std::function<bool()>;
    // available: none means QSystemTrayIcon::isSystemTrayAvailable.
    explicit TrayIcon(Availability available = {}, QObject* parent = nullptr);
    ~TrayIcon() override;

    // The user's setting; off keeps the icon out of the tray.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled; }
    // Whether the window can be hidden to the tray: the setting is on and
    // the desktop has a tray. Shows the icon when it can and is not yet shown.
    bool canHoldWindow();
    // The icon is in the tray.
    bool isShown() const;

    void setConnected(bool connected);
    bool isConnected() const { return connected; }
    // The controller's active profile 1-4; anything else: not known.
    void setActiveProfile(int profileNo);
    // The streamer window's state, shown as its menu item's check.
    void setStreamerWindowShown(bool shown);
    // Once per run, when the window first goes to the tray: a message that
    // the program keeps running there and how to reach it. false when
    // nothing was shown (said already, or no icon).
    bool tellStillRunning();
    static QString stillRunningText();

    QString toolTipText() const;
    // The picture for either state.
    static QIcon picture(bool connected);

    QSystemTrayIcon* systemIcon() const { return icon.get(); }
    QMenu* menu() const { return trayMenu.get(); }
    QAction* openAction() const { return openAct; }
    QAction* streamerAction() const { return streamerAct; }
    QAction* quitAction() const { return quitAct; }

signals:
    // The menu's "open" item or a click on the icon.
    void openWindowRequested();
    void streamerWindowRequested(bool shown);
    void quitRequested();

private:
    void refresh();
    void translate();

    Availability available;
    std::unique_ptr<QMenu> trayMenu;   // a top-level widget: no parent
    std::unique_ptr<QSystemTrayIcon> icon;
    QAction* openAct;
    QAction* streamerAct;
    QAction* quitAct;
    bool enabled = true;
    bool told = false;
    bool connected = false;
    int activeProfile = 0;
};
