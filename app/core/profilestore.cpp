#include "profilestore.h"

#include "devicewrite.h"
#include "gloal.h"
#include "keytable.h"
#include "pagehooks.h"
#include "profilefields.h"
#include "settings.h"
#include "threads.h"

#include <QMetaObject>

#include <algorithm>
#include <iterator>
#include <limits>

ProfileProperties profileProps = {};
QMap<quint32, QPair<int, int>> turboTable;
QMap<quint32, quint32> deviceKeyMap;

PageHooks& pageHooks()
{
    static PageHooks hooks;
    return hooks;
}

namespace {

// A device read running off the GUI thread fills these copies; the GUI thread
// takes them over when the read has finished, so the shared tables are never
// written while the window's event loop runs. Set and read only by the thread
// that runs the read (the library calls back on that thread).
struct ReadBuffers {
    ProfileProperties props;
    QMap<quint32, QPair<int, int>> turbo;
    QMap<quint32, quint32> keyMap;
    LightProperties light{};
    bool lightRead = false;
};
thread_local ReadBuffers* readBuffers = nullptr;

QMap<quint32, QPair<int, int>>& turboTarget()
{
    return readBuffers ? readBuffers->turbo : turboTable;
}

QMap<quint32, quint32>& keyMapTarget()
{
    return readBuffers ? readBuffers->keyMap : deviceKeyMap;
}

// Sets every keyMapTable entry to the reported mapping, or to the button
// itself when none was reported.
void applyDeviceKeyMap()
{
    for (auto it = keyMapTable.begin(); it != keyMapTable.end(); ++it) {
        QVector<int>& entry = it.value();
        const quint32 own = quint32(entry[0]);
        entry[1] = int(deviceKeyMap.value(own, own));
    }
}

// Reads the properties (with the key map and the lighting where asked) of
// profileNo on a worker thread while the caller keeps handling events. The
// properties start as props: a block the controller did not send keeps
// them, as the library does.
ReadBuffers readOffThread(int profileNo, bool withKeyMap, bool withLight, const ProfileProperties& props)
{
    ReadBuffers buffers{props, turboTable, {}};
    runBlockingTask([&] {
        readBuffers = &buffers;
        GetPropertiesByProfileIndex(profileNo, &buffers.props);
        if (withKeyMap)
            GetKeyMap(profileNo);
        if (withLight)
            buffers.lightRead = GetLightProperty(&buffers.light);
        readBuffers = nullptr;
        return 0;
    });
    return buffers;
}

void invokeOnWindow(const char* member)
{
    if (QObject* window = gloal::getInstance()->saveSignalTarget.data())
        QMetaObject::invokeMethod(window, member, Qt::DirectConnection);
}

} // namespace

void turboTableClear()
{
    turboTarget().clear();
}

void turboTableInsert(int code, int first, int second)
{
    auto& table = turboTarget();
    if (!table.contains(quint32(code)))
        table.insert(quint32(code), qMakePair(first, second));
}

void deviceKeyMapInsert(int source, int target)
{
    auto& map = keyMapTarget();
    if (!map.contains(quint32(source)))
        map.insert(quint32(source), quint32(target));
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
    applyDeviceKeyMap();
}

bool readProfileProperties(int profileNo, LightProperties* light)
{
    // The controller sends bytes and 16-bit words: a field still holding
    // this was in no block that arrived.
    constexpr int32_t notRead = std::numeric_limits<int32_t>::min();
    ProfileProperties unread;
    std::fill(std::begin(unread.values), std::end(unread.values), notRead);
    const ReadBuffers buffers = readOffThread(profileNo, false, light != nullptr, unread);
    if (std::find(std::begin(buffers.props.values), std::end(buffers.props.values), notRead) !=
        std::end(buffers.props.values))
        return false;
    if (light && !buffers.lightRead)
        return false;
    profileProps = buffers.props;
    turboTable = buffers.turbo;
    if (light)
        *light = buffers.light;
    return true;
}

void readBackProfile()
{
    const int profileNo = currentProfileNo;
    invokeOnWindow("sigReadBegin");
    const ReadBuffers buffers = readOffThread(profileNo, true, true, profileProps);
    profileProps = buffers.props;
    turboTable = buffers.turbo;
    deviceKeyMap = buffers.keyMap;
    applyDeviceKeyMap();
    invokeOnWindow("sigReadEnd");

    PageHooks& hooks = pageHooks();
    hooks.keyMapIcons();
    hooks.stick();
    hooks.trigger();
    hooks.motion();
    hooks.turbo();
    // The lighting was read under the same cover; no page talks to the
    // controller after it has lifted.
    if (buffers.lightRead) {
        const LightProperties& l = buffers.light;
        hooks.lightValues(l.enabled != 0, l.mode, qBound(0, int(l.brightness), 100), colorToHex(l.color));
    }
    hooks.vibration(profileProps.values[fields::vibration.left], profileProps.values[fields::vibration.right]);
}

QString colorToHex(int color)
{
    const quint32 c = quint32(color);
    return QString::asprintf("#%02X%02X%02X", (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

void sendMessage::saveKeyMap(SaveContext& context)
{
    const int id = context.profileIndex();
    if (id < 0)
        return;

    // After a setter that was not confirmed the others are skipped; the
    // bracket's end is still sent.
    context.check(StartSaveProfile(id));
    sendKeyMapSetters(context);
    context.check(EndSaveProfileCmd(id));
    saveKeyMapIni(context.profileNo());
}
