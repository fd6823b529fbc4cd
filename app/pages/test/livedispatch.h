// The application-wide live-data dispatch. The library calls the functions
// registered here on its dispatcher thread, up to a thousand times a second;
// they only record the sample and, once per displayed frame, the GUI thread
// hands what came to the test page, the streamer window and the stick,
// trigger and motion pages. Stick and trigger values are coalesced (the
// latest wins, a trigger's return to 0 is kept), every button transition is
// delivered in order.
#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <cstdint>

// Live button bit -> (key name, display button object name); one element
// per list. Filled on first use, which the test page's constructor makes on
// the GUI thread before the library functions are registered; only read
// afterwards (the live dispatch, the macro recorder).
using LiveButtonTable = QHash<uint32_t, QList<QPair<QString, QString>>>;
const LiveButtonTable& liveButtonTable();
// The table's bits in display order (the order buttons are delivered).
const QList<uint32_t>& liveButtonBits();

namespace live {

// Registers the library functions (once per process; the library keeps the
// first registration). GUI thread.
void install();

// What the library functions do; tests call them directly, from any thread.
void onButtons(uint32_t mask);
void onTrigger(int code, int value);
void onStick(int left, int x, int y);
void onCalibrationFinished(int code);

// Delivers whatever is pending now instead of at the next frame. GUI thread.
void flush();

// Milliseconds between deliveries.
constexpr int kFrameMs = 16;

} // namespace live
