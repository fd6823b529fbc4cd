// Plugs a recorder into every page load operation: each call appends its
// name to `calls` (the light values also land in `lightSeen`).
#pragma once

#include <QObject>
#include <QStringList>

#include "pagehooks.h"

inline void recordPageHooks(QObject* owner, QStringList& calls, QString& lightSeen)
{
    PageHooks& h = pageHooks();
    h.keyMapIcons.set(owner, [&calls] { calls << QStringLiteral("keys"); });
    h.stick.set(owner, [&calls] { calls << QStringLiteral("stick"); });
    h.trigger.set(owner, [&calls] { calls << QStringLiteral("trigger"); });
    h.motion.set(owner, [&calls] { calls << QStringLiteral("motion"); });
    h.turbo.set(owner, [&calls] { calls << QStringLiteral("turbo"); });
    h.lightValues.set(owner, [&calls, &lightSeen](bool on, int mode, int brightness, const QString& color) {
        calls << QStringLiteral("light");
        lightSeen = QStringLiteral("%1 %2 %3 %4").arg(on).arg(mode).arg(brightness).arg(color);
    });
    h.vibration.set(owner, [&calls](int left, int right) {
        calls << QStringLiteral("vibration %1 %2").arg(left).arg(right);
    });
}
