// Dragging for frameless windows and popups. A top-level window asks the
// window system to move it (the only way on Wayland, and what X11 window
// managers prefer), falling back to moving itself; a popup that lives inside
// another window moves within its parent. The move starts once the mouse
// moves, so clicks and double clicks on the handle stay clicks.
#pragma once

#include <QObject>
#include <QPoint>

#include <functional>

class QWidget;

class FramelessDrag : public QObject {
    Q_OBJECT
public:
    // Drags target by presses on handle (a child of target, or target itself
    // when null) that no child widget took. onHandle narrows it further: it
    // gets the press in target coordinates (every press on handle counts when
    // empty). Owned by target.
    FramelessDrag(QWidget* target, QWidget* handle = nullptr, std::function<bool(const QPoint&)> onHandle = {});

    // Installs a FramelessDrag on target and returns it.
    static FramelessDrag* install(QWidget* target, QWidget* handle = nullptr,
                                  std::function<bool(const QPoint&)> onHandle = {});

    // False makes every drag a manual move (tests, or a platform whose system
    // move misbehaves).
    void setSystemMoveAllowed(bool allowed) { systemMove = allowed; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* target;
    QWidget* handle;
    std::function<bool(const QPoint&)> onHandle;
    bool systemMove = true;
    bool pressed = false;    // on the handle, not moved far enough yet
    bool dragging = false;
    QPoint pressGlobal;
    QPoint pressPos;   // target's position at the press
};
