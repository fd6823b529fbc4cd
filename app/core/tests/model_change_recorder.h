// Records what a profile model hands its pages: each changed section by name
// (vibration with both strengths), the lighting as the lighting page shows it.
#pragma once

#include <QObject>
#include <QStringList>

#include "profilemodel.h"
#include "profilestore.h"

inline void recordModelChanges(ProfileModel& model, QObject* owner, QStringList& calls, QString& lightSeen)
{
    QObject::connect(&model, &ProfileModel::changed, owner, [&model, &calls, &lightSeen](ProfileModel::Section s) {
        if (s == ProfileModel::Section::Vibration) {
            calls << QStringLiteral("vibration %1 %2").arg(model.vibration(0)).arg(model.vibration(1));
            return;
        }
        calls << ProfileModel::sectionName(s);
        if (s == ProfileModel::Section::Light) {
            const LightProperties& l = model.light();
            lightSeen = QStringLiteral("%1 %2 %3 %4").arg(l.enabled != 0).arg(l.mode).arg(l.brightness).arg(colorToHex(l.color));
        }
    });
}
