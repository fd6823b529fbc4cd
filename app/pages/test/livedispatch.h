// The application-wide live-data dispatch. The library calls the functions
// registered here on its dispatcher thread, up to a thousand times a second;
// they only record the sample. Button transitions wake the GUI thread at
// once, in order, all that wait in one go (a calibration end too, once
// however many came); stick and trigger values go once per displayed frame,
// coalesced (the latest wins, a trigger's return to 0 is kept). The GUI
// thread hands them to the test page, the streamer window and the stick,
// trigger and motion pages. A stick that does not move and a trigger at rest
// are handed again only a few times a second, for a page just shown.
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
