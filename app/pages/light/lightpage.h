#pragma once
#include "pagebase.h"
#include "pageservices.h"

#include <karvonitepad_types.h>

#include <QString>

#include <array>

class ColorWheel;
class SvgPicture;
class QButtonGroup;
class ProfileModel;
class QLabel;
class QPushButton;
class QSlider;
class QWidget;
class SwitchControl;

// The lighting tab: light on/off, steady or breathing, brightness and colour
// (eight swatches, the first of them opening the colour wheel), shown on the
// controller picture. Every change, and a reset, goes into the profile model;
// saving is the window's.
class LightPage : public PageBase {
    Q_OBJECT
public:
    explicit LightPage(const PageServices& services, QWidget* parent = nullptr);

    // Values of an imported profile file.
    void loadLightFromProfile(bool enabled, int mode, int brightness, const QString& color);

    bool isLightOn() const { return lightOn; }
    int mode() const { return lightMode; }
    int brightness() const { return lightBrightness; }
    QString color() const { return lightColor; }

    // Widgets the tests and the screenshots drive.
    SwitchControl* lightSwitch() const { return switchBtn; }
    QPushButton* modeButton(int index) const { return cvBtns[size_t(index)]; }
    QSlider* brightnessSlider() const { return maxSlider; }
    QPushButton* swatch(int index) const { return swatches[size_t(index)]; }
    ColorWheel* wheel() const { return colorWheel; }
    SvgPicture* picture() const { return svg; }

    static constexpr int kSwatchCount = 8;

protected slots:
    void SlotColorLegendBtnClicked(bool _blChecked);
    void SlotResetBtnClicked() override;
    void SlotLightSwitchBtnClicked();

private:
    PageServices services;
    ProfileModel& model;
    bool loading = false;   // filling the page from the model
    LightProperties shownLight{};   // the page's lighting as last loaded or stored
    // The page's lighting as the model keeps it.
    LightProperties pageLight() const;
    void buildUi();
    void translateUI();
    void refresh();
    void onBrightnessChanged(int value);
    void onColorPicked(const QString& color);
    void showColor();

    bool lightOn = true;
    int lightMode = 0;          // 0 steady, 1 breathing
    int lightBrightness = 0;    // 0-100
    QString lightColor = QStringLiteral("#FF0001");

    QWidget* handWid;
    SvgPicture* svg;
    QLabel* logoLab;
    QLabel* switchLab;
    SwitchControl* switchBtn;
    QLabel* modeLab;
    QWidget* modeRow;
    std::array<QPushButton*, 2> cvBtns{};
    QLabel* brightLab;
    QSlider* maxSlider;
    QWidget* hitWid;
    QLabel* lbval;
    QLabel* colorLab;
    QLabel* wheelHintLab;
    ColorWheel* colorWheel;
    QWidget* colorWid;
    std::array<QPushButton*, kSwatchCount> swatches{};
};
