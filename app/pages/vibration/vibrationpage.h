#pragma once
#include "pagebase.h"
#include "pageservices.h"

#include <array>

class QLabel;
class QPushButton;
class ProfileModel;

// The vibration tab: five strength levels (0-4) per motor. A click on a level
// lets the motor run at it at once and goes into the profile model, as does a
// reset; saving is the window's.
class VibrationPage : public PageBase {
    Q_OBJECT
public:
    explicit VibrationPage(const PageServices& services, QWidget* parent = nullptr);
    ~VibrationPage() override;

    static constexpr int kLevels = 5;

    // Strengths in percent (0-100) from a read-back or an import.
    void loadVibration(int left, int right);

    int level(int motor) const { return levels[size_t(motor)]; }         // 0 left, 1 right
    // The level the controller holds.
    int savedLevel(int motor) const;
    QPushButton* levelButton(int motor, int level) const { return buttons[size_t(motor)][size_t(level)]; }

protected slots:
    void SlotMotorPowerBtnClicked();
    void SlotResetBtnClicked() override;

private:
    PageServices services;
    ProfileModel& model;
    static int levelOf(int strength);   // 0-100 -> 0-4
    void storeLevels();                 // the levels into the model
    bool storing = false;               // storeLevels is writing into the model
    void buildUi();
    void translateUI();
    void showLevel(int motor);

    std::array<int, 2> levels{{2, 2}};

    QWidget* handWid;
    QWidget* leftPowerWid;
    QWidget* rightPowerWid;
    QLabel* logoLab;
    QLabel* leftLab;
    QLabel* RgtLab;
    QLabel* explainLab;
    std::array<std::array<QPushButton*, kLevels>, 2> buttons{};
};
