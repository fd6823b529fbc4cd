/*
 * Shows two columns of five checkable level buttons, one column per motor, and keeps them in step
 * with the profile model's vibration strengths, where a level is a strength divided by 25 and
 * clamped to 0-4. A click on a new level redraws that motor's bar, writes both strengths into the
 * model through storeLevels, and asks the device for an immediate test of that motor alone. Reset
 * writes level 2 for both motors without a test. A model change to the vibration section reloads
 * the levels unless storeLevels is the writer, which the storing flag marks.
 */
#include "vibrationpage.h"
#include "keyboardaccess.h"
#include "product.h"

#include "device.h"
#include "devicequeue.h"
#include "profilefields.h"
#include "profilemodel.h"


#include <QScopedValueRollback>
#include <QVariant>

#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// Each level covers 25 percent: strengths 0-24 give level 0, 25-49 level 1, and so on; 100 gives 4
// and is also the top after clamping.
constexpr int kPercentPerLevel = 25;
constexpr int kDefaultLevel = 2;

// Level buttons of one motor: column x, top level first.
struct Column {
    const char* prefix;
    int x;
    int labelX;
};
// Left labels sit left of their buttons (144 < 182); right labels sit past the right buttons' edge
// (1058 + 160 = 1218 < 1228).
const Column kColumns[2] = {{"leftLevel_%1", 182, 144}, {"rightLevel_%1", 1058, 1228}};
// A level's row is kTopY + (4 - level) * kStepY, so level 4 is at y 250 and level 0 at y 458.
constexpr int kTopY = 250, kStepY = 52, kButtonW = 160, kButtonH = 34;

} // namespace

VibrationPage::VibrationPage(const PageServices& services, QWidget* parent)
    : PageBase(parent), services(services), model(ensureModel(this->services, this))
{
    setObjectName(QStringLiteral("VibrationPage"));
    buildUi();
    translateUI();
    for (const auto& column : buttons)
        for (QPushButton* b : column)
            connect(b, &QPushButton::clicked, this, &VibrationPage::SlotMotorPowerBtnClicked);
    connect(resetBtn, &QPushButton::clicked, this, &VibrationPage::SlotResetBtnClicked);
    // A read-back or an import brings new strengths.
    connect(&model, &ProfileModel::changed, this, [this](ProfileModel::Section section) {
        // Without the storing check, the page's own write through storeLevels would come back here
        // as a reload.
        if (section == ProfileModel::Section::Vibration && !storing)
            loadVibration(model.vibration(0), model.vibration(1));
    });
    // Draws the default bars (level 2 for both) before any read-back arrives.
    showLevel(0);
    showLevel(1);
}

VibrationPage::~VibrationPage()
{
    // Only when a device was given; the page asks it to cancel its vibration test as the page
    // goes.
    if (services.device)
        services.device->cancelVibrationTest();
}

void VibrationPage::buildUi()
{
    handWid = new QWidget(this);
    handWid->setObjectName(QStringLiteral("handWid"));
    handWid->setGeometry(407, 120, 586, 399);
    logoLab = new QLabel(QLatin1String(kControllerModel), this);
    logoLab->setObjectName(QStringLiteral("logoLab"));
    logoLab->setGeometry(407, 530, 586, 30);
    logoLab->setAlignment(Qt::AlignCenter);

    leftPowerWid = new QWidget(this);
    leftPowerWid->setObjectName(QStringLiteral("leftPowerWid"));
    leftPowerWid->setGeometry(kColumns[0].x, 190, 48, 48);
    rightPowerWid = new QWidget(this);
    rightPowerWid->setObjectName(QStringLiteral("rightPowerWid"));
    // Puts the right icon flush with the right column's right edge: 1058 + 160 - 48 = 1170.
    rightPowerWid->setGeometry(kColumns[1].x + kButtonW - 48, 190, 48, 48);

    leftLab = new QLabel(this);
    leftLab->setObjectName(QStringLiteral("leftLab"));
    leftLab->setGeometry(kColumns[0].x + 56, 199, 150, 30);
    RgtLab = new QLabel(this);
    RgtLab->setObjectName(QStringLiteral("RgtLab"));
    // Mirrors leftLab: it ends 56 px before the right column's right edge, at x 1012 to 1162.
    RgtLab->setGeometry(kColumns[1].x + kButtonW - 56 - 150, 199, 150, 30);
    RgtLab->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    for (int motor = 0; motor < 2; ++motor) {
        const Column& c = kColumns[motor];
        for (int level = kLevels - 1; level >= 0; --level) {
            const int y = kTopY + (kLevels - 1 - level) * kStepY;
            auto* b = new QPushButton(this);
            b->setObjectName(QString::fromLatin1(c.prefix).arg(level));
            b->setGeometry(c.x, y, kButtonW, kButtonH);
            b->setCheckable(true);
            b->setCursor(Qt::PointingHandCursor);
            // These properties are how SlotMotorPowerBtnClicked learns which motor and level a
            // click belongs to.
            b->setProperty("position", motor);
            b->setProperty("id", level);
            b->setProperty("levelBar", true);
            buttons[size_t(motor)][size_t(level)] = b;
            // The visible label is the level itself (0-4), while the accessible name counts from
            // 1.
            auto* l = new QLabel(QString::number(level), this);
            l->setObjectName(QStringLiteral("levelLab"));
            l->setGeometry(c.labelX, y, 28, kButtonH);
            l->setAlignment(Qt::AlignCenter);
        }
    }

    explainLab = new QLabel(this);
    explainLab->setObjectName(QStringLiteral("explainLab"));
    explainLab->setGeometry(407, 580, 586, 30);
    explainLab->setAlignment(Qt::AlignCenter);
}

void VibrationPage::translateUI()
{
    leftLab->setText(tr("左马达"));
    RgtLab->setText(tr("右马达"));
    explainLab->setText(tr("点击档位，马达即按该强度震动一下"));
    for (int motor = 0; motor < 2; ++motor) {
        for (int level = 0; level < kLevels; ++level)
            buttons[size_t(motor)][size_t(level)]->setAccessibleName(
                keyboard::within(motor == 0 ? leftLab->text() : RgtLab->text(), tr("%1 档").arg(level + 1)));
    }
}

// The bar fills from the bottom up to the level.
void VibrationPage::showLevel(int motor)
{
    // For level 2 this checks buttons 0, 1 and 2 and unchecks 3 and 4.
    for (int level = 0; level < kLevels; ++level)
        buttons[size_t(motor)][size_t(level)]->setChecked(level <= levels[size_t(motor)]);
}

void VibrationPage::SlotMotorPowerBtnClicked()
{
    QObject* s = sender();
    if (!s)
        return;
    bool positionOk = false, idOk = false;
    const int motor = s->property("position").toInt(&positionOk);
    const int id = s->property("id").toInt(&idOk);
    // Refuses a sender without both properties or with values outside the arrays before they index
    // levels and buttons.
    if (!positionOk || !idOk || motor < 0 || motor > 1 || id < 0 || id >= kLevels)
        return;
    if (id == levels[size_t(motor)]) {
        // A checkable button flips its own state on click, so the bar is redrawn even though the
        // level stays and nothing is stored or sent.
        showLevel(motor);   // the click toggled the button; put the bar back
        return;
    }
    levels[size_t(motor)] = id;
    showLevel(motor);
    storeLevels();
    if (services.device)
        services.device->testVibration(motor == 0 ? id : 0, motor == 0 ? 0 : id);
}

void VibrationPage::SlotResetBtnClicked()
{
    levels = {{kDefaultLevel, kDefaultLevel}};
    showLevel(0);
    showLevel(1);
    storeLevels();
}

int VibrationPage::savedLevel(int motor) const
{
    // Reads held() rather than the edits, so it lags the page until a save is answered; any motor
    // other than 1 reads the left field.
    return levelOf(model.held().props.values[motor == 1 ? fields::vibration.right : fields::vibration.left]);
}

int VibrationPage::levelOf(int strength)
{
    // Integer division truncates toward zero: 60 gives 2, 150 gives 6 clamped to 4, and -10 gives
    // 0.
    return qBound(0, strength / kPercentPerLevel, kLevels - 1);
}

void VibrationPage::storeLevels()
{
    // The model keeps strengths; a level it already shows stays as it is.
    const int left = levelOf(model.vibration(0)) == levels[0] ? model.vibration(0) : levels[0] * kPercentPerLevel;
    const int right = levelOf(model.vibration(1)) == levels[1] ? model.vibration(1) : levels[1] * kPercentPerLevel;
    // storing stays true until this function returns, including while setVibration notifies the
    // page's own changed handler.
    const QScopedValueRollback<bool> guard(storing, true);
    model.setVibration(left, right);
}

void VibrationPage::loadVibration(int left, int right)
{
    // Only the page's levels change here; the model is not written.
    levels = {{levelOf(left), levelOf(right)}};
    showLevel(0);
    showLevel(1);
}
