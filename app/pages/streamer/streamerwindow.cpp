/*
 * Builds the same frameless, see-through controller picture as a 586x400 window, with the stick
 * panels drawn by StickView widgets. Feed masks check one display button per bit, and stick
 * samples go to the matching StickView through showStick. Both slots drop input while the window
 * is hidden. showEvent takes a live-input lease from the device and replays the feed's current
 * state, and hideEvent gives the lease back, so live input is held exactly while the window shows.
 */
#include "streamerwindow.h"
#include "product.h"

#include <QHideEvent>
#include <QPushButton>
#include <QVariant>

#include "device.h"
#include "frameless.h"
#include "livefeed.h"
#include "paths.h"
#include "stickview.h"

namespace {

// One entry per display button. Bits must differ, because buttonByBit keeps only the last button
// inserted for a bit.
struct ShownButton {
    const char* objectName;
    const char* bkey;
    int bit;          // in the live button mask
    const char* picture;   // images/anchor_slices/<picture>-on.png, shown while pressed
    QRect geometry;
};

// Placed over the parts of images/anchor_slices/bg.png.
const ShownButton shownButtons[] = {
    {"leftWid", "LT", 0x2000, "lt", {104, 4, 60, 28}},
    {"leftWid2", "LB", 0x1000, "lb", {98, 36, 74, 22}},
    {"rightWid", "RT", 0x10000, "rt", {422, 4, 60, 28}},
    {"rightWid2", "RB", 0x8000, "rb", {414, 36, 74, 22}},
    {"backWid", "BACK", 0x100000, "back", {238, 116, 30, 16}},
    {"startWid", "START", 0x800, "start", {318, 116, 30, 16}},
    {"xWid", "X", 0x4, "x", {396, 112, 28, 28}},
    {"yWid", "Y", 0x8, "y", {426, 82, 28, 28}},
    {"aWid", "A", 0x1, "a", {426, 142, 28, 28}},
    {"bWid", "B", 0x2, "b", {456, 112, 28, 28}},
    {"midWid", "FN", 0x10000000, "fn", {279, 150, 28, 14}},
    {"lftWid", "LFT", 0x40, "lft", {181, 209, 24, 22}},
    {"rgtWid", "RGT", 0x80, "rgt", {227, 209, 24, 22}},
    {"upWid", "UP", 0x100, "up", {205, 185, 22, 24}},
    {"downWid", "DOWN", 0x200, "down", {205, 231, 22, 24}},
    {"L3Wid", "L3", 0x4000, "l3", {124, 104, 44, 44}},
    {"R3Wid", "R3", 0x20000, "r3", {348, 198, 44, 44}},
    {"homeWid", "Home", 0x800000, "home", {277, 74, 32, 32}},
};

const char* const kBackground = "images/anchor_slices/bg.png";
const char* const kStickArea = "images/anchor_slices/rocker.png";

// E.g. "home" becomes "images/anchor_slices/home-on.png", relative until passed to
// paths::resourcePath.
QString onPicture(const char* name)
{
    return QStringLiteral("images/anchor_slices/%1-on.png").arg(QLatin1String(name));
}

} // namespace

StreamerWindow::StreamerWindow(const PageServices& services, QWidget* parent) : QWidget(parent), services(services)
{
    setObjectName(QStringLiteral("StreamerWindow"));
    // Kept by the main window for the whole run: a close only hides it.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::Window);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(586, 400);
    // The title comes from kControllerModel rather than a literal, so it follows that constant.
    setWindowTitle(QLatin1String(kControllerModel));

    auto* bgWid = new QWidget(this);
    bgWid->setObjectName(QStringLiteral("bgWid"));
    bgWid->setGeometry(0, 1, 586, 399);
    bgWid->setAttribute(Qt::WA_StyledBackground);
    bgWid->setStyleSheet(QStringLiteral("#bgWid {background: transparent; border-image: url('%1') 0 0 0 0 stretch;}")
                             .arg(paths::resourcePath(QLatin1String(kBackground))));

    for (const ShownButton& s : shownButtons) {
        auto* b = new QPushButton(this);
        b->setObjectName(QLatin1String(s.objectName));
        b->setProperty("bkey", QLatin1String(s.bkey));
        b->setGeometry(s.geometry);
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        // Display only: presses go through to the window, which drags.
        b->setAttribute(Qt::WA_TransparentForMouseEvents);
        b->setStyleSheet(QStringLiteral("QPushButton {border: none; background: transparent;}"
                                        "QPushButton:checked {border-image: url('%1') 0 0 0 0 stretch;}")
                             .arg(paths::resourcePath(onPicture(s.picture))));
        // Buttons are reached only through this map, keyed by their mask bit.
        buttonByBit.insert(s.bit, b);
    }

    // A stick at rest shows nothing.
    const QPoint areaPos[2] = {{56, 36}, {280, 130}};
    for (size_t i = 0; i < sticks.size(); ++i) {
        // The compact view is parented to the window and placed at areaPos[i]. Its size comes from
        // StickView itself.
        auto* view = new StickView(StickView::kCompact, this);
        view->setObjectName(QStringLiteral("stickPanel"));
        view->move(areaPos[i]);
        // Like the buttons, the panels pass presses through to the window so it can be dragged
        // from them.
        view->setAttribute(Qt::WA_TransparentForMouseEvents);
        view->setPicture(paths::resourcePath(QLatin1String(kStickArea)));
        // HideView makes the whole panel disappear while its stick is at rest.
        view->setAtRest(StickView::AtRest::HideView);
        // The sticks array order is left then right, matching the feed's stick numbers.
        sticks[i] = view;
    }

    FramelessDrag::install(this);

    if (LiveFeed* feed = services.feed) {
        connect(feed, &LiveFeed::buttonsChanged, this, [this](quint32 mask) { refreshButtonStatus(int(mask)); });
        // Connected straight to showStick: the feed's stick 0 is the left panel, with no index
        // swap.
        connect(feed, &LiveFeed::stickMoved, this, &StreamerWindow::showStick);
    }
}

// Both dots belong to the StickView, so stickArea must accept the index; it does no range check.
CurvePoint* StreamerWindow::liveDot(int stick) const { return stickArea(stick)->marker(); }
CurvePoint* StreamerWindow::centreDot(int stick) const { return stickArea(stick)->centreMarker(); }

// The background, the stick panel and one pressed image per button: 20 relative paths.
QStringList StreamerWindow::pictures()
{
    QStringList out{QLatin1String(kBackground), QLatin1String(kStickArea)};
    for (const ShownButton& s : shownButtons)
        out << onPicture(s.picture);
    return out;
}

void StreamerWindow::refreshButtonStatus(int code)
{
    // Masks that arrive while hidden are lost; showEvent restores the current mask from the feed.
    if (!isVisible())
        return;
    // quint32 keeps the bit pattern of negative codes, so -1 checks every mapped button.
    for (auto it = buttonByBit.cbegin(); it != buttonByBit.cend(); ++it)
        it.value()->setChecked((quint32(code) & quint32(it.key())) != 0);
}

void StreamerWindow::showStick(int stick, int x, int y)
{
    // Indices other than 0 or 1 are dropped, because sticks is indexed with size_t and a negative
    // value would wrap.
    if (!isVisible() || (stick != 0 && stick != 1))
        return;
    sticks[size_t(stick)]->setPosition(x, y);
}

void StreamerWindow::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Every input, live, while the window shows; a missing controller just
    // shows the picture.
    if (services.device)
        live = services.device->holdLive(LiveNeed::Full);
    // Buttons held and sticks moved before the window showed.
    if (LiveFeed* feed = services.feed) {
        const LiveFeed::State& now = feed->state();
        // Replays buttons held before the show, which refreshButtonStatus dropped while hidden.
        refreshButtonStatus(int(now.buttons));
        for (int stick = 0; stick < 2; ++stick) {
            // Sticks the feed has never sampled stay at rest and hidden.
            if (now.sticks[size_t(stick)].known)
                showStick(stick, now.sticks[size_t(stick)].x, now.sticks[size_t(stick)].y);
        }
    }
}

void StreamerWindow::hideEvent(QHideEvent* e)
{
    // The lease is dropped before the base handler runs, each time the window hides, including a
    // close.
    live.release();
    QWidget::hideEvent(e);
}
