// The buttons of the live-state report: bit -> (key name, the test page's
// display button). Constant after its first use.
#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <cstdint>

// Live button bit -> (key name, display button object name); one element
// per list. Built on first use, read only afterwards (the test page, the
// streamer window, the motion page, the macro recorder).
using LiveButtonTable = QHash<uint32_t, QList<QPair<QString, QString>>>;
const LiveButtonTable& liveButtonTable();
// The table's bits in display order (the order buttons are handed on).
const QList<uint32_t>& liveButtonBits();
