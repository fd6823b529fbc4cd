/*
 * Tests ConfigStore's setValue and getValue across ConfigScope{kind, index}. Kind 1 is global and
 * ignores the index. Kind 0 is a profile: index 0 to 3 names one, and -1 means the current profile
 * named by the global "config"/"currentConfigPageId". Both calls return 0 or -1. The store is one
 * shared instance, so init() clears it before each test.
 */
#include "configstore.h"

#include <QtTest>

#include <thread>

class ConfigStoreTest : public QObject {
    Q_OBJECT
    ConfigStore& store = ConfigStore::instance();

    // Seeded with "untouched" so a row can tell whether getValue wrote the stored value, wrote the
    // default, or left the variant alone.
    QVariant get(const QString& key, ConfigScope scope, int* status)
    {
        QVariant value = QStringLiteral("untouched");
        *status = store.getValue(QStringLiteral("g"), key, value, QStringLiteral("default"), scope);
        return value;
    }

private slots:
    void init() { store.clear(); }

    void currentProfileNeedsAnOpenedProfile()
    {
        // No current profile id has been stored, so a current-profile scope resolves to nothing
        // and both calls fail.
        QCOMPARE(store.setValue(QStringLiteral("g"), QStringLiteral("k"), 1, ConfigScope{0, -1}), -1);
        int status = 0;
        QCOMPARE(get(QStringLiteral("k"), ConfigScope{0, -1}, &status), QVariant(QStringLiteral("default")));
        QCOMPARE(status, -1);
    }

    void scopes_data()
    {
        // The current profile is 2 ("currentConfigPageId"). Each row stores
        // through one scope and reads through another.
        QTest::addColumn<int>("setKind");
        QTest::addColumn<int>("setIndex");
        QTest::addColumn<int>("setStatus");
        QTest::addColumn<int>("getKind");
        QTest::addColumn<int>("getIndex");
        QTest::addColumn<int>("getStatus");
        QTest::addColumn<QVariant>("value");
        const QVariant stored(42), def(QStringLiteral("default")), untouched(QStringLiteral("untouched"));
        // Global reads ignore the index: 7 still finds the value.
        QTest::newRow("global") << 1 << -1 << 0 << 1 << 7 << 0 << stored;
        QTest::newRow("profile 0") << 0 << 0 << 0 << 0 << 0 << 0 << stored;
        QTest::newRow("current is 2") << 0 << -1 << 0 << 0 << 2 << 0 << stored;
        QTest::newRow("profile 2 read as current") << 0 << 2 << 0 << 0 << -1 << 0 << stored;
        // A profile without the key yields the default and -1.
        QTest::newRow("other profile: default") << 0 << 1 << 0 << 0 << 3 << -1 << def;
        // A value kept in profile 1 is not visible through the global scope, and the variant is
        // left untouched.
        QTest::newRow("profile not in global") << 0 << 1 << 0 << 1 << -1 << -1 << untouched;
        QTest::newRow("set index 4 refused") << 0 << 4 << -1 << 0 << 3 << -1 << def;
        // An out-of-range index fails without writing even the default, unlike a missing key.
        QTest::newRow("get index 4") << 0 << 3 << 0 << 0 << 4 << -1 << untouched;
        QTest::newRow("get index -2") << 0 << 3 << 0 << 0 << -2 << -1 << untouched;
        // Kind 2 is neither scope and fails both ways.
        QTest::newRow("unknown kind") << 2 << 0 << -1 << 2 << 0 << -1 << untouched;
    }
    void scopes()
    {
        QFETCH(int, setKind);
        QFETCH(int, setIndex);
        QFETCH(int, setStatus);
        QFETCH(int, getKind);
        QFETCH(int, getIndex);
        QFETCH(int, getStatus);
        QFETCH(QVariant, value);
        QCOMPARE(store.setValue(QStringLiteral("config"), QStringLiteral("currentConfigPageId"), 2, ConfigScope{1, -1}), 0);
        QCOMPARE(store.setValue(QStringLiteral("g"), QStringLiteral("k"), 42, ConfigScope{setKind, setIndex}), setStatus);
        int status = 0;
        QCOMPARE(get(QStringLiteral("k"), ConfigScope{getKind, getIndex}, &status), value);
        QCOMPARE(status, getStatus);
    }

    void unusableCurrentIdIsNotResolved_data()
    {
        QTest::addColumn<QVariant>("id");
        QTest::newRow("4") << QVariant(4);
        QTest::newRow("-1") << QVariant(-1);
        QTest::newRow("text") << QVariant(QStringLiteral("two"));
    }
    void unusableCurrentIdIsNotResolved()
    {
        QFETCH(QVariant, id);
        store.setValue(QStringLiteral("config"), QStringLiteral("currentConfigPageId"), id, ConfigScope{1, -1});
        // An id that is out of range, negative or not a number leaves the current profile
        // unresolved.
        QCOMPARE(store.setValue(QStringLiteral("g"), QStringLiteral("k"), 1, ConfigScope{0, -1}), -1);
    }

    void concurrentAccess()
    {
        // The two writers use disjoint keys, 0 to 999 and 1000 to 1999, so no value is lost to an
        // overwrite.
        auto writer = [this](int base) {
            for (int i = 0; i < 1000; ++i)
                store.setValue(QStringLiteral("g"), QString::number(base + i), i, ConfigScope{1, -1});
        };
        std::thread a(writer, 0), b(writer, 1000);
        a.join();
        b.join();
        QVariant v;
        QCOMPARE(store.getValue(QStringLiteral("g"), QStringLiteral("1999"), v, QVariant(), ConfigScope{1, -1}), 0);
        // Key 1999 comes from the second writer's last step, base 1000 plus i 999, so its value is
        // 999.
        QCOMPARE(v.toInt(), 999);
    }
};

QTEST_GUILESS_MAIN(ConfigStoreTest)
#include "tst_configstore.moc"
