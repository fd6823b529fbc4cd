// In-memory key/value store for values that have no record of their own, with
// a global scope and one scope per profile. Never written to disk; safe from
// any thread.
#pragma once

#include <QMap>
#include <QString>
#include <QVariant>

#include <shared_mutex>

// kind 1: global (index ignored, -1 by convention). kind 0: profile index 0-3,
// or -1 for the current profile named by global "config"/"currentConfigPageId".
struct ConfigScope {
    int kind = 1;
    int index = -1;
};

class ConfigStore {
public:
    static ConfigStore& instance();

    // 0 found, -1 not found. When not found in a profile scope (index -1 or
    // 0-3) value is set to defaultValue; otherwise it is left unchanged.
    int getValue(const QString& group, const QString& key, QVariant& value,
                 const QVariant& defaultValue, ConfigScope scope) const;
    // 0 stored, -1 refused (unknown scope, or no current profile to resolve).
    int setValue(const QString& group, const QString& key, const QVariant& value, ConfigScope scope);

    // Empties both scopes (tests).
    void clear();

private:
    using Groups = QMap<QString, QMap<QString, QVariant>>;
    struct ProfileEntry {
        int index = 0;
        QString name;
        Groups values;
    };

    ConfigStore() = default;
    // Profile index 0-3 for a kind-0 scope, or -1. Caller holds the lock.
    int resolveProfileLocked(int index) const;

    mutable std::shared_mutex lock;       // guards globalValues and profileValues
    Groups globalValues;
    QMap<int, ProfileEntry> profileValues;
};
