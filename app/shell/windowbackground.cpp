#include "windowbackground.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace {

// The layers that normally paint the window's dark colour, see-through while
// a picture lies under them; the pages keep enough of their colour to stay
// readable. A widget's style sheet outranks the application's.
const char* const kSeeThrough = R"(
#titleArea, QTabWidget#MaintabWidget::pane { background: transparent; }
PageBase { background-color: rgba(18, 23, 28, 190); }
ConnectionGuide { background-color: rgba(14, 18, 22, 150); }
ProfilePage, ProfilePage #bgWid { background-color: rgba(14, 18, 22, 160); }
)";

} // namespace

WindowBackground::WindowBackground(QWidget* target) : QObject(target), target(target)
{
    target->installEventFilter(this);
}

QRect WindowBackground::coverSource(const QSize& picture, const QSize& size)
{
    if (picture.isEmpty() || size.isEmpty())
        return QRect();
    const QSize part = size.scaled(picture, Qt::KeepAspectRatio);
    return QRect(QPoint((picture.width() - part.width()) / 2, (picture.height() - part.height()) / 2), part);
}

bool WindowBackground::setPicture(const QString& file)
{
    QPixmap loaded;
    const bool ok = file.isEmpty() || loaded.load(file);
    if (!ok)
        qWarning("background picture %s cannot be read", qPrintable(file));
    path = ok ? file : QString();
    pixmap = ok ? loaded : QPixmap();
    target->setStyleSheet(pixmap.isNull() ? QString() : QLatin1String(kSeeThrough));
    target->update();
    return ok;
}

bool WindowBackground::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == target && event->type() == QEvent::Paint && !pixmap.isNull()) {
        QPainter p(target);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(target->rect(), pixmap, coverSource(pixmap.size(), target->size()));
    }
    return QObject::eventFilter(watched, event);
}
