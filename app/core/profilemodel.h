// The profile being edited: its 56 fields, key map, turbo table, lighting and
// the number of the profile they belong to. Pages are handed the model, read
// the sections they show and write what the user changes; the stick settings
// and the vibration strengths are views of the same fields, not copies.
//
// Beside the edited values the model keeps what the controller holds: the
// values of the last complete read-back, updated by every confirmed save. A
// section is edited while its values differ from those, so a save writes
// exactly the difference and a discard copies them back. GUI thread only:
// device work gets copies and hands its results back through the queue.
#pragma once

#include "settings.h"

#include <karvonitepad_types.h>

#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVector>

struct ProfileRead;
struct ImportedProfile;

class ProfileModel : public QObject {
    Q_OBJECT
public:
    enum class Section { Keys, Turbo, Triggers, Sticks, Motion, Vibration, Light };
    static constexpr int kSectionCount = 7;

    // Button code -> (turbo mode, turbo speed).
    using TurboTable = QMap<quint32, QPair<int, int>>;
    // Button name -> [own code, mapped code] for the 19 remappable buttons.
    using KeyMap = QMap<QString, QVector<int>>;

    // Everything a profile holds, as one value.
    struct Values {
        ProfileProperties props{};
        TurboTable turbo;
        KeyMap keys;
        LightProperties light{};
    };

    explicit ProfileModel(QObject* parent = nullptr);

    // The profile the values belong to: 1-4; index 0-3, -1 before one was opened.
    int profileNo() const { return profileNo_; }
    int profileIndex() const { return opened ? profileNo_ - 1 : -1; }
    // Starts editing profile index (0-3): the stick fields take what the
    // profile's INI file holds until a read-back replaces them; nothing counts
    // as edited, and nothing is known of the controller until the read-back.
    // false, nothing changed, for another index.
    bool open(int index);
    // Changes with every open(): a result of device work started before it
    // belongs to another profile.
    quint64 generation() const { return generation_; }

    // The values as edited, and as the controller holds them.
    const Values& values() const { return current; }
    const Values& held() const { return controller; }
    // A complete read-back of the open profile arrived: held() is what the
    // controller holds, not a guess.
    bool heldRead() const { return readComplete; }

    const ProfileProperties& profileProps() const { return current.props; }
    int field(int index) const;
    // Takes the fields of section from record (the rest of record is not
    // looked at); values outside a field's range are clamped to it. Emits
    // changed when a value differs.
    void setFields(Section section, const ProfileProperties& record);
    void setField(int index, int value);

    // One stick's settings (0 left, 1 right), read from the stick fields.
    StickSettings stickSettings(int stick) const;
    void setStickSettings(int stick, const StickSettings& settings);

    const TurboTable& turboTable() const { return current.turbo; }
    void setTurboTable(const TurboTable& table);

    const KeyMap& keyMapTable() const { return current.keys; }
    // The mapped code of button, or 0 when it is not one of the 19.
    int mappedKey(const QString& button) const;
    void setMappedKey(const QString& button, int code);

    const LightProperties& light() const { return current.light; }
    void setLight(const LightProperties& light);

    int vibration(int motor) const;   // 0 left, 1 right; 0-100
    void setVibration(int left, int right);

    // The section differs from what the controller holds.
    bool edited(Section section) const { return editedFlags[index(section)]; }
    bool anyEdited() const;

    // A read-back: when it is complete, the values read replace the model's
    // and become what the controller holds (a part the read did not bring,
    // turbo, key map or lighting, keeps its values); nothing counts as
    // edited afterwards. An incomplete read changes nothing: false.
    bool applyRead(const ProfileRead& read);
    // An import: replaces the values; each section whose values now differ
    // from the controller's counts as edited, so the user sees what saving
    // will write.
    void applyImport(const ImportedProfile& imported);
    // The controller's values back into every section (changed for each).
    void discard();
    // A save of section was confirmed: the controller now holds sent's values
    // of it. The section stays edited when it was changed again meanwhile.
    void confirmSaved(Section section, const Values& sent);

    // A page built after values arrived catches up: changed(section) once
    // more, when the section has changed since the model was made.
    void replay(Section section);

    static Section sectionOfField(int index);
    static QString sectionName(Section section);   // "keys", "sticks", ... for logs and tests
    // Whether section of a and b differ in anything a save would write.
    static bool differs(Section section, const Values& a, const Values& b);

signals:
    // The section's values changed (by a page, a read-back, an import or a discard).
    void changed(ProfileModel::Section section);
    void editedChanged(ProfileModel::Section section, bool edited);
    // What the controller holds of the section changed (a read-back, a save).
    void heldChanged(ProfileModel::Section section);

private:
    static int index(Section s) { return int(s); }
    static ProfileProperties withStickSettings(ProfileProperties record, int stick, const StickSettings& settings);
    void touch(Section section);            // edited re-checked + changed
    void updateEdited(Section section);
    void announce(Section section);         // changed, remembered for replay

    int profileNo_ = 1;
    bool opened = false;
    bool readComplete = false;
    quint64 generation_ = 0;
    Values current;
    Values controller;
    bool editedFlags[kSectionCount] = {};
    bool announced[kSectionCount] = {};
};

// What a read-back brought, filled on the queue's thread.
struct ProfileRead {
    ProfileProperties props{};
    bool turboRead = false;   // the library reported a turbo table
    ProfileModel::TurboTable turbo;
    bool withKeyMap = false;
    QMap<quint32, quint32> keyMap;   // button code -> mapped code, first report wins
    bool lightRead = false;
    LightProperties light{};
    bool complete = false;   // every field arrived (and the lighting, when asked)
};

// What an import read from a file, checked in full.
struct ImportedProfile {
    ProfileProperties props{};
    QMap<QString, QString> keys;   // button name -> target name, unknown names included
    LightProperties light{};
};

Q_DECLARE_METATYPE(ProfileModel::Section)

// Whether two records hold the same 56 values.
inline bool sameFields(const ProfileProperties& a, const ProfileProperties& b)
{
    for (int i = 0; i < 56; ++i) {
        if (a.values[i] != b.values[i])
            return false;
    }
    return true;
}

// The 19 buttons' mapping after a key-map read: each button's own code
// mapped as the controller reported it, or to itself when it did not.
ProfileModel::KeyMap keyMapOfRead(const QMap<quint32, quint32>& reported);
