// The lighting page against the virtual controller: what each control makes
// a save send, what a read-back and an import show, and the page's own
// widgets (colour wheel, recoloured drawing). The breathing speed, which the
// page has no control for, stays as the controller has it.
#include <QDomDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

#include <virtual_controller.h>

#include "light/colorwheel.h"
#include "light/svgpicture.h"
#include "devicequeue.h"
#include "light/lightpage.h"
#include "profilejson.h"
#include "profilemodel.h"
#include "profilesaver.h"
#include "profilestore.h"
#include "queue_gate.h"
#include "switchcontrol.h"
#include "virtual_pad_fixture.h"

namespace {

struct Light {
    int enabled, brightness, speed, mode;
    quint32 color;
};

bool operator==(const Light& a, const Light& b)
{
    return a.enabled == b.enabled && a.brightness == b.brightness && a.speed == b.speed && a.mode == b.mode &&
           a.color == b.color;
}

char* toString(const Light& l)
{
    return QTest::toString(QStringLiteral("{on %1, brightness %2, speed %3, mode %4, #%5}")
                               .arg(l.enabled)
                               .arg(l.brightness)
                               .arg(l.speed)
                               .arg(l.mode)
                               .arg(l.color, 6, 16, QLatin1Char('0')));
}

// What the controller holds for profile 1 before each test.
const Light kStored{1, 60, 4, 1, 0xA1B2C3};

void clickSwitch(SwitchControl* s)
{
    QTest::mousePress(s, Qt::LeftButton);
    QTest::mouseRelease(s, Qt::LeftButton);
}

using Action = void (*)(LightPage&);
struct Case {
    const char* name;
    Action action;
    Light saved;
};

const Case kCases[] = {
    {"nothing changed", [](LightPage&) {}, kStored},
    // The defaults of the reset, not the first swatch's colour.
    {"reset", [](LightPage& p) { p.resetBtn->click(); }, {1, 50, 4, 0, 0xFF0100}},
    {"swatch #FF7C24", [](LightPage& p) { p.swatch(2)->click(); }, {1, 60, 4, 1, 0xFF7C24}},
    {"swatch white", [](LightPage& p) { p.swatch(7)->click(); }, {1, 60, 4, 1, 0xFFFFFF}},
    {"steady", [](LightPage& p) { p.modeButton(0)->click(); }, {1, 60, 4, 0, 0xA1B2C3}},
    {"steady, then breathing",
     [](LightPage& p) {
         p.modeButton(0)->click();
         p.modeButton(1)->click();
     },
     kStored},
    {"light off", [](LightPage& p) { clickSwitch(p.lightSwitch()); }, {0, 60, 4, 1, 0xA1B2C3}},
    // Brightness travels on its own; the colour stays what was chosen.
    {"brightness 30", [](LightPage& p) { p.brightnessSlider()->setValue(30); }, {1, 30, 4, 1, 0xA1B2C3}},
    {"swatch, then brightness 100",
     [](LightPage& p) {
         p.swatch(1)->click();
         p.brightnessSlider()->setValue(100);
     },
     {1, 100, 4, 1, 0xFF0001}},
    {"wheel while a swatch is chosen",
     [](LightPage& p) {
         p.swatch(3)->click();
         QTest::mouseClick(p.wheel(), Qt::LeftButton, Qt::NoModifier, p.wheel()->discCentre().toPoint() + QPoint(60, 0));
     },
     {1, 60, 4, 1, 0xFFF624}},
};

} // namespace

class LightPageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void saveSends_data();
    void saveSends();
    void wheelColourIsSaved();
    void saveClickedAgainWhileSavingSavesOnce();
    void noOpenProfileSendsNothing();
    void deviceValuesAreShown_data();
    void deviceValuesAreShown();
    void readBackRefreshesThePage();
    void importRefreshesThePage();
    void pictureTakesTheColour();
    void svgViewIgnoresBadInput();
    void wheelSignals();
    void wheelTurnsByKeys();

private:
    Light stored() const
    {
        const kvpad::Light l = pad.controller()->snapshot().profiles[0].light;
        return {l.enabled, l.brightness, l.speed, l.mode, l.color};
    }
    void setStored(const Light& l)
    {
        LightBlock block{};
        block.light = {l.enabled, l.brightness, l.speed, l.mode, int(l.color)};
        QVERIFY(StartSaveProfile(0));
        QVERIFY(SetLightProperty(block));
        QVERIFY(EndSaveProfileCmd(0));
    }
    // Clicks save as the window handles it: the profile's edits are
    // committed; returns once the controller has answered.
    void save(LightPage& page)
    {
        page.saveBtn->click();
        QTRY_VERIFY_WITH_TIMEOUT(!saver->running(), 30000);
        QVERIFY(drainQueue(*queue));
    }
    // The controller's values read back into the model, shown by the page.
    void load(LightPage&) { QVERIFY(readBack()); }
    PageServices services() { return {queue.get(), nullptr, nullptr, model.get(), saver.get()}; }
    // A page as the window builds it.
    std::unique_ptr<LightPage> makePage()
    {
        auto page = std::make_unique<LightPage>(services());
        page->resize(1400, 728);
        ProfileSaver* s = saver.get();
        connect(page.get(), &PageBase::saveRequested, page.get(), [s] { s->commit(); });
        return page;
    }
    // Reads the open profile back into the model, waited for.
    bool readBack()
    {
        auto done = std::make_shared<int>(-1);
        readBackProfile(*queue, *model, nullptr, [done](bool complete) { *done = complete ? 1 : 0; });
        return QTest::qWaitFor([done] { return *done >= 0; }, 30000) && *done == 1;
    }
    // A fresh model, and its saver, on profile 1 unless told otherwise.
    void newModel(bool open = true)
    {
        saver.reset();
        model = std::make_unique<ProfileModel>();
        if (open)
            model->open(0);
        saver = std::make_unique<ProfileSaver>(*model, *queue);
    }

    QTemporaryDir work;
    EmbeddedPad pad;
    std::unique_ptr<DeviceQueue> queue;
    std::unique_ptr<ProfileModel> model;   // profile 1 opened
    std::unique_ptr<ProfileSaver> saver;
};

void LightPageTest::initTestCase()
{
    QString why;
    QVERIFY2(startVirtualPad(pad, work, kvpad::factoryState(), 1, &why), qPrintable(why));
    queue = std::make_unique<DeviceQueue>();
}

void LightPageTest::init()
{
    QVERIFY(drainQueue(*queue));
    newModel();
    setStored(kStored);
    QCOMPARE(stored(), kStored);
}

void LightPageTest::saveSends_data()
{
    QTest::addColumn<int>("row");
    for (size_t i = 0; i < std::size(kCases); ++i)
        QTest::newRow(kCases[i].name) << int(i);
}

void LightPageTest::saveSends()
{
    QFETCH(int, row);
    const Case& c = kCases[row];
    auto owned = makePage();
    LightPage& page = *owned;
    load(page);
    c.action(page);
    save(page);
    QCOMPARE(stored(), c.saved);
    QVERIFY(!model->edited(ProfileModel::Section::Light));
}

void LightPageTest::wheelColourIsSaved()
{
    auto owned = makePage();
    LightPage& page = *owned;
    load(page);
    page.swatch(0)->click();
    // Near 3 o'clock on the disc: red, at the wheel's lightness 128.
    const QPointF c = page.wheel()->discCentre();
    QTest::mouseClick(page.wheel(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(qRound(c.x() + page.wheel()->discRadius() - 4), qRound(c.y())));
    const QColor picked(page.color());
    QVERIFY2(picked.hslHue() <= 3 || picked.hslHue() >= 357, qPrintable(page.color()));
    QCOMPARE(picked.lightness(), 128);
    QCOMPARE(picked.hslSaturation(), 255);
    save(page);
    QCOMPARE(stored(), (Light{1, 60, 4, 1, QColor(page.color()).rgb() & 0xFFFFFFu}));
}

// A second click while the save waits for the controller finds nothing left
// to write.
void LightPageTest::saveClickedAgainWhileSavingSavesOnce()
{
    auto owned = makePage();
    LightPage& page = *owned;
    load(page);
    page.swatch(2)->click();
    const uint64_t before = pad.controller()->answeredReports();
    {
        QueueGate busy(*queue);
        QTest::mouseClick(page.saveBtn, Qt::LeftButton);
        QTest::mouseClick(page.saveBtn, Qt::LeftButton);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!saver->running(), 30000);
    QCOMPARE(pad.controller()->answeredReports(), before + 4);   // start, colour, mode, end
    QCOMPARE(stored(), (Light{1, 60, 4, 1, 0xFF7C24}));
}

// No profile opened: the save is refused and nothing is sent.
void LightPageTest::noOpenProfileSendsNothing()
{
    newModel(false);
    auto owned = makePage();
    LightPage& page = *owned;
    page.swatch(2)->click();
    QVERIFY(model->edited(ProfileModel::Section::Light));
    QSignalSpy refused(saver.get(), &ProfileSaver::refused);
    const uint64_t before = pad.controller()->answeredReports();
    save(page);
    QCOMPARE(refused.size(), 1);
    QCOMPARE(pad.controller()->answeredReports(), before);
    QCOMPARE(stored(), kStored);
}

// Shown as read; a mode the page cannot show (3) is not an edit, so a save
// keeps what the controller has.
void LightPageTest::deviceValuesAreShown_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<quint32>("color");
    QTest::addColumn<int>("modeButton");
    QTest::addColumn<int>("swatch");   // 0: the custom one
    QTest::addColumn<int>("savedMode");
    QTest::newRow("steady, orange swatch") << 0 << 0xFF7C24u << 0 << 2 << 0;
    QTest::newRow("breathing, custom") << 1 << 0xA1B2C3u << 1 << 0 << 1;
    QTest::newRow("unknown mode 3") << 3 << 0x00FFFCu << 1 << 5 << 3;
    QTest::newRow("reset colour is custom") << 0 << 0xFF0100u << 0 << 0 << 0;
}

void LightPageTest::deviceValuesAreShown()
{
    QFETCH(int, mode);
    QFETCH(quint32, color);
    QFETCH(int, modeButton);
    QFETCH(int, swatch);
    QFETCH(int, savedMode);
    setStored({1, 70, 5, mode, color});
    auto owned = makePage();
    LightPage& page = *owned;
    page.swatch(6)->click();   // something else chosen before the read
    load(page);
    QVERIFY(page.lightSwitch()->isToggled());
    QVERIFY(page.modeButton(modeButton)->isChecked());
    QVERIFY(page.swatch(swatch)->isChecked());
    QCOMPARE(page.wheel()->isPickEnabled(), swatch == 0);
    QCOMPARE(page.brightnessSlider()->value(), 70);
    QCOMPARE(page.color(), QStringLiteral("#%1").arg(color, 6, 16, QLatin1Char('0')).toUpper());
    save(page);
    QCOMPARE(stored(), (Light{1, 70, 5, savedMode, color}));
}

// The read-back reads the lighting under the window's cover with the rest:
// nothing is asked of the controller once the cover has lifted.
void LightPageTest::readBackRefreshesThePage()
{
    auto owned = makePage();
    LightPage& page = *owned;
    setStored({0, 25, 5, 0, 0x06FF24});
    uint64_t atEnd = 0;
    // Tied to the page, which goes with this function's locals.
    connect(queue.get(), &DeviceQueue::busyChanged, owned.get(), [&](bool busy) {
        if (!busy)
            atEnd = pad.controller()->answeredReports();
    });
    QVERIFY(readBack());
    QVERIFY(atEnd > 0);
    QCOMPARE(pad.controller()->answeredReports(), atEnd);
    QVERIFY(!page.lightSwitch()->isToggled());
    QVERIFY(page.modeButton(0)->isChecked());
    QCOMPARE(page.brightnessSlider()->value(), 25);
    QVERIFY(page.swatch(4)->isChecked());
}

void LightPageTest::importRefreshesThePage()
{
    auto owned = makePage();
    LightPage& page = *owned;
    load(page);
    QJsonObject root;
    QVERIFY(exportProfileJson(root, 1));
    QJsonObject light = root.value("light").toObject();
    light["enabled"] = 0;
    light["mode"] = 1;
    light["brightness"] = 20;
    light["color"] = 0x0001FF;
    root["light"] = light;
    ImportedProfile imported;
    QVERIFY(importProfileJson(root, imported));
    model->applyImport(imported);
    QVERIFY(model->edited(ProfileModel::Section::Light));
    QVERIFY(!page.lightSwitch()->isToggled());
    QVERIFY(page.modeButton(1)->isChecked());
    QCOMPARE(page.brightnessSlider()->value(), 20);
    QVERIFY(page.swatch(6)->isChecked());
    // The import writes nothing; the user saves.
    QCOMPARE(stored(), kStored);
    save(page);
    QCOMPARE(stored(), (Light{0, 20, 4, 1, 0x0001FF}));
    QVERIFY(!model->edited(ProfileModel::Section::Light));
}

void LightPageTest::pictureTakesTheColour()
{
    auto owned = makePage();
    LightPage& page = *owned;
    load(page);
    page.brightnessSlider()->setValue(100);
    page.swatch(2)->click();
    QCOMPARE(page.picture()->fillColor(), QStringLiteral("#ff7c24"));
    QDomDocument doc;
    QVERIFY(doc.setContent(page.picture()->document()));
    int shapes = 0;
    for (const char* tag : {"path", "polygon"}) {
        const QDomNodeList nodes = doc.elementsByTagName(QLatin1String(tag));
        for (int i = 0; i < nodes.size(); ++i, ++shapes)
            QCOMPARE(nodes.at(i).toElement().attribute("fill"), QStringLiteral("#ff7c24"));
    }
    QVERIFY(shapes > 0);
    // Everything else keeps its own colours.
    QVERIFY(doc.elementsByTagName("circle").at(0).toElement().attribute("fill") != QStringLiteral("#ff7c24"));

    // Dimmer and off show on the picture, not in the colour that is saved.
    page.brightnessSlider()->setValue(0);
    QVERIFY(QColor(page.picture()->fillColor()).value() < QColor("#ff7c24").value());
    QCOMPARE(page.color(), QStringLiteral("#FF7C24"));
    clickSwitch(page.lightSwitch());
    QCOMPARE(QColor(page.picture()->fillColor()), QColor("#3A4149"));
}

void LightPageTest::svgViewIgnoresBadInput()
{
    SvgPicture view;
    QVERIFY(view.document().isEmpty());
    view.setSvgFile(QStringLiteral("/nonexistent/light.svg"));
    QVERIFY(view.svgFile().isEmpty());
    const QString file = paths::resourcePath("images/lightSet_slices/light.svg");
    view.setSvgFile(file);
    QCOMPARE(view.svgFile(), file);
    QVERIFY(!view.document().isEmpty());
    view.setFillColor("#123456");
    view.setFillColor("not a colour");
    QCOMPARE(view.fillColor(), QStringLiteral("#123456"));
    view.setSvgFile(QStringLiteral("/nonexistent/other.svg"));
    QCOMPARE(view.svgFile(), file);
    view.resize(334, 228);
    QVERIFY(!view.grab().isNull());
}

void LightPageTest::wheelSignals()
{
    ColorWheel wheel;
    wheel.resize(221, 221);
    QSignalSpy spy(&wheel, &ColorWheel::SigSelectColor);
    wheel.setLightness(128);   // no colour yet
    QCOMPARE(spy.size(), 0);
    wheel.setCurrentColor("#00ff00");
    QCOMPARE(spy.size(), 0);
    QCOMPARE(wheel.color(), QColor("#00ff00"));
    wheel.setLightness(64);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.takeFirst().at(0).toString(), QColor::fromHsl(120, 255, 64).name());

    // Outside the disc, or with picking off, a press picks nothing.
    QTest::mouseClick(&wheel, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    wheel.setPickEnabled(false);
    QTest::mouseClick(&wheel, Qt::LeftButton, Qt::NoModifier, wheel.discCentre().toPoint() + QPoint(40, 0));
    QCOMPARE(spy.size(), 0);
    wheel.setPickEnabled(true);
    QTest::mouseClick(&wheel, Qt::LeftButton, Qt::NoModifier, wheel.discCentre().toPoint() + QPoint(40, 0));
    QCOMPARE(spy.size(), 1);
    QVERIFY(wheel.marker().isValid());
    // Dragging beyond the disc keeps the marker on its rim.
    QTest::mousePress(&wheel, Qt::LeftButton, Qt::NoModifier, wheel.discCentre().toPoint());
    QMouseEvent move(QEvent::MouseMove, QPointF(wheel.width() - 1, wheel.height() / 2.0), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&wheel, &move);
    QTest::mouseRelease(&wheel, Qt::LeftButton);
    const QPointF d = QPointF(wheel.marker().center()) - wheel.discCentre();
    QVERIFY(std::hypot(d.x(), d.y()) <= wheel.discRadius() + 1);
}

// The arrow keys turn the hue (up and right towards higher hues), from wherever the marker is (the middle
// included); with picking off the wheel is out of the Tab order and deaf.
void LightPageTest::wheelTurnsByKeys()
{
    ColorWheel wheel;
    wheel.resize(221, 221);
    wheel.setLightness(128);
    QSignalSpy spy(&wheel, &ColorWheel::SigSelectColor);
    QTest::mouseClick(&wheel, Qt::LeftButton, Qt::NoModifier, wheel.discCentre().toPoint() + QPoint(1, 0));
    QCOMPARE(spy.size(), 1);
    const struct {
        Qt::Key key;
        int turn;
    } steps[] = {{Qt::Key_Up, 5}, {Qt::Key_Right, 5}, {Qt::Key_PageUp, 30}, {Qt::Key_Down, -5}, {Qt::Key_PageDown, -30}};
    for (const auto& step : steps) {
        const int before = wheel.color().hslHue();
        QTest::keyClick(&wheel, step.key);
        const int turned = ((wheel.color().hslHue() - before) % 360 + 540) % 360 - 180;
        // The wheel's hues are blended between its stops, so a turn is close to,
        // not exactly, its angle.
        QVERIFY2(std::abs(turned - step.turn) <= std::max(2, std::abs(step.turn) / 3), qPrintable(QString::number(turned)));
    }
    QCOMPARE(spy.size(), 6);
    wheel.setPickEnabled(false);
    QCOMPARE(wheel.focusPolicy(), Qt::NoFocus);
    QTest::keyClick(&wheel, Qt::Key_Up);
    QCOMPARE(spy.size(), 6);
}

QTEST_MAIN(LightPageTest)
#include "tst_lightpage.moc"
