/*
 * Builds the lighting tab and keeps four values (on/off, mode, brightness, colour) in members.
 * Every widget signal updates these members and then goes through showColor, which repaints the
 * controller picture and hands the model a LightProperties only when it differs from shownLight.
 * Loading runs the other way: a Light change in the model calls loadLightFromProfile, which sets
 * the members and calls refresh to push them into the widgets. While it does, the loading flag
 * holds off writes to the model. The constructor and the reset use the same flag, so the signals
 * their widget changes fire store nothing, or store once afterwards.
 */
#include "lightpage.h"
#include "keyboardaccess.h"
#include "product.h"

#include "colorwheel.h"
#include "svgpicture.h"
#include "devicequeue.h"
#include "profilemodel.h"
#include "profilestore.h"
#include "paths.h"
#include "switchcontrol.h"


#include <cstring>

#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QVariant>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include <memory>

namespace {

// Swatch colours; the first one opens the colour wheel.
const char* const kSwatchColors[LightPage::kSwatchCount] = {"",        "#FF0001", "#FF7C24", "#FFF624",
                                                          "#06FF24", "#00FFFC", "#0001FF", "#FFFFFF"};
constexpr int kWheelLightness = 128; // picked colours are pure hues
const char* const kLightsOff = "#3A4149";

constexpr int kLabelX = 740, kLabelW = 140, kControlX = 900;

} // namespace

LightPage::LightPage(const PageServices& services, QWidget* parent)
    : PageBase(parent), services(services), model(ensureModel(this->services, this))
{
    setObjectName(QStringLiteral("LightPage"));
    buildUi();
    translateUI();

    // Swatches report toggled rather than clicked, so refresh's setChecked also runs their slot;
    // mode buttons use clicked, which setChecked does not emit, so refresh leaves lightMode as
    // loaded.
    for (QPushButton* b : swatches)
        connect(b, &QPushButton::toggled, this, &LightPage::SlotColorLegendBtnClicked);
    for (QPushButton* b : cvBtns)
        connect(b, &QPushButton::clicked, this, &LightPage::SlotLightSwitchBtnClicked);
    connect(switchBtn, &SwitchControl::toggled, this, [this](bool on) {
        lightOn = on;
        showColor();
    });
    connect(maxSlider, &QSlider::valueChanged, this, &LightPage::onBrightnessChanged);
    connect(colorWheel, &ColorWheel::SigSelectColor, this, &LightPage::onColorPicked);
    connect(resetBtn, &QPushButton::clicked, this, &LightPage::SlotResetBtnClicked);

    // A read-back or an import brings new lighting.
    connect(&model, &ProfileModel::changed, this, [this](ProfileModel::Section section) {
        if (section != ProfileModel::Section::Light)
            return;
        const LightProperties& l = model.light();
        loadLightFromProfile(l.enabled != 0, l.mode, l.brightness, colorToHex(l.color));
    });

    {
        // Checking the first swatch enables wheel picking through its slot, and
        // onBrightnessChanged places the percentage label; with loading set none of this writes to
        // the model, and shownLight then records the starting state so the first real edit is what
        // differs from it.
        const QScopedValueRollback<bool> guard(loading, true);
        swatches[0]->setChecked(true);
        onBrightnessChanged(maxSlider->value());
        showColor();
        shownLight = pageLight();
    }
}

LightProperties LightPage::pageLight() const
{
    // The breathing speed stays as the controller has it: the page has no
    // control for it.
    LightProperties l = model.light();
    l.enabled = lightOn ? 1 : 0;
    l.mode = lightMode;
    l.brightness = lightBrightness;
    // Drops the '#' and reads the rest as hex: "#FF7C24" gives 0xFF7C24; text that does not parse
    // gives 0.
    l.color = int(lightColor.mid(1).toUInt(nullptr, 16));
    return l;
}

void LightPage::buildUi()
{
    handWid = new QWidget(this);
    handWid->setObjectName(QStringLiteral("handWid"));
    handWid->setGeometry(50, 70, 700, 540);
    svg = new SvgPicture(handWid);
    svg->setObjectName(QStringLiteral("svg"));
    svg->setGeometry(16, 30, 668, 455);
    svg->setSvgFile(QStringLiteral("%1/%2").arg(paths::resourceDir(), QStringLiteral("images/lightSet_slices/light.svg")));
    logoLab = new QLabel(QLatin1String(kControllerModel), handWid);
    logoLab->setObjectName(QStringLiteral("logoLab"));
    logoLab->setGeometry(0, 498, 700, 30);
    logoLab->setAlignment(Qt::AlignCenter);

    auto label = [this](const char* name, int y) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(kLabelX, y, kLabelW, 30);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };

    switchLab = label("switchLab", 96);
    switchBtn = new SwitchControl(this);
    switchBtn->setObjectName(QStringLiteral("switchBtn"));
    switchBtn->setGeometry(kControlX, 99, 48, 24);
    switchBtn->setOffColor(QColor(QStringLiteral("#B8BCBF")));
    switchBtn->setOnColor(QColor(QStringLiteral("#00FFFC")));

    modeLab = label("modeLab", 160);
    modeRow = new QWidget(this);
    modeRow->setObjectName(QStringLiteral("modeRow"));
    modeRow->setGeometry(kControlX, 155, 236, 40);
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(modeRow);
        b->setObjectName(QStringLiteral("cvBtn%1").arg(i));
        b->setGeometry(i * 124, 0, 112, 40);
        b->setCheckable(true);
        b->setAutoExclusive(true);
        b->setCursor(Qt::PointingHandCursor);
        // The tag, 0 or 1, becomes the mode in SlotLightSwitchBtnClicked.
        b->setProperty("tag", i);
        cvBtns[size_t(i)] = b;
    }

    brightLab = label("brightLab", 226);
    auto* low = new QLabel(QStringLiteral("0"), this);
    low->setObjectName(QStringLiteral("brightMinLab"));
    low->setGeometry(kControlX, 226, 20, 30);
    low->setProperty("font-size", 14);
    auto* sliderWid = new QWidget(this);
    sliderWid->setObjectName(QStringLiteral("sliderWid"));
    sliderWid->setGeometry(kControlX + 24, 231, 260, 56);
    maxSlider = new QSlider(Qt::Horizontal, sliderWid);
    maxSlider->setObjectName(QStringLiteral("maxSlider"));
    maxSlider->setGeometry(0, 0, 260, 20);
    maxSlider->setRange(0, 100);
    maxSlider->setSingleStep(1);
    maxSlider->setPageStep(10);
    maxSlider->setValue(0);
    maxSlider->setCursor(Qt::PointingHandCursor);
    hitWid = new QWidget(sliderWid);
    hitWid->setObjectName(QStringLiteral("hitWid"));
    hitWid->resize(44, 24);
    lbval = new QLabel(QStringLiteral("0%"), hitWid);
    lbval->setObjectName(QStringLiteral("lbval"));
    lbval->setGeometry(0, 0, 44, 24);
    lbval->setAlignment(Qt::AlignCenter);
    lbval->setProperty("font-size", 13);
    auto* high = new QLabel(QStringLiteral("100"), this);
    high->setObjectName(QStringLiteral("brightMaxLab"));
    high->setGeometry(kControlX + 292, 226, 40, 30);
    high->setProperty("font-size", 14);

    colorLab = label("colorLab", 306);
    colorWid = new QWidget(this);
    colorWid->setObjectName(QStringLiteral("colorWid"));
    colorWid->setGeometry(kControlX, 306, 228, 94);
    for (int i = 0; i < kSwatchCount; ++i) {
        auto* b = new QPushButton(colorWid);
        b->setObjectName(QStringLiteral("lightColorWid%1").arg(i));
        // Five swatches a row: index 5 starts the second row at (0, 58).
        b->setGeometry(i % 5 * 48, i / 5 * 58, 36, 36);
        b->setCheckable(true);
        b->setAutoExclusive(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setProperty("color", QLatin1String(kSwatchColors[i]));
        // The first swatch has no colour: it gets no background, and its empty colour property
        // tells the slot to enable the wheel instead.
        if (*kSwatchColors[i])
            b->setStyleSheet(QStringLiteral("background-color: %1;").arg(QLatin1String(kSwatchColors[i])));
        swatches[size_t(i)] = b;
    }
    wheelHintLab = new QLabel(this);
    wheelHintLab->setObjectName(QStringLiteral("wheelHintLab"));
    wheelHintLab->setGeometry(kControlX, 410, 228, 84);
    wheelHintLab->setWordWrap(true);
    wheelHintLab->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    wheelHintLab->setProperty("font-size", 13);

    colorWheel = new ColorWheel(this);
    colorWheel->setGeometry(1150, 282, 221, 221);
    colorWheel->setLightness(kWheelLightness);   // no colour yet: no signal
}

void LightPage::translateUI()
{
    switchLab->setText(tr("灯光开关"));
    modeLab->setText(tr("模式设置"));
    brightLab->setText(tr("亮度设置"));
    colorLab->setText(tr("颜色设置"));
    cvBtns[0]->setText(tr("常亮"));
    cvBtns[1]->setText(tr("呼吸"));
    swatches[0]->setToolTip(tr("自定义颜色"));
    switchBtn->setAccessibleName(switchLab->text());
    maxSlider->setAccessibleName(brightLab->text());
    colorWheel->setAccessibleName(keyboard::within(colorLab->text(), tr("色环")));
    colorWheel->setAccessibleDescription(tr("方向键改变色相"));
    const QString colours[kSwatchCount] = {tr("自定义颜色"), tr("红色"), tr("橙色"), tr("黄色"),
                                           tr("绿色"), tr("青色"), tr("蓝色"), tr("白色")};
    for (int i = 0; i < kSwatchCount; ++i)
        swatches[size_t(i)]->setAccessibleName(keyboard::within(colorLab->text(), colours[i]));
    wheelHintLab->setText(tr("选第一个色块后，可在右侧色环上取色"));
}

void LightPage::SlotColorLegendBtnClicked(bool _blChecked)
{
    auto* button = qobject_cast<QPushButton*>(sender());
    // The swatch that loses its check says nothing; the one that gains it decides.
    if (!button || !_blChecked)
        return;
    const QString c = button->property("color").toString();
    // The custom swatch keeps the current colour and writes nothing; the colour changes only once
    // the wheel picks one.
    if (c.isEmpty()) {
        colorWheel->setPickEnabled(true);
        return;
    }
    lightColor = c;
    colorWheel->setPickEnabled(false);
    showColor();
}

void LightPage::SlotLightSwitchBtnClicked()
{
    if (QObject* s = sender())
        lightMode = s->property("tag").toBool() ? 1 : 0;
    showColor();
}

void LightPage::onBrightnessChanged(int value)
{
    const int span = maxSlider->maximum() - maxSlider->minimum();
    // Maps the value onto the slider's width so the label follows the handle: with width 260 and
    // value 50, x = 50 * 244 / 100 + 4 = 126 and the label's left edge goes to 126 + 8 - 22 = 112,
    // just below the slider. A zero span, which would divide by zero, pins x at 4.
    const int x = span > 0 ? value * (maxSlider->width() - 16) / span + 4 : 4;
    hitWid->move(x + 8 - hitWid->width() / 2, maxSlider->height() + 6);
    lbval->setText(QStringLiteral("%1%").arg(value));
    lightBrightness = value;
    showColor();
}

void LightPage::onColorPicked(const QString& color)
{
    // Upper case keeps the colour in the same form as the swatch table and loadLightFromProfile.
    lightColor = color.toUpper();
    showColor();
}

// The picture shows what the controller will show: grey when off, the
// colour dimmed with the brightness otherwise. The wheel's ring shows the
// colour itself.
void LightPage::showColor()
{
    // Every change of the page ends here: the model takes what differs from
    // what the page showed.
    if (!loading) {
        const LightProperties now = pageLight();
        // Compares the bytes of the whole struct, so the fields pageLight copies from the model
        // take part too; after storing, shownLight becomes the new base.
        if (std::memcmp(&now, &shownLight, sizeof now) != 0) {
            shownLight = now;
            model.setLight(now);
        }
    }
    colorWheel->setCurrentColor(lightColor);
    QColor shown(lightColor);
    // A colour that does not parse is drawn as off too.
    if (!lightOn || !shown.isValid()) {
        shown = QColor(QLatin1String(kLightsOff));
    } else {
        const QColor hsv = shown.toHsv();
        // The factor runs from 0.3 at brightness 0 to 1.0 at 100, so a lit colour never goes fully
        // dark on the picture: value 255 gives int(76.5 + 0.5) = 77 at brightness 0 and int(165.75
        // + 0.5) = 166 at 50.
        const double factor = 0.3 + 0.7 * lightBrightness / 100.0;
        shown = QColor::fromHsv(hsv.hsvHue(), hsv.hsvSaturation(), int(hsv.value() * factor + 0.5));
    }
    svg->setFillColor(shown.name());
}

void LightPage::refresh()
{
    if (switchBtn->isToggled() != lightOn)
        switchBtn->setToggled(lightOn);
    // setChecked emits no clicked, so lightMode keeps its value; any non-zero mode shows the
    // breathing button.
    cvBtns[lightMode == 0 ? 0 : 1]->setChecked(true);

    // Checking a colour swatch fires its slot, which overwrites lightColor with the swatch's
    // colour; this copy restores the exact text afterwards.
    const QString remembered = lightColor;
    // A colour no swatch carries is a custom one.
    QPushButton* match = swatches[0];
    for (QPushButton* b : swatches) {
        const QString c = b->property("color").toString();
        // Both sides are "#RRGGBB", so containment here means equality apart from case. The reset
        // colour "#FF0100" matches no entry (red is "#FF0001") and lands on the custom swatch.
        if (!c.isEmpty() && c.contains(remembered, Qt::CaseInsensitive)) {
            match = b;
            break;
        }
    }
    match->setChecked(true);
    // Set here as well, because checking an already checked swatch emits no toggled and its slot
    // would not run.
    colorWheel->setPickEnabled(match == swatches[0]);
    lightColor = remembered;

    // This fires onBrightnessChanged only when the value changes, hence the closing showColor.
    maxSlider->setValue(lightBrightness);
    showColor();
}

// The defaults, stored in the model once.
void LightPage::SlotResetBtnClicked()
{
    {
        // Loading holds off the model while each of refresh's widget signals runs showColor; the
        // showColor after the scope then stores the defaults in one step, if they differ from
        // shownLight.
        const QScopedValueRollback<bool> guard(loading, true);
        lightOn = true;
        lightMode = 0;
        lightBrightness = 50;
        lightColor = QStringLiteral("#FF0100");
        refresh();
    }
    showColor();
}

void LightPage::loadLightFromProfile(bool enabled, int mode, int brightness, const QString& color)
{
    const QScopedValueRollback<bool> guard(loading, true);
    // What the widgets hold once loaded: only a change of it is an edit.
    const auto remember = qScopeGuard([this] { shownLight = pageLight(); });
    lightOn = enabled;
    // Modes above 1 collapse to breathing on the page; since shownLight records the collapsed
    // value, the load leaves the model's own mode as it is.
    lightMode = mode != 0 ? 1 : 0;
    // For example, 150 gives 100 and -5 gives 0.
    lightBrightness = qBound(0, brightness, 100);
    // An invalid colour keeps the previous one; a valid one is normalised, so "red" becomes
    // "#FF0000".
    if (QColor::isValidColor(color))
        lightColor = QColor(color).name().toUpper();
    refresh();
}
