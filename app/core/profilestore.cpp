#include "profilestore.h"

#include "gloal.h"
#include "keytable.h"
#include "pagehooks.h"
#include "settings.h"

ProfileProperties profileProps = {};
QMap<quint32, QPair<int, int>> turboTable;
QMap<quint32, quint32> deviceKeyMap;

PageHooks& pageHooks()
{
    static PageHooks hooks;
    return hooks;
}

void turboTableClear()
{
    turboTable.clear();
}

void turboTableInsert(int code, int first, int second)
{
    if (!turboTable.contains(quint32(code)))
        turboTable.insert(quint32(code), qMakePair(first, second));
}

void deviceKeyMapInsert(int source, int target)
{
    if (!deviceKeyMap.contains(quint32(source)))
        deviceKeyMap.insert(quint32(source), quint32(target));
}

void registerReadBackCallbacks()
{
    ClearKeyMapFunc(&turboTableClear);
    InsertMapFunc(&turboTableInsert);
    addKeyMap(&deviceKeyMapInsert);
}

void readDeviceKeyMap()
{
    deviceKeyMap.clear();
    GetKeyMap(currentProfileNo);
    for (auto it = keyMapTable.begin(); it != keyMapTable.end(); ++it) {
        QVector<int>& entry = it.value();
        const quint32 own = quint32(entry[0]);
        entry[1] = int(deviceKeyMap.value(own, own));
    }
}

void readBackProfile()
{
    GetPropertiesByProfileIndex(currentProfileNo, &profileProps);
    readDeviceKeyMap();

    PageHooks& hooks = pageHooks();
    hooks.keyMapIcons();
    hooks.stick();
    hooks.trigger();
    hooks.motion();
    hooks.turbo();
    hooks.lightFromDevice();
    hooks.vibration(profileProps.values[36], profileProps.values[37]);
}

QString colorToHex(int color)
{
    const quint32 c = quint32(color);
    return QString::asprintf("#%02X%02X%02X", (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

void sendMessage::saveKeyMap()
{
    QVariant value;
    if (ConfigStore::instance().getValue(QStringLiteral("config"), QStringLiteral("currentConfigPageId"), value,
                                         -1, ConfigScope{1, -1}) != 0)
        return;
    const int id = value.toInt();

    // Results are not checked: the sequence always runs to its end, so the
    // controller's bracket is closed even after a failed setter.
    StartSaveProfile(id);
    for (auto it = keyMapTable.cbegin(); it != keyMapTable.cend(); ++it) {
        const int own = it.value().value(0);
        const quint32 mapped = quint32(it.value().value(1));
        // Each setter is handed the whole code and sends the byte of its own
        // page (the library's contract: SetYButton3 with 0x0100 sends 0x01).
        const int code = int(mapped);
        switch (keyKindOf(mapped)) {
        case KeyKind::Controller: SetYButton2(own, code); break;
        case KeyKind::Keyboard: SetYButton3(own, code); break;
        case KeyKind::Mouse: SetYButton4(own, code); break;
        case KeyKind::Media: SetYButton5(own, code); break;
        }
    }
    EndSaveProfileCmd(id);
    saveKeyMapIni();
}
