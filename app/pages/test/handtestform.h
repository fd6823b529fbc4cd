// The test page: every input of the controller live, the vibration test on
// the triggers, and the starts of the motion and stick calibrations. Its
// constructor installs the application-wide live-data dispatch.
#pragma once

#include <QHash>
#include <QString>

#include <array>
#include <functional>
#include <memory>

#include "basetabform.h"

class QLabel;
class QPushButton;
class QProgressBarEx;
class SwitchControl;
class SonCtrl;
class LineWidget;
class ThreadPool;

class handTestForm : public baseTabForm {
    Q_OBJECT
    Q_PROPERTY(int calibrating READ getCalibrating WRITE setCalibrating)
public:
    explicit handTestForm(QWidget* parent = nullptr);
    ~handTestForm() override;

    static constexpr int kMotionCalibrationMs = 60000;
    static constexpr int kStickCalibrationMs = 30000;

    int getCalibrating() const { return calibrating; }
    bool vibrationTestOn() const { return vibrationTest; }

    // Display button by object name; null for an unknown name.
    QPushButton* displayButton(const QString& name) const { return buttons.value(name); }

    struct StickArea {
        QWidget* area = nullptr;
        QWidget* rockerWid = nullptr;
        SonCtrl* centre = nullptr;
        SonCtrl* live = nullptr;
        LineWidget* line = nullptr;
    };
    // 0 left stick, 1 right stick.
    const StickArea& stickArea(int i) const { return sticks[size_t(i)]; }

    QProgressBarEx* lefGreBar;
    QProgressBarEx* rgtGreBar;
    QLabel* lefValueLab;
    QLabel* rgtValueLab;
    SwitchControl* vibrationSwitch;
    QLabel* vibrationLab;
    QPushButton* feelBtn;
    QPushButton* rockerBtn;

    // One worker each: a motor's commands run one at a time, in order.
    std::shared_ptr<ThreadPool> leftMotorPool;
    std::shared_ptr<ThreadPool> rightMotorPool;
    // The vibration command run on the pools; tests replace it.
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
    void translateUI();
    void setCalibrating(int value) { calibrating = value; }

protected:
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void buildUi();
    void moveValueLabel(QProgressBarEx* bar, QLabel* label, int value);
    void endCalibration();

    bool vibrationTest = false;
    // 0 none, 1 motion, 2 sticks and triggers; GUI thread.
    int calibrating = 0;
    QHash<QString, QPushButton*> buttons;
    std::array<StickArea, 2> sticks;
};
