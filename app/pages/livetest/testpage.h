// The test page: every input of the controller live, the vibration test on
// the triggers, and the starts of the motion and stick calibrations.
#pragma once

#include <QHash>
#include <QString>

#include <array>
#include <functional>
#include <memory>

#include "livemodes.h"
#include "pagebase.h"
#include "pageservices.h"

class QLabel;
class QPushButton;
class LevelBar;
class SwitchControl;
class StickView;

class TestPage : public PageBase {
    Q_OBJECT
    Q_PROPERTY(int calibrating READ getCalibrating)
public:
    TestPage(const PageServices& services, QWidget* parent = nullptr);
    ~TestPage() override;

    static constexpr int kMotionCalibrationMs = 60000;
    static constexpr int kStickCalibrationMs = 30000;

    // 0 none, 1 motion, 2 sticks and triggers.
    int getCalibrating() const;
    bool vibrationTestOn() const { return vibrationTest; }

    // Display button by object name; null for an unknown name.
    QPushButton* displayButton(const QString& name) const { return buttons.value(name); }

    // 0 left stick, 1 right stick.
    StickView* stickArea(int i) const { return sticks[size_t(i)]; }

    LevelBar* leftTriggerBar;
    LevelBar* rightTriggerBar;
    QLabel* leftValueLabel;
    QLabel* rightValueLabel;
    SwitchControl* vibrationSwitch;
    QLabel* vibrationLab;
    QPushButton* motionCalibrationButton;
    QPushButton* stickCalibrationButton;

public slots:
    void onToggled(bool bChecked);
    void motionCalibrationClicked();
    void motionFinished();
    void stickFinished();
    void rockClicked();
    void onRightTriggerBarChanged(int value);
    void onLeftTriggerBarChanged(int value);
    void ResetClick();
    void changgeBtnStage(QPushButton* btn, bool b);
    void setTriggerBar(int code, int val);
    // stick 0 left, 1 right.
    void onStickMoved(int stick, int x, int y);
    void onMotionMoved(int code);
    void translateUI() override;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void buildUi();
    void moveValueLabel(LevelBar* bar, QLabel* label, int value);
    void endCalibration();
    void showButtons(quint32 mask, quint32 changed);
    void sendVibration(int code);

    PageServices services;
    LiveLease live;   // while the page shows
    bool vibrationTest = false;
    // Per motor: one command on the queue at a time; values that come
    // meanwhile wait here, the latest standing for all.
    struct Motor {
        bool sending = false;
        int waiting = 0;   // 0: nothing waits
    };
    std::array<Motor, 2> motors;
    QHash<QString, QPushButton*> buttons;
    std::array<StickView*, 2> sticks{};
};
