#include "frameless.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

FramelessDrag::FramelessDrag(QWidget* target, QWidget* handle, std::function<bool(const QPoint&)> onHandle)
    : QObject(target), target(target), handle(handle ? handle : target), onHandle(std::move(onHandle))
{
    // Presses that the handle and its children leave alone travel up to the
    // target, where they are seen in its coordinates.
    target->installEventFilter(this);
}

FramelessDrag* FramelessDrag::install(QWidget* target, QWidget* handle, std::function<bool(const QPoint&)> onHandle)
{
    return new FramelessDrag(target, handle, std::move(onHandle));
}

bool FramelessDrag::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != target)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        const QRect handleArea =
            handle == target ? target->rect() : QRect(handle->mapTo(target, QPoint(0, 0)), handle->size());
        if (e->button() != Qt::LeftButton || !handleArea.contains(e->pos()) || (onHandle && !onHandle(e->pos())))
            return false;
        // The move starts once the mouse moves: a click, or a double click
        // (a window maximises on one), stays a click.
        pressed = true;
        pressGlobal = e->globalPos();
        pressPos = target->isWindow() ? target->frameGeometry().topLeft() : target->pos();
        return true;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (pressed && (e->buttons() & Qt::LeftButton)) {
            if ((e->globalPos() - pressGlobal).manhattanLength() < QApplication::startDragDistance())
                return true;
            pressed = false;
            if (target->isWindow() && systemMove && target->windowHandle() && target->windowHandle()->startSystemMove())
                return true;
            dragging = true;
        }
        if (!dragging || !(e->buttons() & Qt::LeftButton))
            return false;
        QPoint to = pressPos + e->globalPos() - pressGlobal;
        if (!target->isWindow() && target->parentWidget()) {
            // Keep the title strip reachable inside the parent.
            const QRect area = target->parentWidget()->rect();
            to.setX(qBound(area.left() - target->width() + 40, to.x(), area.right() - 40));
            to.setY(qBound(area.top(), to.y(), area.bottom() - 20));
        }
        target->move(to);
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (pressed) {
            pressed = false;
            return true;
        }
        if (!dragging)
            return false;
        dragging = false;
        return true;
    default:
        return false;
    }
}
