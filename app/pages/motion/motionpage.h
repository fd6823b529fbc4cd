#pragma once
#include "livemodes.h"
#include "pagebase.h"
#include "pageservices.h"

#include <karvonitepad_types.h>

#include <array>
#include <memory>

class ProfileModel;
class MessageTips;
class QLabel;
class QPushButton;
class CurvePoint;
class StickView;
class SwitchControl;
class ValueSlider;

// The motion-sensing tab: motion on/off, what the motion drives (D-pad, a
// stick or the mouse), how it is switched on (always, toggled or held with a
// key), dead zone and sensitivity, live feedback and the sensor calibration.
// Every change, and a reset, goes into the profile model; saving is the
// window's.
class MotionPage : public PageBase {
    Q_OBJECT
public:
    // The motion record, in the order of the profile's motion fields.
    struct Record {
        int sensitivity = 0, reverseY = 0, enabled = 0, enableMapping = 0;
        int triggerMode = 0, deadZone = 0, mappingMode = 0, triggerKey = 0;
        bool operator==(const Record& o) const;
    };
    enum Mapping { DPad = 0, LeftStick = 1, RightStick = 2, Mouse = 3 };

    explicit MotionPage(const PageServices& services, QWidget* parent = nullptr);
    ~MotionPage() override;

    // The record as edited, and as last loaded or saved.
    const Record& current() const { return record; }
    const Record& applied() const { return lastApplied; }
    // The record of a profile's motion fields, as the page shows it.
    static Record recordOf(const ProfileProperties& props);
    // The current record filled from the controls.
    Record fromControls() const;

    // How long the calibration hint stays before the page ends the
    // calibration itself; tests shorten it.
    int calibrationTimeoutMs = 60000;

    SwitchControl* enableSwitch() const { return motionSwitch; }
    SwitchControl* mappingSwitch() const { return mapSwitch; }
    QPushButton* mappingButton(int tag) const { return mapBtns[size_t(tag)]; }
    QPushButton* triggerModeButton(int tag) const { return cvBtns[size_t(tag)]; }
    ValueSlider* deadZoneSlider() const { return deadZone; }
    ValueSlider* sensitivitySlider() const { return sensitivity; }
    QWidget* keyIndicator() const { return cvKeyWid; }
    QWidget* triggerModeFrame() const { return modeRow; }
    StickView* feedbackView() const { return feedbackStick; }
    CurvePoint* liveMarker() const;
    // "UP", "DOWN", "LFT", "RGT".
    QPushButton* directionButton(const QString& key) const;
    QPushButton* calibrationButton() const { return upGradeBtn; }
    // Shown while a calibration runs when the window has no hint window.
    MessageTips* calibrationTips() const { return calibTips; }

public slots:
    // The picker chose a key for this page.
    void SelectBtnClick(const QString& key = QString());
    // Refills the page from the model's motion fields.
    void firstInit();
    // Live stick data (stick 0 left, 1 right), raw axis values 0-255.
    void onStickValueChanged(int stick, int x, int y);
    // A D-pad direction ("UP", "DOWN", "LFT", "RGT") pressed or released.
    void TenKey(const QString& keyValues, bool bchecked);
    void onMappingClicked();
    void cvBtnClick();
    void onCalibrateClicked();
    void resetClick();

protected:
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void buildUi();
    void translateUI() override;
    QLabel* rowLabel(const char* name, int y);
    void layoutRows();
    void selectMapping(int tag);
    void showMapping(int tag);
    void refreshKeyIndicator(quint32 code);
    int checkedTag(const QPushButton* const* buttons, int count, int fallback) const;
    void resetControls();
    void endCalibration();

    Record record;
    Record lastApplied;

    QLabel* motionLabel;
    SwitchControl* motionSwitch;
    QLabel* feedbackLabel;
    StickView* feedbackStick;
    std::array<QPushButton*, 4> dirBtns{};
    QPushButton* upGradeBtn;
    QLabel* mappingLabel;
    SwitchControl* mapSwitch;
    QWidget* mappingRow;
    std::array<QPushButton*, 4> mapBtns{};
    QLabel* triggerModeLabel;
    QWidget* modeRow;
    std::array<QPushButton*, 3> cvBtns{};
    QWidget* cvKeyWid;
    QLabel* deadZoneLabel;
    ValueSlider* deadZone;
    QLabel* sensitivityLabel;
    ValueSlider* sensitivity;
    MessageTips* calibTips;
    PageServices services;
    LiveLease live;   // while the page shows
    // The model's record with the motion fields of r.
    ProfileProperties motionFields(const Record& r) const;
    void storeMotion();
    ProfileModel& model;
    Record shownRecord{};   // the controls' values as last loaded or stored
    bool loading = false;   // filling the widgets from the model, or storing into it
};
