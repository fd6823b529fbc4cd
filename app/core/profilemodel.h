// The profile being edited: its 56 fields, key map, turbo table, lighting and
// the number of the profile they belong to. Pages are handed the model, read
// the sections they show and write what the user changes; the stick settings
// and the vibration strengths are views of the same fields, not copies.
//
// Each section knows whether it was edited since the last read-back or save,
// so the window can mark what is not yet on the controller. GUI thread only:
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

    explicit ProfileModel(QObject* parent = nullptr);

    // The profile the values belong to: 1-4; index 0-3, -1 before one was opened.
    int profileNo() const { return profileNo_; }
    int profileIndex() const { return opened ? profileNo_ - 1 : -1; }
    // Starts editing profile index (0-3): the stick fields take what the
    // profile's INI file holds until a read-back replaces them; nothing counts
    // as edited. false, nothing changed, for another index.
    bool open(int index);

    const ProfileProperties& profileProps() const { return props; }
    int field(int index) const;
    // Takes the fields of section from record (the rest of record is not
    // looked at). Marks the section edited and emits changed when a value
    // differs; values outside a field's range are clamped to it.
    void setFields(Section section, const ProfileProperties& record);
    void setField(int index, int value);

    // One stick's settings (0 left, 1 right), read from the stick fields.
    StickSettings stickSettings(int stick) const;
    void setStickSettings(int stick, const StickSettings& settings);

    const TurboTable& turboTable() const { return turbo; }
    void setTurboTable(const TurboTable& table);

    const KeyMap& keyMapTable() const { return keys; }
    // The mapped code of button, or 0 when it is not one of the 19.
    int mappedKey(const QString& button) const;
    void setMappedKey(const QString& button, int code);
    // The controller's key map as it was last read: button code -> mapped code.
    const QMap<quint32, quint32>& deviceKeyMap() const { return deviceKeys; }

    const LightProperties& light() const { return lighting; }
    void setLight(const LightProperties& light);

    int vibration(int motor) const;   // 0 left, 1 right; 0-100
    void setVibration(int left, int right);

    // Edited since the last read-back or save of that section.
    bool edited(Section section) const { return editedFlags[index(section)]; }
    bool anyEdited() const;
    // The section's values are now on the controller.
    void markSaved(Section section);
    void markAllSaved();

    // A read-back: the values read replace the model's (a part the read did
    // not bring keeps its values); nothing counts as edited afterwards.
    void applyRead(const ProfileRead& read);
    // An import: replaces the values and marks each section whose values
    // changed as edited, so the user sees what saving will write.
    void applyImport(const ImportedProfile& imported);

    // A page built after values arrived catches up: changed(section) once
    // more, when the section has changed since the model was made.
    void replay(Section section);

    static Section sectionOfField(int index);
    static QString sectionName(Section section);   // "keys", "sticks", ... for logs and tests

signals:
    // The section's values changed (by a page, a read-back or an import).
    void changed(ProfileModel::Section section);
    void editedChanged(ProfileModel::Section section, bool edited);

private:
    static int index(Section s) { return int(s); }
    void touch(Section section);            // edited + changed
    void setEdited(Section section, bool edited);
    void announce(Section section);         // changed, remembered for replay

    int profileNo_ = 1;
    bool opened = false;
    ProfileProperties props{};
    TurboTable turbo;
    KeyMap keys;
    QMap<quint32, quint32> deviceKeys;
    LightProperties lighting{};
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
