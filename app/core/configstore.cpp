/*
 * Keeps values in two nested maps behind one shared_mutex: one map is global and the other holds
 * one entry per profile 0-3. Reads take the lock shared; writes and clear take it exclusively. A
 * profile scope with index -1 is resolved under the same lock through the global value
 * "config"/"currentConfigPageId". A read of the current profile therefore sees that value and the
 * profile it names together.
 */
#include "configstore.h"

#include <mutex>

ConfigStore& ConfigStore::instance()
{
    // Never destroyed: save threads may still ask it while the process exits.
    static ConfigStore* store = new ConfigStore;
    return *store;
}

// Examples: index 2 gives 2 and index 7 gives -1. Index -1 with currentConfigPageId set to 3 gives
// 3. Index -1 with that value missing, not a number, or outside 0-3 gives -1.
int ConfigStore::resolveProfileLocked(int index) const
{
    if (index >= 0 && index <= 3)
        return index;
    if (index != -1)
        return -1;
    const QVariant current = globalValues.value(QStringLiteral("config")).value(QStringLiteral("currentConfigPageId"));
    bool ok = false;
    const int resolved = current.toInt(&ok);
    return ok && resolved >= 0 && resolved <= 3 ? resolved : -1;
}

int ConfigStore::getValue(const QString& group, const QString& key, QVariant& value,
                          const QVariant& defaultValue, ConfigScope scope) const
{
    std::shared_lock<std::shared_mutex> locker(lock);
    if (scope.kind == 1) {
        auto g = globalValues.constFind(group);
        if (g != globalValues.cend()) {
            auto k = g->constFind(key);
            if (k != g->cend()) {
                value = *k;
                return 0;
            }
        }
        return -1;
    }
    // Any kind other than 0 or 1 is refused and value is left untouched.
    if (scope.kind != 0)
        return -1;
    // Index -1 or 0-3 reports the default when nothing is found.
    const bool profileScope = scope.index >= -1 && scope.index <= 3;
    const int index = resolveProfileLocked(scope.index);
    if (index >= 0) {
        auto p = profileValues.constFind(index);
        if (p != profileValues.cend()) {
            auto g = p->values.constFind(group);
            if (g != p->values.cend()) {
                auto k = g->constFind(key);
                if (k != g->cend()) {
                    value = *k;
                    return 0;
                }
            }
        }
    }
    // Index -1 whose current profile cannot be resolved still counts as a profile scope, so it
    // gets the default. An index such as 5 does not.
    if (profileScope)
        value = defaultValue;
    return -1;
}

int ConfigStore::setValue(const QString& group, const QString& key, const QVariant& value, ConfigScope scope)
{
    std::unique_lock<std::shared_mutex> locker(lock);
    if (scope.kind == 1) {
        globalValues[group][key] = value;
        return 0;
    }
    if (scope.kind != 0)
        return -1;
    const int index = resolveProfileLocked(scope.index);
    if (index < 0)
        return -1;
    // operator[] creates the profile entry on its first write; the entry's name follows its index,
    // so index 2 is named "config_2". Setting the global currentConfigPageId moves where later
    // index -1 writes land.
    ProfileEntry& entry = profileValues[index];
    entry.index = index;
    entry.name = QStringLiteral("config_%1").arg(index);
    entry.values[group][key] = value;
    return 0;
}

void ConfigStore::clear()
{
    std::unique_lock<std::shared_mutex> locker(lock);
    globalValues.clear();
    profileValues.clear();
}
