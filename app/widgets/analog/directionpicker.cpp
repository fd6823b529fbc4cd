/*
 * Lets the stick and motion pages share one stick-direction picker: PickerTarget points it at a
 * page's target for a scope and restores the old target, and openDirectionPicker moves it under a
 * frame and shows it. keyIndicatorStyle turns a key code into the style sheet of its indicator,
 * following the profile's key map to the key a button is sent as.
 */
#include "directionpicker.h"

#include "keypickers/keypictures.h"
#include "keypickers/stickdirectionpicker.h"
#include "keytable.h"

#include <QWidget>

PickerTarget::PickerTarget(StickDirectionPicker* picker, int target) : picker(picker)
{
    if (picker) {
        // The old target is saved so the destructor can restore it; nested guards restore in
        // reverse order.
        saved = picker->target;
        picker->target = target;
    }
}

PickerTarget::~PickerTarget()
{
    if (picker)
        picker->target = saved;
}

void openDirectionPicker(StickDirectionPicker* picker, int target, const QWidget* frame)
{
    if (!picker || !frame)
        return;
    // Unlike PickerTarget, this target stays set after the call.
    picker->target = target;
    // The frame's bottom-right corner plus 10 px down, in global coordinates; it becomes the
    // picker's top-right.
    QPoint topRight = frame->mapToGlobal(QPoint(frame->width(), frame->height() + 10));
    QPoint at(topRight.x() - picker->width(), topRight.y());
    if (QWidget* parent = picker->parentWidget()) {
        // move() on a child widget takes parent coordinates.
        at = parent->mapFromGlobal(at);
        // A small window must not push the picker out of sight.
        at.setX(qBound(0, at.x(), qMax(0, parent->width() - picker->width())));
        at.setY(qBound(0, at.y(), qMax(0, parent->height() - picker->height())));
    }
    picker->move(at);
    // Raised after showing so it sits above its sibling controls.
    picker->show();
    picker->raise();
}

QString keyIndicatorStyle(quint32 code, KeyNameChoice choice, const ProfileModel::KeyMap& keyMap)
{
    const QString name = choice == KeyNameChoice::First ? firstKeyNameOf(code) : keyNameOf(code);
    if (name.isEmpty())
        return QString();
    QStringList pictures = keyPictureTable().value(name);
    const QVector<int> mapping = keyMap.value(name);
    // A map entry whose second code differs from its first is a button sent as another key; "A"
    // mapped to "KQ" then shows KQ.
    if (mapping.size() >= 2 && mapping.at(1) != mapping.at(0)) {
        // The mapped key's pictures come from keyIconTable and replace the key's own only when the
        // entry has at least three.
        const QStringList mapped = keyIconTable.value(firstKeyNameOf(quint32(mapping.at(1))));
        if (mapped.size() >= 3)
            pictures = mapped;
    }
    // Only the third picture is used; a keyboard key such as "KA" gets no indicator.
    if (pictures.size() < 3 || pictures.at(2).isEmpty())
        return QString();
    return QStringLiteral("QWidget {background-color: transparent; background-image: url('%1');}")
        .arg(keyPicturePath(pictures.at(2)));
}
