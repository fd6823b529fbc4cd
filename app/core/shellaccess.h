// What pages reach through the global state: the main window's layers, the
// other pages and the shared windows. The main window implements it; pages
// see only this interface, so they never include a shell header. Every
// accessor may return null (a page or window that has not been built).
#pragma once

class QString;
class QWidget;
class HintWindow;
class StickDirectionPicker;

// The ten tabs, in tab order.
enum class PageId { Test, Keys, Sticks, Triggers, Motion, Turbo, Macros, Light, Vibration, Other };
constexpr int kPageCount = 10;

class ShellAccess {
public:
    virtual ~ShellAccess() = default;

    // 0 guide (no controller), 1 profile page, 2 tab pages on tab 0.
    virtual void setPageState(int state) = 0;
    // A tab page, built on first use.
    virtual QWidget* page(PageId id) = 0;
    virtual HintWindow* hintWindow() const = 0;
    virtual StickDirectionPicker* stickKeyPicker() const = 0;
    virtual QWidget* streamerWindow() const = 0;
    virtual QWidget* settingsPopup() const = 0;
    // A short notice in the window (the MessageTips box), closed by the user
    // or after a few seconds.
    virtual void showNotice(const QString& text) = 0;
};
