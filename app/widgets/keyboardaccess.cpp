#include "keyboardaccess.h"

#include "screenreader.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <QTabBar>
#include <algorithm>
#include <vector>

namespace keyboard {
namespace {

bool takesTab(const QWidget* w) {
    return (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && !w->isWindow();
}

// Parts of a compound control (a combo box's line edit, a spin box's field,
// an item view's viewport) follow their control.
bool insideCompound(const QWidget* w, const QWidget* root) {
    for (const QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget()) {
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QAbstractItemView*>(p))
            return true;
    }
    return false;
}

void orderNow(QWidget* root) {
    struct Item {
        QWidget* w;
        QRect r;
    };
    std::vector<Item> items;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (takesTab(w) && w->window() == root->window() && !insideCompound(w, root))
            items.push_back({w, QRect(w->mapTo(root, QPoint(0, 0)), w->size())});
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.r.top() < b.r.top(); });
    // A row: everything that starts above the middle of the row's first control.
    for (size_t begin = 0; begin < items.size();) {
        const int middle = items[begin].r.center().y();
        size_t end = begin + 1;
        while (end < items.size() && items[end].r.top() < middle)
            ++end;
        std::stable_sort(items.begin() + long(begin), items.begin() + long(end),
                         [](const Item& a, const Item& b) { return a.r.left() < b.r.left(); });
        begin = end;
    }
    for (size_t i = 1; i < items.size(); ++i)
        QWidget::setTabOrder(items[i - 1].w, items[i].w);
}

class LayoutOrder : public QObject {
public:
    explicit LayoutOrder(QWidget* root) : QObject(root), root(root) { root->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == root && e->type() == QEvent::Show)
            orderNow(root);
        return false;
    }

private:
    QWidget* root;
};

// The next control inside popup after (or before) `from`, in the focus chain.
QWidget* nextInside(QWidget* popup, QWidget* from, bool forward) {
    QWidget* w = from;
    for (int guard = 0; guard < 10000; ++guard) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from)
            return nullptr;
        if (popup->isAncestorOf(w) && takesTab(w) && w->isVisible() && w->isEnabled())
            return w;
    }
    return nullptr;
}

class PopupKeys : public QObject {
public:
    PopupKeys(QWidget* popup, std::function<void()> close) : QObject(popup), popup(popup), close(std::move(close)) {
        popup->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == popup) {
            if (e->type() == QEvent::Show)
                shown();
            else if (e->type() == QEvent::Hide)
                hidden();
            return false;
        }
        // A popup that disabled the window under it enables it again after
        // its hide event: the opener takes the focus once it can.
        if (watched == opener && e->type() == QEvent::EnabledChange) {
            if (opener->isEnabled()) {
                opener->removeEventFilter(this);
                if (opener->isVisible())
                    opener->setFocus(Qt::PopupFocusReason);
            }
            return false;
        }
        if (e->type() != QEvent::KeyPress || !popup->isVisible())
            return false;
        QWidget* focus = QApplication::focusWidget();
        if (!focus || (focus != popup && !popup->isAncestorOf(focus)))
            return false;
        auto* key = static_cast<QKeyEvent*>(e);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
        if (key->key() == Qt::Key_Escape && mods == Qt::NoModifier) {
            if (close)
                close();
            else
                popup->hide();
            return true;
        }
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && mods == Qt::NoModifier) {
            const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
            if (QWidget* next = nextInside(popup, focus, forward))
                next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
        return false;
    }

private:
    void shown() {
        QWidget* focus = QApplication::focusWidget();
        if (focus && focus != popup && !popup->isAncestorOf(focus))
            opener = focus;
        qApp->installEventFilter(this);
        if (QWidget* first = nextInside(popup, popup, true))
            first->setFocus(Qt::PopupFocusReason);
        else
            popup->setFocus(Qt::PopupFocusReason);
    }

    void hidden() {
        qApp->removeEventFilter(this);
        QWidget* focus = QApplication::focusWidget();
        const bool hadFocus = !focus || focus == popup || popup->isAncestorOf(focus);
        if (!hadFocus || !opener)
            return;
        if (opener->isEnabled()) {
            if (opener->isVisible())
                opener->setFocus(Qt::PopupFocusReason);
        } else {
            opener->installEventFilter(this);
        }
    }

    QWidget* popup;
    std::function<void()> close;
    QPointer<QWidget> opener;
};

// The ring around the control that has the keyboard's focus. It shows once
// a key moved the focus and hides at the next mouse press, so mouse users see
// no ring around what they clicked. Its look is the style sheet's #focusRing.
class FocusRing : public QWidget {
public:
    explicit FocusRing(QWidget* window) : QWidget(window) {
        setObjectName(QStringLiteral("focusRing"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

    void follow(QWidget* target) {
        QRect r(target->mapTo(parentWidget(), QPoint(0, 0)), target->size());
        if (auto* bar = qobject_cast<QTabBar*>(target); bar && bar->currentIndex() >= 0)
            r = QRect(bar->mapTo(parentWidget(), bar->tabRect(bar->currentIndex()).topLeft()),
                      bar->tabRect(bar->currentIndex()).size());
        setGeometry(r.adjusted(-3, -3, 3, 3));
        raise();
        show();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QStyleOption opt;
        opt.initFrom(this);
        QPainter p(this);
        style()->drawPrimitive(QStyle::PE_Widget, &opt, &p, this);
        // A dark line inside the style sheet's ring: on a control of the
        // ring's own colour (the selected profile) one of the two shows.
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0x0B, 0x0E, 0x12), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(2.25, 2.25, -2.25, -2.25), 4, 4);
    }
};

// Enter and Return press a focused button as Space does. In a dialog the
// dialog decides (its default button answers).
bool pressesButton(QObject* watched, const QKeyEvent* key) {
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->isAutoRepeat() ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (!button || button != QApplication::focusWidget() || !button->isEnabled() || !button->isVisible())
        return false;
    if (qobject_cast<QDialog*>(button->window()))
        return false;
    button->click();
    return true;
}

// While a cover shows it holds the focus; once it hides the focus goes
// back where it was (a save from Ctrl+S or the save button leaves it there).
class CoverFocus : public QObject {
public:
    explicit CoverFocus(QWidget* cover) : QObject(cover), cover(cover) { cover->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == cover) {
            if (e->type() == QEvent::Show) {
                QWidget* focus = QApplication::focusWidget();
                if (focus && focus != cover && !cover->isAncestorOf(focus))
                    before = focus;
            } else if (e->type() == QEvent::Hide) {
                giveBack();
            }
        } else if (watched == before && e->type() == QEvent::EnabledChange && before->isEnabled()) {
            // Qt moved the focus on meanwhile; it was the cover's doing.
            before->removeEventFilter(this);
            if (before->isVisible())
                before->setFocus(Qt::OtherFocusReason);
        }
        return false;
    }

private:
    void giveBack() {
        if (!before)
            return;
        // Only what the cover took (the hide event comes before Qt moves the
        // focus on from a hidden widget).
        QWidget* focus = QApplication::focusWidget();
        if (focus && focus != cover && !cover->isAncestorOf(focus))
            return;
        if (!before->isEnabled()) {
            // Enabled again once the work is done: the focus goes then.
            before->installEventFilter(this);
            return;
        }
        if (before->isVisible())
            before->setFocus(Qt::OtherFocusReason);
    }

    QWidget* cover;
    QPointer<QWidget> before;
};

bool insideCover(const QWidget* w) {
    for (; w; w = w->parentWidget()) {
        if (w->property("focusCover").toBool())
            return true;
    }
    return false;
}

class FocusWatch : public QObject {
public:
    FocusWatch() : QObject(qApp) {
        qApp->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
            // Qt disables a control before it moves the focus on from it.
            if (old && !old->isEnabled()) {
                parked = old;
                movedTo = now;
            }
            place(now);
        });
    }

    bool eventFilter(QObject* watched, QEvent* e) override {
        switch (e->type()) {
        case QEvent::KeyPress: {
            if (pressesButton(watched, static_cast<QKeyEvent*>(e)))
                return true;
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (!keyboardMode && (key == Qt::Key_Tab || key == Qt::Key_Backtab)) {
                keyboardMode = true;
                // The key moves the focus next; place() follows it.
            }
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (keyboardMode) {
                keyboardMode = false;
                hideRing();
            }
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
            if (watched == target)
                place(target);
            break;
        case QEvent::Hide:
            if (watched == target)
                hideRing();
            break;
        case QEvent::EnabledChange:
            if (watched->isWidgetType())
                followEnabling(static_cast<QWidget*>(watched));
            break;
        default:
            break;
        }
        return false;
    }

private:
    // A control the program disables while it works (a save button during
    // its save) loses the focus to the next one; enabled again, it gets it
    // back, unless the user moved on meanwhile.
    void followEnabling(QWidget* w) {
        if (!w->isEnabled() || w != parked)
            return;
        parked = nullptr;
        QWidget* focus = QApplication::focusWidget();
        if ((!focus || focus == movedTo || insideCover(focus)) && w->isVisible() && w->isEnabled())
            w->setFocus(Qt::OtherFocusReason);
    }

    void hideRing() {
        if (ring)
            ring->hide();
    }

    void place(QWidget* now) {
        // Placing the ring moves and shows it, which comes back here.
        if (placing)
            return;
        placing = true;
        placeRing(now);
        placing = false;
    }

    void placeRing(QWidget* now) {
        if (now != target) {
            target = now;
            disconnect(tabChange);
            // A tab bar's ring goes round the current tab.
            if (auto* bar = qobject_cast<QTabBar*>(now))
                tabChange = connect(bar, &QTabBar::currentChanged, this, [this, bar] { place(bar); });
        }
        if (!keyboardMode || !now || now->isWindow() || !now->isVisible()) {
            hideRing();
            return;
        }
        QWidget* window = now->window();
        if (!ring || ring->parentWidget() != window) {
            hideRing();
            // FocusRing has no meta-object of its own: find it by name.
            ring = dynamic_cast<FocusRing*>(
                window->findChild<QWidget*>(QStringLiteral("focusRing"), Qt::FindDirectChildrenOnly));
            if (!ring)
                ring = new FocusRing(window);
        }
        ring->follow(now);
    }

    bool keyboardMode = false;
    bool placing = false;
    QPointer<QWidget> parked;     // disabled while it had the focus
    QPointer<QWidget> movedTo;    // where the focus went then
    QPointer<QWidget> target;
    QPointer<FocusRing> ring;
    QMetaObject::Connection tabChange;
};

} // namespace

void followLayout(QWidget* root) {
    orderNow(root);
    new LayoutOrder(root);
}

void installPopup(QWidget* popup, std::function<void()> close) {
    followLayout(popup);
    screenreader::markDialog(popup);
    new PopupKeys(popup, std::move(close));
}

void returnFocusAfter(QWidget* cover) {
    cover->setProperty("focusCover", true);
    new CoverFocus(cover);
}

void setPictureName(QWidget* control, const QString& name, const QString& description) {
    control->setAccessibleName(name);
    control->setAccessibleDescription(description);
    if (!(control->focusPolicy() & Qt::TabFocus))
        control->setFocusPolicy(Qt::TabFocus);
}

QString closeName() { return QCoreApplication::translate("Keyboard", "关闭此窗口"); }

QString within(const QString& group, const QString& name) {
    return QCoreApplication::translate("Keyboard", "%1：%2").arg(fromLabel(group), fromLabel(name));
}

QString fromLabel(const QString& text) {
    QString s = text.trimmed();
    while (s.endsWith(QLatin1Char(':')) || s.endsWith(QChar(0xFF1A)))
        s.chop(1);
    return s.trimmed();
}

QString rangeHelp() {
    return QCoreApplication::translate("Keyboard", "方向键移动起点，Shift 加方向键移动终点");
}

QString pointHelp() {
    return QCoreApplication::translate("Keyboard", "方向键移动该点，按住 Shift 每次移动十步");
}

void installAccessibility() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    screenreader::install();
    new FocusWatch;
}

} // namespace keyboard
