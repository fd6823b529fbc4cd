#include "profilestore.h"

#include "devicecallbacks.h"
#include "devicequeue.h"
#include "profilefields.h"

#include <karvonitepad.h>

#include <QPointer>

#include <algorithm>
#include <iterator>
#include <limits>
#include <memory>

ProfileRead readProfile(int profileNo, bool withKeyMap, bool withLight, const ProfileProperties& start)
{
    // The controller sends bytes and 16-bit words: a field still holding
    // this was in no block that arrived.
    constexpr int32_t notRead = std::numeric_limits<int32_t>::min();
    ProfileRead read;
    std::fill(std::begin(read.props.values), std::end(read.props.values), notRead);
    bool propsRead = false;
    bool keyMapRead = false;
    {
        // The turbo table and the key map arrive through the library's
        // callbacks, inside its calls.
        const devicecallbacks::ReadCapture capture(read);
        propsRead = GetPropertiesByProfileIndex(profileNo, &read.props);
        keyMapRead = withKeyMap && GetKeyMap(profileNo);
        if (withLight)
            read.lightRead = GetLightProperty(&read.light);
    }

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
