/*
 * Lets any widget rerun its texts on a language change without subclassing it, by attaching a
 * helper QObject that filters the widget's events. The helper is the widget's child, so it is
 * deleted with the widget.
 */
#include "languagewatch.h"

#include <QEvent>
#include <QWidget>

namespace {

// A child of the watched widget, filtering its events.
class LanguageWatch : public QObject {
public:
    LanguageWatch(QWidget* widget, std::function<void()> translate)
        : QObject(widget), translate(std::move(translate))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // Returning false always passes the event on to the widget's own changeEvent.
        if (watched == parent() && e->type() == QEvent::LanguageChange && translate)
            translate();
        return false;
    }

private:
    std::function<void()> translate;
};

} // namespace

void translateOnLanguageChange(QWidget* widget, std::function<void()> translate)
{
    // A null widget attaches nothing, and the callback is dropped.
    if (widget)
        new LanguageWatch(widget, std::move(translate));
}
