/*
 * Builds a frameless, see-through 586x400 picture of the controller and keeps it in step with the
 * live feed. The buttonsChanged mask checks or unchecks one display button per bit, and each
 * stickMoved sample moves the live dot of one of two stick panels. Samples that arrive while the
 * window is hidden are dropped, so showEvent replays the feed's current state through the same two
 * slots. Showing the window also queues a setMode(2) call on the device queue.
 */
#include "anchorpage.h"

#include <QPushButton>
#include <QVariant>
#include <karvonitepad.h>

#include <cmath>

#include "devicequeue.h"
#include "frameless.h"
#include "linewidget.h"
#include "livefeed.h"
#include "paths.h"
#include "sonctrl.h"

namespace {

// One entry per display button. The bit keys buttonByBit, a QMap, so a repeated bit would leave
// the earlier button on screen but out of the map, and it would never be checked.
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

// Turns a picture stem into its pressed image path, e.g. "lt" gives
// "images/anchor_slices/lt-on.png". The path is relative and only resolved by paths::resourcePath.
QString onPicture(const char* name)
{
    return QStringLiteral("images/anchor_slices/%1-on.png").arg(QLatin1String(name));
}

// Compared with the Euclidean distance of a sample from (128, 128). A distance of exactly 20
// already counts as moved.
constexpr int kDeadDistance = 20;   // closer to the centre: stick at rest

} // namespace

AnchorPage::AnchorPage(const PageServices& services, QWidget* parent) : QWidget(parent), services(services)
{
    setObjectName(QStringLiteral("AnchorPage"));
    // Kept by the main window for the whole run: a close only hides it.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::Window);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(586, 400);
    setWindowTitle(QStringLiteral("KARVONITE T8 Air"));

    auto* bgWid = new QWidget(this);
    bgWid->setObjectName(QStringLiteral("bgWid"));
    bgWid->setGeometry(0, 1, 586, 399);
    bgWid->setAttribute(Qt::WA_StyledBackground);
    // The border-image with stretch scales the background to the whole 586x399 widget, whatever
    // the image's own size.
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
        // Buttons are keyed only by bit, so refreshButtonStatus needs no names.
        buttonByBit.insert(s.bit, b);
    }

    // Top-left corners of the left and right stick panels, in the order of sticks. Each panel is
    // 180x180.
    const QPoint areaPos[2] = {{56, 36}, {280, 130}};
    for (size_t i = 0; i < sticks.size(); ++i) {
        Stick& s = sticks[i];
        s.area = new QWidget(this);
        s.area->setObjectName(QStringLiteral("rockerWid"));
        s.area->setGeometry(QRect(areaPos[i], QSize(180, 180)));
        s.area->setAttribute(Qt::WA_StyledBackground);
        s.area->setAttribute(Qt::WA_TransparentForMouseEvents);
        s.area->setStyleSheet(QStringLiteral("#rockerWid {background: transparent; border-image: url('%1') 0 0 0 0 stretch;}")
                                  .arg(paths::resourcePath(QLatin1String(kStickArea))));
        // Both dots are children of the area, so hiding the area hides the dots and the line with
        // it.
        s.centre = SonCtrl::stickDot(s.area);
        s.live = SonCtrl::stickDot(s.area);
        // Puts the centre dot at (86, 89) in a 180x180 area, i.e. (90 - 4, 90 - 1).
        s.centre->move(s.area->width() / 2 - 4, s.area->height() / 2 - 1);
        s.live->move(70, 72);
        // The line widget gets both dots and covers the whole area, so it must be repainted
        // whenever the live dot moves.
        s.line = new LineWidget(s.centre, s.live, s.area);
        s.line->setGeometry(0, 0, s.area->width(), s.area->height());
        s.line->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Moving under the line widget leaves them hidden until shown again.
        s.centre->show();
        s.live->show();
        // A panel stays hidden until a sample lands at least kDeadDistance from the centre.
        s.area->hide();
    }

    // Every button and stick area ignores the mouse, so a press anywhere on the picture reaches
    // this window and drags it.
    FramelessDrag::install(this);

    if (LiveFeed* feed = services.feed) {
        // The mask is cast to int for the slot; refreshButtonStatus casts it back to quint32, so
        // high bits such as 0x10000000 survive.
        connect(feed, &LiveFeed::buttonsChanged, this, [this](quint32 mask) { refreshButtonStatus(int(mask)); });
        // The feed numbers stick 0 as the left one, but refreshRockerStatus treats a non-zero
        // rocker as left, hence the swap.
        connect(feed, &LiveFeed::stickMoved, this,
                [this](int stick, int x, int y) { refreshRockerStatus(stick == 0 ? 1 : 0, x, y); });
    }
}

// Lists the background, the stick panel and one pressed image per entry of shownButtons, which
// makes 20 paths.
QStringList AnchorPage::pictures()
{
    QStringList out{QLatin1String(kBackground), QLatin1String(kStickArea)};
    for (const ShownButton& s : shownButtons)
        out << onPicture(s.picture);
    return out;
}

void AnchorPage::refreshButtonStatus(int code)
{
    // A hidden window ignores samples; showEvent later catches up from the feed's stored state.
    if (!isVisible())
        return;
    // Each mapped button is checked exactly when its bit is set. Bits with no button are ignored,
    // -1 checks all 18 buttons, and 0 clears them all.
    for (auto it = buttonByBit.cbegin(); it != buttonByBit.cend(); ++it)
        it.value()->setChecked((quint32(code) & quint32(it.key())) != 0);
}

void AnchorPage::refreshRockerStatus(int rocker, int x, int y)
{
    if (!isVisible())
        return;
    // rocker non-zero selects sticks[0], the left panel.
    const Stick& s = sticks[rocker != 0 ? 0 : 1];
    // Scales 0-255 to the panel. x = 255 gives 255*147/256 = 146, plus 14 = 160; x = y = 128 gives
    // (87, 88); (0, 0) gives (14, 15).
    s.live->move(x * 147 / 256 + 14, y * 147 / 256 + 15);
    // E.g. (128, 140) is at distance 12 and hides the panel, while (128, 148) is at distance 20
    // and shows it.
    const double distance = std::sqrt(double(x - 128) * (x - 128) + double(y - 128) * (y - 128));
    s.area->setVisible(distance >= kDeadDistance);
    // Both lines are repainted so each follows its dots after the move.
    for (const Stick& each : sticks)
        each.line->update();
}

void AnchorPage::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Live input reports; a missing controller just shows the picture.
    if (services.queue)
        services.queue->submit(this, [] { return setMode(2); });
    // Buttons held and sticks moved before the window showed.
    if (LiveFeed* feed = services.feed) {
        // The base showEvent runs first, so the window already counts as visible when the slots
        // below are called and the replay is not dropped.
        const LiveFeed::State& now = feed->state();
        refreshButtonStatus(int(now.buttons));
        for (int stick = 0; stick < 2; ++stick) {
            // Sticks the feed has never sampled are skipped and stay hidden.
            if (now.sticks[size_t(stick)].known)
                refreshRockerStatus(stick == 0 ? 1 : 0, now.sticks[size_t(stick)].x, now.sticks[size_t(stick)].y);
        }
    }
}
