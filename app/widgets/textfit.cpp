/*
 * Measures how wide a button's label draws and sizes buttons to it, keeping their y and height.
 * buttonTextWidth feeds fittedButtonWidth, which both row layouts use to place buttons leftwards
 * from a right edge or rightwards from an x. refitOnFontChange reruns a caller's fit callback when
 * a font or style changes. fitFileDialogColumns sets the resize modes of a file dialog's list
 * columns.
 */
#include "textfit.h"

#include <QAbstractButton>

#include <algorithm>
#include <QEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>
#include <QFontMetrics>

int buttonTextWidth(const QAbstractButton* button)
{
    QString text = button->text();
    // Ampersands mark mnemonics and are not drawn, so counting them would widen the result.
    text.remove(QLatin1Char('&'));
    QFont font = button->font();
    int width = QFontMetrics(font).horizontalAdvance(text);
    // A checkable button is measured bold too and the larger width kept, so either look fits.
    if (button->isCheckable()) {
        font.setBold(true);
        width = qMax(width, QFontMetrics(font).horizontalAdvance(text));
    }
    if (!button->icon().isNull())
        width += button->iconSize().width() + 4;
    return width;
}

int fittedButtonWidth(const QAbstractButton* button, int minWidth, int margin)
{
    // Example: text 50, margin 8, minWidth 80 gives max(80, 66) = 80.
    return qMax(minWidth, buttonTextWidth(button) + 2 * margin);
}

void fitButtonsLeftwards(const std::vector<QAbstractButton*>& rightToLeft, int right, int gap, int minWidth,
                         int margin)
{
    for (QAbstractButton* b : rightToLeft) {
        const int width = fittedButtonWidth(b, minWidth, margin);
        b->setGeometry(right - width, b->y(), width, b->height());
        // Example: right 300, width 80, gap 6 places the button at 220..300; the next ends at 214.
        right -= width + gap;
    }
}

int fitButtonsRightwards(const std::vector<QAbstractButton*>& leftToRight, int x, int gap, int minWidth, int margin)
{
    // With an empty list the start x is returned.
    int end = x;
    for (QAbstractButton* b : leftToRight) {
        const int width = fittedButtonWidth(b, minWidth, margin);
        b->setGeometry(x, b->y(), width, b->height());
        end = x + width;
        x = end + gap;
    }
    return end;
}

namespace {

// Calls fit on the events named.
class EventWatch : public QObject {
public:
    EventWatch(QObject* owner, std::vector<QEvent::Type> types, std::function<void()> fit)
        : QObject(owner), types(std::move(types)), fit(std::move(fit))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (std::find(types.begin(), types.end(), e->type()) != types.end())
            fit();
        // The base call does not stop the event, so the widget still gets it.
        return QObject::eventFilter(watched, e);
    }

private:
    std::vector<QEvent::Type> types;
    std::function<void()> fit;
};

} // namespace

void refitOnFontChange(QWidget* owner, const std::vector<QWidget*>& widgets, std::function<void()> fit)
{
    // One filter serves all widgets and is deleted along with owner.
    auto* watch = new EventWatch(owner, {QEvent::FontChange, QEvent::StyleChange}, std::move(fit));
    for (QWidget* w : widgets)
        w->installEventFilter(watch);
}

void fitFileDialogColumns(QFileDialog* dialog)
{
    auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!list)
        return;
    // Size, type and date as wide as their titles and entries; the name
    // takes the rest.
    QHeaderView* header = list->header();
    // Otherwise the last column would stretch instead of fitting its contents.
    header->setStretchLastSection(false);
    for (int i = 0; i < header->count(); ++i)
        header->setSectionResizeMode(i, i == 0 ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
}
