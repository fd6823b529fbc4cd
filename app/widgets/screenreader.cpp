#include "screenreader.h"

#include "analog/curvearea.h"
#include "curvepoint.h"
#include "keyboardaccess.h"
#include "keypickers/keynames.h"
#include "levelbar.h"
#include "rangeslider.h"
#include "switchcontrol.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <cstring>

namespace screenreader {
namespace {

const char kHidden[] = "screenReaderHidden";
const char kIndicator[] = "screenReaderIndicator";
const char kLit[] = "screenReaderLit";
const char kDialog[] = "screenReaderDialog";

// GUI thread only, like every widget.
QList<QPointer<QWidget>>& dialogs() {
    static QList<QPointer<QWidget>> list;
    return list;
}
std::function<QRect(const QRect&)> mapToScreen;
std::function<QPoint(const QPoint&)> mapFromScreen;

QString stripped(QString text) {
    // A mnemonic's marker is not read.
    text.remove(QRegExp(QStringLiteral("&(?!&)")));
    return text.trimmed();
}

// The name a button has by itself: its own, its text, its key.
QString buttonName(const QAbstractButton* b) {
    if (!b->accessibleName().isEmpty())
        return b->accessibleName();
    if (!b->text().isEmpty())
        return stripped(b->text());
    const QVariant key = b->property("bkey");
    return key.isValid() ? spokenKeyName(key.toString()) : QString();
}

bool hasChildWidgets(const QWidget* w) {
    for (const QObject* c : w->children()) {
        if (c->isWidgetType() && !static_cast<const QWidget*>(c)->isWindow())
            return true;
    }
    return false;
}

// A shown popup of the same window that w is neither in nor around: w is
// then under it, out of a screen reader's view.
bool underDialog(const QWidget* w) {
    const QWidget* window = w->window();
    bool covered = false;
    for (const QPointer<QWidget>& d : dialogs()) {
        if (!d || !d->isVisible() || d->window() != window)
            continue;
        if (d == w || d->isAncestorOf(w) || w->isAncestorOf(d))
            return false;
        covered = true;
    }
    return covered;
}

// A plain widget or frame with nothing in it: a picture, a line, an empty
// place. A container keeps its place in the tree while it holds something.
class PlainAccessible : public QAccessibleWidget {
public:
    explicit PlainAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Client) {}

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (widget()->accessibleName().isEmpty() && widget()->focusPolicy() == Qt::NoFocus && !hasChildWidgets(widget()))
            s.invisible = true;
        return s;
    }
};

// Left out: hidden by the program (while the property says so), or a
// picture drawn as a widget (always).
class HiddenAccessible : public QAccessibleWidget {
public:
    explicit HiddenAccessible(QWidget* w, bool always = false)
        : QAccessibleWidget(w, QAccessible::Client), always(always) {}

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (always || widget()->property(kHidden).toBool())
            s.invisible = true;
        s.focusable = false;
        return s;
    }
    QStringList actionNames() const override { return {}; }

private:
    bool always;
};

// A label made without text: a picture or a place filled later. Read while
// it has words, left out while it has none.
class PictureLabelAccessible : public QAccessibleWidget {
public:
    explicit PictureLabelAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return name();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (name().isEmpty())
            s.invisible = true;
        return s;
    }

private:
    QString name() const {
        const auto* label = static_cast<const QLabel*>(widget());
        return label->accessibleName().isEmpty() ? stripped(label->text()) : label->accessibleName();
    }
};

// A push button, told as what it is now: a button pressed to act, one of
// an exclusive group (a radio button), a switch (a check box), or only a
// state shown (text, with the state after the name). Decided each time it
// is asked, as pages set these up after making the button.
class PushButtonAccessible : public QAccessibleWidget {
public:
    explicit PushButtonAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Button) {}

    QAccessible::Role role() const override {
        const QPushButton* b = button();
        if (indicator())
            return QAccessible::StaticText;
        if (!b->isCheckable())
            return QAccessible::Button;
        if (b->autoExclusive() || (b->group() && b->group()->exclusive()))
            return QAccessible::RadioButton;
        // A key picture that stays down while its picker is open is still
        // pressed to act.
        return keyPicture() ? QAccessible::Button : QAccessible::CheckBox;
    }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        QString name = buttonName(button());
        if (indicator() && button()->isCheckable() && button()->isChecked() && !name.isEmpty()) {
            QString lit = widget()->property(kLit).toString();
            if (lit.isEmpty())
                lit = QCoreApplication::translate("Keyboard", "按下");
            name = QCoreApplication::translate("Keyboard", "%1（%2）").arg(name, lit);
        }
        return name;
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (indicator()) {
            s.focusable = false;
            s.disabled = false;   // shown as it is, not greyed out
            if (buttonName(button()).isEmpty())
                s.invisible = true;
            return s;
        }
        const bool checkable = role() != QAccessible::Button;
        s.checkable = checkable;
        s.checked = checkable && button()->isChecked();
        s.pressed = button()->isDown();
        s.defaultButton = button()->isDefault();
        return s;
    }
    QStringList actionNames() const override {
        if (indicator())
            return {};
        return QStringList{role() == QAccessible::Button ? pressAction() : toggleAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override {
        if (indicator())
            return;
        // A click, not a toggle: the program reacts to clicks.
        if (name == pressAction() || name == toggleAction())
            button()->click();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    QPushButton* button() const { return static_cast<QPushButton*>(widget()); }
    bool keyPicture() const { return button()->property("bkey").isValid() && button()->text().isEmpty(); }
    // Marked so, or drawn to show something and not to be pressed.
    bool indicator() const {
        const QPushButton* b = button();
        return b->property(kIndicator).toBool() ||
               (b->testAttribute(Qt::WA_TransparentForMouseEvents) && b->focusPolicy() == Qt::NoFocus);
    }
};

// Named by its label (Qt on Linux names a combo box by the item shown).
class ComboAccessible : public QAccessibleWidget {
public:
    explicit ComboAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return combo()->currentText();
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        const QString own = QAccessibleWidget::text(QAccessible::Name);   // its own name or its label's
        return own.isEmpty() ? combo()->currentText() : keyboard::fromLabel(stripped(own));
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = combo()->view() && combo()->view()->isVisible();
        s.collapsed = !s.expanded;
        return s;
    }
    int childCount() const override { return combo()->view() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && combo()->view() ? QAccessible::queryAccessibleInterface(combo()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && combo()->view() && child->object() == combo()->view() ? 0 : -1;
    }
    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override {
        if (name == showMenuAction() || name == pressAction())
            combo()->showPopup();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }
};

// A level shown, not set: no actions.
class LevelAccessible : public QAccessibleWidget {
public:
    explicit LevelAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::ProgressBar) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return QString::number(static_cast<const LevelBar*>(widget())->value());
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        return s;
    }
};

// A point of a curve: a slider in two directions, moved with the arrows.
// A fixed marker or a live dot is a picture, left out.
class CurvePointAccessible : public QAccessibleWidget {
public:
    explicit CurvePointAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Slider) {}

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (widget()->focusPolicy() == Qt::NoFocus || widget()->accessibleName().isEmpty())
            s.invisible = true;
        return s;
    }

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Value)
            return QAccessibleWidget::text(t);
        for (QWidget* p = widget()->parentWidget(); p; p = p->parentWidget()) {
            if (auto* area = qobject_cast<CurveArea*>(p)) {
                const Curve c = area->curve();
                const bool a = widget() == area->pointA();
                return QCoreApplication::translate("Keyboard", "输入 %1%，输出 %2%")
                    .arg(a ? c.ax : c.bx)
                    .arg(a ? c.ay : c.by);
            }
        }
        return {};
    }
};

// A popup drawn inside the window.
class DialogAccessible : public QAccessibleWidget {
public:
    explicit DialogAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Dialog) {}

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        if (!widget()->accessibleName().isEmpty())
            return widget()->accessibleName();
        // Its title: the first words it shows.
        for (const QLabel* label : widget()->findChildren<QLabel*>()) {
            if (label->isVisibleTo(widget()) && !label->text().trimmed().isEmpty())
                return stripped(label->text());
        }
        return {};
    }
};

class SwitchAccessible : public QAccessibleWidget {
public:
    explicit SwitchAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::CheckBox) {}

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = control()->isToggled();
        return s;
    }
    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString& name) override {
        if (name == toggleAction() || name == pressAction())
            control()->click();
    }

private:
    SwitchControl* control() const { return static_cast<SwitchControl*>(widget()); }
};

class RangeAccessible : public QAccessibleWidget {
public:
    explicit RangeAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Slider) {}

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Value)
            return QAccessibleWidget::text(t);
        const auto* r = static_cast<const RangeSlider*>(widget());
        return QStringLiteral("%1 – %2").arg(r->lowerValue()).arg(r->upperValue());
    }
};

bool plainClass(const char* className) {
    return std::strcmp(className, "QWidget") == 0 || std::strcmp(className, "QFrame") == 0;
}

QAccessibleInterface* roleFor(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* w = static_cast<QWidget*>(object);
    // Decided once, for the class the object is.
    if (className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    if (w->property(kDialog).toBool())
        return new DialogAccessible(w);
    if (w->property(kHidden).isValid())
        return new HiddenAccessible(w);
    if (qobject_cast<SwitchControl*>(w))
        return new SwitchAccessible(w);
    if (qobject_cast<RangeSlider*>(w))
        return new RangeAccessible(w);
    if (qobject_cast<LevelBar*>(w))
        return new LevelAccessible(w);
    if (qobject_cast<CurvePoint*>(w))
        return new CurvePointAccessible(w);
    if (qobject_cast<QComboBox*>(w))
        return new ComboAccessible(w);
    if (qobject_cast<QPushButton*>(w))
        return new PushButtonAccessible(w);
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->text().isEmpty())
            return new PictureLabelAccessible(w);
        return nullptr;
    }
    if (plainClass(object->metaObject()->className()))
        return new PlainAccessible(w);
    return nullptr;
}

// Every widget's interface passes through this one: the places in the
// screen's pixels, and what lies under a popup out of view. The interface
// it wraps is the one Qt (or roleFor) makes.
class ScreenAccessible : public QAccessibleInterface {
public:
    // owned: deleted with this one (a widget's, from Qt's cache); else one
    // of the parts Qt keeps for as long as their control's (a tab).
    ScreenAccessible(QAccessibleInterface* inner, bool owned)
        : inner(inner), innerId(owned ? QAccessible::uniqueId(inner) : 0) {}
    ~ScreenAccessible() override {
        for (QAccessible::Id id : qAsConst(parts))
            QAccessible::deleteAccessibleInterface(id);
        if (innerId)
            QAccessible::deleteAccessibleInterface(innerId);
    }

    bool isValid() const override { return inner->isValid(); }
    QObject* object() const override { return inner->object(); }
    QWindow* window() const override { return inner->window(); }
    QVector<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
        return inner->relations(match);
    }
    QAccessibleInterface* focusChild() const override { return inner->focusChild(); }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint p = mapFromScreen ? mapFromScreen(QPoint(x, y)) : QPoint(x, y);
        return inner->childAt(p.x(), p.y());
    }
    QAccessibleInterface* parent() const override { return inner->parent(); }
    QAccessibleInterface* child(int index) const override {
        QAccessibleInterface* c = inner->child(index);
        // A tab bar's tabs are parts without a widget of their own: they get
        // their places mapped here too. Qt keeps them as long as the bar.
        if (!c || c->object() || inner->role() != QAccessible::PageTabList)
            return c;
        if (QAccessible::Id id = parts.value(c))
            return QAccessible::accessibleInterface(id);
        auto* part = new ScreenAccessible(c, false);
        parts.insert(c, QAccessible::registerAccessibleInterface(part));
        return part;
    }
    int childCount() const override { return inner->childCount(); }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (auto it = parts.cbegin(); it != parts.cend(); ++it) {
            if (QAccessible::accessibleInterface(it.value()) == child)
                return inner->indexOfChild(it.key());
        }
        return inner->indexOfChild(child);
    }
    QString text(QAccessible::Text t) const override { return inner->text(t); }
    void setText(QAccessible::Text t, const QString& text) override { inner->setText(t, text); }
    QRect rect() const override { return mapToScreen ? mapToScreen(inner->rect()) : inner->rect(); }
    QAccessible::Role role() const override { return inner->role(); }
    QAccessible::State state() const override {
        QAccessible::State s = inner->state();
        if (auto* w = qobject_cast<QWidget*>(inner->object())) {
            if (underDialog(w))
                s.offscreen = true;
            // The control it hands the focus to takes it (a tab widget's bar).
            if (w->focusProxy())
                s.focusable = false;
        }
        return s;
    }
    QColor foregroundColor() const override { return inner->foregroundColor(); }
    QColor backgroundColor() const override { return inner->backgroundColor(); }
    void* interface_cast(QAccessible::InterfaceType type) override { return inner->interface_cast(type); }

private:
    QAccessibleInterface* inner;
    QAccessible::Id innerId;
    mutable QHash<QAccessibleInterface*, QAccessible::Id> parts;   // a tab bar's tabs
};

QObject* makingInnerFor = nullptr;

QAccessibleInterface* screenFor(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType() || object == makingInnerFor)
        return nullptr;
    if (className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    QObject* outer = makingInnerFor;
    makingInnerFor = object;
    QAccessibleInterface* inner = QAccessible::queryAccessibleInterface(object);
    makingInnerFor = outer;
    return inner ? new ScreenAccessible(inner, true) : nullptr;
}

} // namespace

void install() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // Asked last-installed first: the screen's wrapper, then the roles.
    QAccessible::installFactory(roleFor);
    QAccessible::installFactory(screenFor);
}

// Qt may have described w already (its changes are announced from the
// constructor on): w is described again from now on.
void describeAgain(QWidget* w) {
    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

void markIndicator(QWidget* w, const QString& name, const QString& lit) {
    const bool marked = w->property(kIndicator).toBool();
    w->setProperty(kIndicator, true);
    if (!lit.isEmpty())
        w->setProperty(kLit, lit);
    if (!marked)
        describeAgain(w);
    if (!name.isEmpty())
        w->setAccessibleName(name);
}

void hide(QWidget* w, bool hidden) {
    const bool known = w->property(kHidden).isValid();
    w->setProperty(kHidden, hidden);
    if (!known)
        describeAgain(w);
}

void markDialog(QWidget* popup) {
    popup->setProperty(kDialog, true);
    dialogs().append(popup);
    describeAgain(popup);
}

void setScreenMapping(std::function<QRect(const QRect&)> toScreen, std::function<QPoint(const QPoint&)> fromScreen) {
    mapToScreen = std::move(toScreen);
    mapFromScreen = std::move(fromScreen);
}

} // namespace screenreader
