// The test page: every input of the controller live, the vibration test on
// the triggers, and the starts of the motion and stick calibrations.
#pragma once

#include <QHash>
#include <QString>

#include <array>
#include <functional>
#include <memory>

#include "basetabform.h"
#include "pageservices.h"

class QLabel;
class QPushButton;
class QProgressBarEx;
class SwitchControl;
class StickView;

class handTestForm : public baseTabForm {
    Q_OBJECT
    Q_PROPERTY(int calibrating READ getCalibrating)
public:
    handTestForm(const PageServices& services, QWidget* parent = nullptr);
    ~handTestForm() override;

    static constexpr int kMotionCalibrationMs = 60000;
    static constexpr int kStickCalibrationMs = 30000;

    // 0 none, 1 motion, 2 sticks and triggers.
    int getCalibrating() const;
    bool vibrationTestOn() const { return vibrationTest; }

    // Display button by object name; null for an unknown name.
    QPushButton* displayButton(const QString& name) const { return buttons.value(name); }

    // 0 left stick, 1 right stick.
    StickView* stickArea(int i) const { return sticks[size_t(i)]; }

    QProgressBarEx* lefGreBar;
    QProgressBarEx* rgtGreBar;
    QLabel* lefValueLab;
    QLabel* rgtValueLab;
    SwitchControl* vibrationSwitch;
    QLabel* vibrationLab;
    QPushButton* feelBtn;
    QPushButton* rockerBtn;

    // The vibration command, run on the device queue; tests replace it.
    std::function<bool(int code, int value)> vibrate;

public slots:
    void onLefRockPar(int left, int x, int y);
    void onToggled(bool bChecked);
    void feelClicked();
    void feelFinish();
    void rockerFinish();
    void rockClicked();
    void onRgtGreBarValueChanged(int value);
    void onLefGreBarValueChanged(int value);
    void ResetClick();
    void changgeBtnStage(QPushButton* btn, bool b);
    void GreBarSetValue(int code, int val);
    void changerockerPAR(int left, int x, int y);
    void feelRockerBackSetUI(int code);
    void translateUI() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void buildUi();
    void moveValueLabel(QProgressBarEx* bar, QLabel* label, int value);
    void endCalibration();
    void showButtons(quint32 mask, quint32 changed);
    void sendVibration(int code);

    PageServices services;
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
