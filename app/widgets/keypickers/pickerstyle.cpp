/*
 * Loads resource pictures for the pickers, builds the style sheets that show a button's or label's
 * default, hover and pressed pictures, and keeps labels and icons in step with a button.
 * pickerIconStyle and pickerLabelStyle select on a dynamic "state" property; ButtonStateFollower
 * sets that property on follower widgets from the button's checked, down and hover state and
 * re-polishes them, so those sheets change with the button.
 */
#include "pickerstyle.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QVariant>

#include "language.h"
#include "paths.h"

QPixmap loadPicture(const QString& relative, const QWidget* widget)
{
    const QString path = paths::resourcePath(relative);
    if (widget && widget->devicePixelRatioF() > 1.0) {
        QString twice = path;
        twice.insert(twice.lastIndexOf('.'), QLatin1String("@2x"));
        QPixmap pm(twice);
        if (!pm.isNull()) {
            // Marks the double-size pixmap as ratio 2 so painters draw it at the plain picture's
            // logical size.
            pm.setDevicePixelRatio(2.0);
            return pm;
        }
    }
    return QPixmap(path);
}

// Draws at the pixmap's logical size, whereas the QRect overload scales it to fill the target.
void paintPicture(QPainter& p, const QWidget* widget, const QString& relative, int x, int y)
{
    p.drawPixmap(x, y, loadPicture(relative, widget));
}

void paintPicture(QPainter& p, const QWidget* widget, const QString& relative, const QRect& target)
{
    p.drawPixmap(target, loadPicture(relative, widget));
}

QString pickerPicturePath(const QString& folder, const QString& base, const QString& state)
{
    return paths::resourcePath(languagePicture(QStringLiteral("images/%1/%2-%3.png").arg(folder, base, state)));
}

// textColours adds text colours matching each state (light, cyan, dark); without it the three
// colour slots stay empty and the sheet sets pictures only.
QString pickerButtonStyle(const QString& folder, const QString& base, bool textColours)
{
    const QString def = pickerPicturePath(folder, base, QStringLiteral("def"));
    const QString sel = pickerPicturePath(folder, base, QStringLiteral("sel"));
    const QString pres = pickerPicturePath(folder, base, QStringLiteral("pres"));
    // The pictures are drawn at the button's size; border-image keeps them
    // whole if a language's font ever makes a button grow.
    QString sheet = QStringLiteral(
                        "QPushButton {border: none; background: transparent; border-image: url('%1') 0 0 0 0 stretch;%4}"
                        "QPushButton:hover {border-image: url('%2') 0 0 0 0 stretch;%5}"
                        "QPushButton:pressed, QPushButton:checked {border-image: url('%3') 0 0 0 0 stretch;%6}")
                        .arg(def, sel, pres,
                             textColours ? QStringLiteral(" color: #E6E9EC; font-weight: bold;") : QString(),
                             textColours ? QStringLiteral(" color: #00FFFC;") : QString(),
                             textColours ? QStringLiteral(" color: #0B0E12;") : QString());
    return sheet;
}

// The plain #name rule applies while the property is unset or "def"; the [state=...] rules are
// more specific, so they override it when ButtonStateFollower sets "sel" or "pres".
QString pickerIconStyle(const QString& objectName, const QString& folder, const QString& base)
{
    QString sheet;
    for (const char* state : {"def", "sel", "pres"}) {
        const QString s = QLatin1String(state);
        const QString selector =
            s == QLatin1String("def") ? QStringLiteral("#%1").arg(objectName)
                                      : QStringLiteral("#%1[state=\"%2\"]").arg(objectName, s);
        sheet += QStringLiteral("%1 {background: transparent; border-image: url('%2') 0 0 0 0 stretch;}")
                     .arg(selector, pickerPicturePath(folder, base, s));
    }
    return sheet;
}

QString pickerLabelStyle(const QString& objectName)
{
    return QStringLiteral("#%1 {color: #8C9094; background: transparent;}"
                          "#%1[state=\"sel\"] {color: #00FFFC;}"
                          "#%1[state=\"pres\"] {color: #0B0E12;}")
        .arg(objectName);
}

// The follower is parented to the button, so it is deleted with it and the caller keeps no
// pointer.
void ButtonStateFollower::install(QAbstractButton* button, std::initializer_list<QWidget*> followers)
{
    new ButtonStateFollower(button, followers);
}

ButtonStateFollower::ButtonStateFollower(QAbstractButton* button, std::initializer_list<QWidget*> followers)
    : QObject(button), button(button), followers(followers)
{
    // Followers that lie over the button let mouse events pass through, so hover and clicks still
    // reach the button beneath them.
    for (QWidget* w : this->followers)
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
    button->installEventFilter(this);
    connect(button, &QAbstractButton::toggled, this, &ButtonStateFollower::update);
    connect(button, &QAbstractButton::pressed, this, &ButtonStateFollower::update);
    connect(button, &QAbstractButton::released, this, &ButtonStateFollower::update);
    // Sets the followers' state once at once, before any signal or event arrives.
    update();
}

// Enter and Leave change hover, and Hide re-evaluates the state when the button disappears.
// Returning false lets the button handle every event as usual.
bool ButtonStateFollower::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::Hide:
        update();
        break;
    default:
        break;
    }
    return false;
}

void ButtonStateFollower::update()
{
    // Qt sets the attribute before it sends Enter and clears it before Leave.
    const bool hover = button->testAttribute(Qt::WA_UnderMouse);
    // Checked or held down wins over hover, so a marked key shows "pres" even while the mouse is
    // on it.
    const char* state = button->isChecked() || button->isDown() ? "pres" : hover ? "sel" : "def";
    for (QWidget* w : followers) {
        // An unchanged state is skipped to avoid a needless style re-polish.
        if (w->property("state").toString() == QLatin1String(state))
            continue;
        w->setProperty("state", QLatin1String(state));
        // Style sheets do not re-match property selectors on their own when a dynamic property
        // changes; unpolish and polish make the new state's rule take effect.
        w->style()->unpolish(w);
        w->style()->polish(w);
        w->update();
    }
}
