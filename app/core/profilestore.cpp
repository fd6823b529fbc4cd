#include "profilestore.h"

#include "devicequeue.h"
#include "profilefields.h"

#include <QPointer>

#include <algorithm>
#include <iterator>
#include <limits>
#include <memory>

namespace {

// The read running on this thread, if any: the library calls back on the
// thread that makes the call, so each read fills its own tables.
thread_local ProfileRead* runningRead = nullptr;

} // namespace

void turboTableClear()
{
    if (runningRead) {
        runningRead->turbo.clear();
        runningRead->turboRead = true;
    }
}

void turboTableInsert(int code, int first, int second)
{
    if (!runningRead)
        return;
    runningRead->turboRead = true;
    if (!runningRead->turbo.contains(quint32(code)))
        runningRead->turbo.insert(quint32(code), qMakePair(first, second));
}

void deviceKeyMapInsert(int source, int target)
{
    if (runningRead && !runningRead->keyMap.contains(quint32(source)))
        runningRead->keyMap.insert(quint32(source), quint32(target));
}

void registerReadBackCallbacks()
{
    ClearKeyMapFunc(&turboTableClear);
    InsertMapFunc(&turboTableInsert);
    addKeyMap(&deviceKeyMapInsert);
}

ProfileRead readProfile(int profileNo, bool withKeyMap, bool withLight, const ProfileProperties& start)
{
    // The controller sends bytes and 16-bit words: a field still holding
    // this was in no block that arrived.
    constexpr int32_t notRead = std::numeric_limits<int32_t>::min();
    ProfileRead read;
    std::fill(std::begin(read.props.values), std::end(read.props.values), notRead);
    runningRead = &read;
    const bool propsRead = GetPropertiesByProfileIndex(profileNo, &read.props);
    const bool keyMapRead = withKeyMap && GetKeyMap(profileNo);
    if (withLight)
        read.lightRead = GetLightProperty(&read.light);
    runningRead = nullptr;

    // What did not arrive whole is not taken: the library then hands over
    // nothing, and an empty turbo table or key map would pass for the
    // controller's.
    read.turboRead = read.turboRead && propsRead;
    read.withKeyMap = keyMapRead;
    if (!keyMapRead)
        read.keyMap.clear();
    read.complete = propsRead && (!withKeyMap || keyMapRead) && (!withLight || read.lightRead);
    for (int i = 0; i < kProfileFieldCount; ++i) {
        if (read.props.values[i] == notRead) {
            read.complete = false;
            read.props.values[i] = start.values[i];
        }
    }
    return read;
}

void readBackProfile(DeviceQueue& queue, ProfileModel& model, QObject* receiver, std::function<void(bool)> done)
{
    const int profileNo = model.profileNo();
    const ProfileProperties start = model.profileProps();
    auto read = std::make_shared<ProfileRead>();
    QPointer<ProfileModel> target(&model);
    queue.submit(
        receiver ? receiver : &model,
        [read, profileNo, start] {
            *read = readProfile(profileNo, true, true, start);
            return read->complete;
        },
        [read, target, done](bool complete) {
            if (target && complete)
                target->applyRead(*read);
            if (done)
                done(complete);
        },
        DeviceQueue::Kind::ReadBack);
}

QString colorToHex(int color)
{
    const quint32 c = quint32(color);
    return QString::asprintf("#%02X%02X%02X", (c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}
