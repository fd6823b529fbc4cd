// A profile read through a relay that loses the controller's reports after
// the first few, or cuts each to seven bytes: the read says it is
// incomplete, flags each part that did not arrive whole as not read, and
// keeps the values it started from. The controller answers each of the
// three parts (properties, key map, lighting) in two reports.
#include "device.h"
#include "profilestore.h"

#include <answer_relay.h>
#include <controller_state.h>
#include <virtual_controller.h>

#include <karvonitepad.h>

#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>
#include <functional>
#include <memory>

#include <sys/stat.h>

namespace {

// Profile 2, the active one, with values away from the factory's.
kvpad::ControllerState memory()
{
    kvpad::ControllerState s = kvpad::factoryState();
    s.device.activeProfile = 2;
    kvpad::Profile& p = s.profiles[1];
    p.light = {1, 60, 3, 2, 0xA1B2C3};
    p.turbo[0xA0] = {1, 5};
    p.keyMap[0xA0] = 0x1400;
    p.vibration = {25, 75};
    return s;
}

ProfileProperties startValues()
{
    ProfileProperties p;
    for (int i = 0; i < 56; ++i)
        p.values[i] = 1000 + i;
    return p;
}

} // namespace

Q_DECLARE_METATYPE(std::function<void(kvpad::test::AnswerRelay&)>)

class PartialReadTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        const std::string state = dir.filePath(QStringLiteral("state.json")).toStdString();
        std::string err;
        QVERIFY2(kvpad::saveStateFile(state, memory(), &err), err.c_str());
        kvpad::VirtualController::Options o;
        o.busDir = dir.filePath(QStringLiteral("pad")).toStdString();
        o.statePath = state;
        pad = std::make_unique<kvpad::VirtualController>(o);
        QVERIFY2(pad->start(&err), err.c_str());
        const std::string bus = dir.filePath(QStringLiteral("bus")).toStdString();
        QCOMPARE(::mkdir(bus.c_str(), 0700), 0);
        relay = std::make_unique<kvpad::test::AnswerRelay>(bus, pad->socketPath());
        QVERIFY(relay->ok());
        ::setenv("KARVONITE_HID_BUS", bus.c_str(), 1);
        QVERIFY(Device::openLibrary());
    }

    void cleanup() { relay->passAll(); }

    // passed: how many of the six reports arrive. Properties need the first
    // two, the key map the next two, the lighting the last two.
    void readSaysWhatDidNotArrive_data()
    {
        using Rule = std::function<void(kvpad::test::AnswerRelay&)>;
        QTest::addColumn<Rule>("rule");
        QTest::addColumn<bool>("propsRead");
        QTest::addColumn<bool>("keyMapRead");
        QTest::addColumn<bool>("lightRead");
        QTest::newRow("whole") << Rule([](auto& r) { r.passAll(); }) << true << true << true;
        for (int n = 0; n < 6; ++n)
            QTest::addRow("first %d reports", n)
                << Rule([n](auto& r) { r.passFirst(size_t(n)); }) << (n >= 2) << (n >= 4) << false;
        QTest::newRow("cut to 7 bytes") << Rule([](auto& r) { r.cutTo(7); }) << false << false << false;
    }
    void readSaysWhatDidNotArrive()
    {
        QFETCH(std::function<void(kvpad::test::AnswerRelay&)>, rule);
        QFETCH(bool, propsRead);
        QFETCH(bool, keyMapRead);
        QFETCH(bool, lightRead);
        rule(*relay);
        const ProfileProperties start = startValues();
        const ProfileRead read = readProfile(2, true, true, start);

        QCOMPARE(read.complete, propsRead && keyMapRead && lightRead);
        QCOMPARE(read.turboRead, propsRead);
        QCOMPARE(read.withKeyMap, keyMapRead);
        QCOMPARE(read.lightRead, lightRead);
        if (propsRead) {
            QCOMPARE(read.props.values[36], 25);
            QCOMPARE(read.props.values[37], 75);
            QCOMPARE(read.turbo.value(0xA0), qMakePair(1, 5));
        } else {
            QVERIFY(sameFields(read.props, start));
        }
        if (keyMapRead)
            QCOMPARE(read.keyMap.value(0xA0), 0x1400u);
        else
            QVERIFY(read.keyMap.isEmpty());
        if (lightRead) {
            QCOMPARE(read.light.color, 0xA1B2C3);
            QCOMPARE(read.light.brightness, 60);
        }
    }

    // An incomplete read changes nothing in the model: the parts that did
    // arrive are not taken either, and the model says so.
    void modelKeepsWhatWasNotRead()
    {
        ProfileModel model;
        model.open(1);
        model.setMappedKey(QStringLiteral("A"), 0x1A00);
        model.setLight({1, 20, 1, 1, 0x010203});
        const int vibration = model.vibration(0);
        relay->passFirst(2);
        QVERIFY(!model.applyRead(readProfile(2, true, true, model.profileProps())));
        QCOMPARE(model.light().color, 0x010203);
        QCOMPARE(model.mappedKey(QStringLiteral("A")), 0x1A00);
        QCOMPARE(model.vibration(0), vibration);
    }

private:
    QTemporaryDir dir;
    std::unique_ptr<kvpad::VirtualController> pad;
    std::unique_ptr<kvpad::test::AnswerRelay> relay;
};

QTEST_GUILESS_MAIN(PartialReadTest)
#include "tst_partialread.moc"
