#include "profilemodel.h"

#include "keytable.h"
#include "pageservices.h"
#include "profilefields.h"

#include <algorithm>
#include <cstring>

namespace {

using Section = ProfileModel::Section;

bool sameLight(const LightProperties& a, const LightProperties& b)
{
    for (const LightField& f : lightFields()) {
        if (a.*f.member != b.*f.member)
            return false;
    }
    return true;
}

} // namespace

ProfileModel::ProfileModel(QObject* parent) : QObject(parent), keys(defaultKeyMap())
{
    qRegisterMetaType<ProfileModel::Section>();
}

bool ProfileModel::open(int index)
{
    if (index < 0 || index > 3)
        return false;
    profileNo_ = index + 1;
    opened = true;
    StickSettings sticks[2] = {stickSettings(0), stickSettings(1)};
    loadProfileIni(profileNo_, sticks);
    for (int s = 0; s < 2; ++s)
        setStickSettings(s, sticks[s]);
    markAllSaved();
    return true;
}

Section ProfileModel::sectionOfField(int index)
{
    using namespace fields;
    if (index >= trigger[0].startValue && index <= trigger[1].macroThreshold)
        return Section::Triggers;
    if (index == fields::vibration.left || index == fields::vibration.right)
        return Section::Vibration;
    if (index >= motion.sensitivity && index <= motion.triggerKey)
        return Section::Motion;
    return Section::Sticks;
}

QString ProfileModel::sectionName(Section section)
{
    static const char* const names[kSectionCount] = {"keys", "turbo", "triggers", "sticks",
                                                      "motion", "vibration", "light"};
    return QString::fromLatin1(names[int(section)]);
}

int ProfileModel::field(int index) const
{
    return index >= 0 && index < kProfileFieldCount ? props.values[index] : 0;
}

void ProfileModel::setFields(Section section, const ProfileProperties& record)
{
    bool differs = false;
    for (const ProfileField& f : profileFields()) {
        if (sectionOfField(f.index) != section)
            continue;
        const int32_t value = f.clamp(record.values[f.index]);
        if (props.values[f.index] != value) {
            props.values[f.index] = value;
            differs = true;
        }
    }
    if (differs)
        touch(section);
}

void ProfileModel::setField(int index, int value)
{
    if (index < 0 || index >= kProfileFieldCount)
        return;
    ProfileProperties record = props;
    record.values[index] = value;
    setFields(sectionOfField(index), record);
}

StickSettings ProfileModel::stickSettings(int stick) const
{
    StickSettings both[2];
    stickSettingsFromProfile(props, both);
    return both[stick == 1 ? 1 : 0];
}

void ProfileModel::setStickSettings(int stick, const StickSettings& settings)
{
    if (stick != 0 && stick != 1)
        return;
    ProfileProperties record = props;
    for (const ProfileField& f : profileFields()) {
        // The first member a field fills is the one the stick page keeps.
        if (f.stickNo == stick && f.stickFields[0])
            record.values[f.index] = settings.*(f.stickFields[0]);
    }
    setFields(Section::Sticks, record);
}

void ProfileModel::setTurboTable(const TurboTable& table)
{
    if (table == turbo)
        return;
    turbo = table;
    touch(Section::Turbo);
}

int ProfileModel::mappedKey(const QString& button) const
{
    return keys.value(button).value(1);
}

void ProfileModel::setMappedKey(const QString& button, int code)
{
    auto it = keys.find(button);
    if (it == keys.end() || it->size() < 2 || (*it)[1] == code)
        return;
    (*it)[1] = code;
    touch(Section::Keys);
}

void ProfileModel::setLight(const LightProperties& light)
{
    LightProperties clamped = light;
    for (const LightField& f : lightFields())
        clamped.*f.member = std::clamp(clamped.*f.member, f.min, f.max);
    if (sameLight(clamped, lighting))
        return;
    lighting = clamped;
    touch(Section::Light);
}

int ProfileModel::vibration(int motor) const
{
    return props.values[motor == 1 ? fields::vibration.right : fields::vibration.left];
}

void ProfileModel::setVibration(int left, int right)
{
    ProfileProperties record = props;
    record.values[fields::vibration.left] = left;
    record.values[fields::vibration.right] = right;
    setFields(Section::Vibration, record);
}

bool ProfileModel::anyEdited() const
{
    return std::any_of(std::begin(editedFlags), std::end(editedFlags), [](bool e) { return e; });
}

void ProfileModel::markSaved(Section section)
{
    setEdited(section, false);
}

void ProfileModel::markAllSaved()
{
    for (int s = 0; s < kSectionCount; ++s)
        setEdited(Section(s), false);
}

void ProfileModel::applyRead(const ProfileRead& read)
{
    props = read.props;
    if (read.turboRead)
        turbo = read.turbo;
    if (read.withKeyMap) {
        deviceKeys = read.keyMap;
        // A button the controller did not report maps to itself.
        for (auto it = keys.begin(); it != keys.end(); ++it) {
            const quint32 own = quint32(it.value().value(0));
            (*it)[1] = int(deviceKeys.value(own, own));
        }
    }
    if (read.lightRead) {
        lighting = read.light;
        lighting.brightness = std::clamp<int32_t>(lighting.brightness, 0, 100);
    }
    markAllSaved();
    for (int s = 0; s < kSectionCount; ++s) {
        if (Section(s) == Section::Light && !read.lightRead)
            continue;
        announce(Section(s));
    }
}

void ProfileModel::applyImport(const ImportedProfile& imported)
{
    for (Section s : {Section::Triggers, Section::Sticks, Section::Motion, Section::Vibration})
        setFields(s, imported.props);
    // Known buttons and targets only; the rest of the file is not ours.
    KeyMap mapped = keys;
    for (auto it = imported.keys.cbegin(); it != imported.keys.cend(); ++it) {
        auto entry = mapped.find(it.key());
        auto target = keyCodeTable.constFind(it.value());
        if (entry != mapped.end() && target != keyCodeTable.cend() && entry->size() >= 2)
            (*entry)[1] = int(target.value());
    }
    if (mapped != keys) {
        keys = mapped;
        touch(Section::Keys);
    }
    // "speed" travels in the file; the lighting page does not show it, but
    // the model keeps what the file says.
    setLight(imported.light);
}

void ProfileModel::touch(Section section)
{
    setEdited(section, true);
    announce(section);
}

void ProfileModel::setEdited(Section section, bool edited)
{
    bool& flag = editedFlags[index(section)];
    if (flag == edited)
        return;
    flag = edited;
    emit editedChanged(section, edited);
}

ProfileModel& ensureModel(PageServices& services, QObject* owner)
{
    if (!services.model)
        services.model = new ProfileModel(owner);
    return *services.model;
}

void ProfileModel::announce(Section section)
{
    announced[index(section)] = true;
    emit changed(section);
}

void ProfileModel::replay(Section section)
{
    if (announced[index(section)])
        emit changed(section);
}
