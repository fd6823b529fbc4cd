/*
 * Keeps two copies of a profile, current (as edited) and controller (as held), and derives each
 * section's edited flag by comparing them with differs. Setters write into current, clamp to the
 * field table's ranges and call touch, which rechecks the flag and emits changed. open, applyRead,
 * applyImport, discard and confirmSaved move values between the two copies; read-backs and
 * confirmed saves also emit heldChanged. sectionOfField maps each field index to its section, so
 * the trigger, stick, motion and vibration setters share one array of values.
 */
#include "profilemodel.h"

#include "keytable.h"
#include "pageservices.h"
#include "profilefields.h"

#include <algorithm>

namespace {

using Section = ProfileModel::Section;

// Only the members listed in lightFields are compared.
bool sameLight(const LightProperties& a, const LightProperties& b)
{
    for (const LightField& f : lightFields()) {
        if (a.*f.member != b.*f.member)
            return false;
    }
    return true;
}

// Each member is first clamped to its table range; brightness is then narrowed to 0-100, so 150
// becomes 100 whatever the table allows.
LightProperties clampedLight(LightProperties light)
{
    for (const LightField& f : lightFields())
        light.*f.member = std::clamp(light.*f.member, f.min, f.max);
    // The page and the controller take a brightness in percent.
    light.brightness = std::clamp<int32_t>(light.brightness, 0, 100);
    return light;
}

} // namespace

ProfileModel::KeyMap keyMapOfRead(const QMap<quint32, quint32>& reported)
{
    // Starting from the defaults keeps all buttons present; a button the report does not name maps
    // to its own code, and an entry shorter than two keeps its default.
    ProfileModel::KeyMap keys = defaultKeyMap();
    for (auto it = keys.begin(); it != keys.end(); ++it) {
        const quint32 own = quint32(it.value().value(0));
        if (it->size() >= 2)
            (*it)[1] = int(reported.value(own, own));
    }
    return keys;
}

ProfileModel::ProfileModel(QObject* parent) : QObject(parent)
{
    qRegisterMetaType<ProfileModel::Section>();
    current.keys = defaultKeyMap();
    controller = current;
}

bool ProfileModel::open(int index)
{
    // Only indexes 0-3; profileNo_ is stored one-based, so index 2 opens profile 3.
    if (index < 0 || index > 3)
        return false;
    profileNo_ = index + 1;
    opened = true;
    readComplete = false;
    // Results of device work started before this open carry an older generation and can be
    // recognised as belonging to another profile.
    ++generation_;
    // The stick fields become StickSettings, the INI file overlays them, and withStickSettings
    // writes them back clamped; sticksChanged is true only when the INI changed a value.
    StickSettings sticks[2];
    stickSettingsFromProfile(current.props, sticks);
    loadProfileIni(profileNo_, sticks);
    ProfileProperties record = current.props;
    for (int s = 0; s < 2; ++s)
        record = withStickSettings(record, s, sticks[s]);
    const bool sticksChanged = !sameFields(record, current.props);
    current.props = record;
    // Until the read-back, the best guess of the controller's values.
    controller = current;
    // current equals controller here, so every flag is cleared; heldChanged goes out for each
    // section, changed only for the sticks when the INI altered them.
    for (int s = 0; s < kSectionCount; ++s) {
        updateEdited(Section(s));
        emit heldChanged(Section(s));
    }
    if (sticksChanged)
        announce(Section::Sticks);
    return true;
}

Section ProfileModel::sectionOfField(int index)
{
    using namespace fields;
    // Relies on the index layout: triggers 0-15, vibration 36-37, motion 38-45. Everything else,
    // 16-35 and 46-55, counts as sticks, and so does any index outside 0-55.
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

bool ProfileModel::differs(Section section, const Values& a, const Values& b)
{
    switch (section) {
    case Section::Keys:
        for (auto it = a.keys.cbegin(); it != a.keys.cend(); ++it) {
            // Only mapped codes are compared; a button b lacks reads as 0.
            if (it.value().value(1) != b.keys.value(it.key()).value(1))
                return true;
        }
        return false;
    case Section::Turbo:
        // An entry a lacks is not written: the controller keeps its own.
        for (auto it = a.turbo.cbegin(); it != a.turbo.cend(); ++it) {
            const auto other = b.turbo.constFind(it.key());
            if (other == b.turbo.cend() || other.value() != it.value())
                return true;
        }
        return false;
    case Section::Light:
        return !sameLight(a.light, b.light);
    default:
        // Triggers, Sticks, Motion and Vibration are compared field by field through the table.
        for (const ProfileField& f : profileFields()) {
            if (sectionOfField(f.index) == section && a.props.values[f.index] != b.props.values[f.index])
                return true;
        }
        return false;
    }
}

int ProfileModel::field(int index) const
{
    // An index outside 0-55 reads as 0 rather than past the array.
    return index >= 0 && index < kProfileFieldCount ? current.props.values[index] : 0;
}

void ProfileModel::setFields(Section section, const ProfileProperties& record)
{
    bool differ = false;
    for (const ProfileField& f : profileFields()) {
        if (sectionOfField(f.index) != section)
            continue;
        // Only this section's fields are taken, each clamped to its range: a value above max is
        // stored as max.
        const int32_t value = f.clamp(record.values[f.index]);
        if (current.props.values[f.index] != value) {
            current.props.values[f.index] = value;
            differ = true;
        }
    }
    // No signal when every value was already held.
    if (differ)
        touch(section);
}

void ProfileModel::setField(int index, int value)
{
    if (index < 0 || index >= kProfileFieldCount)
        return;
    ProfileProperties record = current.props;
    // The same path as a whole section, so clamping and signals stay the same.
    record.values[index] = value;
    setFields(sectionOfField(index), record);
}

StickSettings ProfileModel::stickSettings(int stick) const
{
    StickSettings both[2];
    stickSettingsFromProfile(current.props, both);
    // Any stick number other than 1 reads the left stick.
    return both[stick == 1 ? 1 : 0];
}

void ProfileModel::setStickSettings(int stick, const StickSettings& settings)
{
    if (stick != 0 && stick != 1)
        return;
    setFields(Section::Sticks, withStickSettings(current.props, stick, settings));
}

ProfileProperties ProfileModel::withStickSettings(ProfileProperties record, int stick, const StickSettings& settings)
{
    for (const ProfileField& f : profileFields()) {
        // The first member a field fills is the one the stick page keeps.
        if (f.stickNo == stick && f.stickFields[0])
            record.values[f.index] = f.clamp(settings.*(f.stickFields[0]));
    }
    return record;
}

void ProfileModel::setTurboTable(const TurboTable& table)
{
    // Equal tables emit nothing.
    if (table == current.turbo)
        return;
    current.turbo = table;
    touch(Section::Turbo);
}

int ProfileModel::mappedKey(const QString& button) const
{
    return current.keys.value(button).value(1);
}

void ProfileModel::setMappedKey(const QString& button, int code)
{
    auto it = current.keys.find(button);
    // An unknown button, a short entry or the same code changes nothing and emits nothing.
    if (it == current.keys.end() || it->size() < 2 || (*it)[1] == code)
        return;
    (*it)[1] = code;
    touch(Section::Keys);
}

void ProfileModel::setLight(const LightProperties& light)
{
    // Clamped before comparing, so a request that clamps to the stored values is a no-op.
    const LightProperties clamped = clampedLight(light);
    if (sameLight(clamped, current.light))
        return;
    current.light = clamped;
    touch(Section::Light);
}

int ProfileModel::vibration(int motor) const
{
    // Any motor other than 1 reads the left one.
    return current.props.values[motor == 1 ? fields::vibration.right : fields::vibration.left];
}

void ProfileModel::setVibration(int left, int right)
{
    // The values are not checked here; setFields clamps them to the vibration fields' ranges.
    ProfileProperties record = current.props;
    record.values[fields::vibration.left] = left;
    record.values[fields::vibration.right] = right;
    setFields(Section::Vibration, record);
}

bool ProfileModel::anyEdited() const
{
    return std::any_of(std::begin(editedFlags), std::end(editedFlags), [](bool e) { return e; });
}

bool ProfileModel::applyRead(const ProfileRead& read)
{
    // Half a profile is no profile: what did not arrive would be taken for
    // the controller's values and written back.
    if (!read.complete)
        return false;
    // Turbo, key map and lighting keep their values when the read did not bring them, and become
    // the held values all the same.
    for (const ProfileField& f : profileFields())
        current.props.values[f.index] = f.clamp(read.props.values[f.index]);
    if (read.turboRead)
        current.turbo = read.turbo;
    if (read.withKeyMap)
        current.keys = keyMapOfRead(read.keyMap);
    if (read.lightRead)
        current.light = clampedLight(read.light);
    controller = current;
    readComplete = true;
    for (int s = 0; s < kSectionCount; ++s) {
        updateEdited(Section(s));
        emit heldChanged(Section(s));
        // Without a lighting read the lighting values did not change, so pages get no changed for
        // it.
        if (Section(s) == Section::Light && !read.lightRead)
            continue;
        announce(Section(s));
    }
    return true;
}

void ProfileModel::applyImport(const ImportedProfile& imported)
{
    // Each section is set separately, so only sections with a changed value are touched and
    // announced.
    for (Section s : {Section::Triggers, Section::Sticks, Section::Motion, Section::Vibration})
        setFields(s, imported.props);
    // Known buttons and targets only; the rest of the file is not ours.
    KeyMap mapped = current.keys;
    for (auto it = imported.keys.cbegin(); it != imported.keys.cend(); ++it) {
        auto entry = mapped.find(it.key());
        // A button the model does not know, or a target name missing from keyCodeTable, is
        // skipped.
        auto target = keyCodeTable.constFind(it.value());
        if (entry != mapped.end() && target != keyCodeTable.cend() && entry->size() >= 2)
            (*entry)[1] = int(target.value());
    }
    if (mapped != current.keys) {
        current.keys = mapped;
        touch(Section::Keys);
    }
    // "speed" travels in the file; the lighting page does not show it, but
    // the model keeps what the file says.
    setLight(imported.light);
}

void ProfileModel::discard()
{
    // Every section is announced, whether or not it had changed.
    current = controller;
    for (int s = 0; s < kSectionCount; ++s) {
        updateEdited(Section(s));
        announce(Section(s));
    }
}

void ProfileModel::confirmSaved(Section section, const Values& sent)
{
    switch (section) {
    case Section::Keys:
        // The whole key map sent becomes the held one.
        controller.keys = sent.keys;
        break;
    case Section::Turbo:
        // Entries the save did not carry stay as the controller has them.
        for (auto it = sent.turbo.cbegin(); it != sent.turbo.cend(); ++it)
            controller.turbo.insert(it.key(), it.value());
        break;
    case Section::Light:
        controller.light = sent.light;
        break;
    default:
        for (const ProfileField& f : profileFields()) {
            if (sectionOfField(f.index) == section)
                controller.props.values[f.index] = sent.props.values[f.index];
        }
        break;
    }
    // Compared against current, so a section edited again after the save was sent stays edited.
    updateEdited(section);
    emit heldChanged(section);
}

void ProfileModel::touch(Section section)
{
    updateEdited(section);
    announce(section);
}

void ProfileModel::updateEdited(Section section)
{
    const bool now = differs(section, current, controller);
    bool& flag = editedFlags[index(section)];
    // editedChanged goes out only when the flag flips.
    if (flag == now)
        return;
    flag = now;
    emit editedChanged(section, now);
}

ProfileModel& ensureModel(PageServices& services, QObject* owner)
{
    // Created once per services and parented to owner, which deletes it.
    if (!services.model)
        services.model = new ProfileModel(owner);
    return *services.model;
}

void ProfileModel::announce(Section section)
{
    // Remembered so a page built later can catch up through replay.
    announced[index(section)] = true;
    emit changed(section);
}

void ProfileModel::replay(Section section)
{
    // A section never announced stays silent, so a new page keeps its own initial state.
    if (announced[index(section)])
        emit changed(section);
}
