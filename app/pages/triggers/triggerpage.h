#pragma once
#include "pagebase.h"
#include "pageservices.h"

#include "analog/curvemath.h"
#include "livemodes.h"

#include <karvonitepad_types.h>

#include <array>
#include <memory>

class CurveArea;
class QComboBox;
class QLabel;
class LevelBar;
class QPushButton;
class RangeMarkers;
class RangeSlider;
class ProfileModel;
class ValueSlider;

// The trigger tab: per trigger a response curve, the travel range, the macro
// trigger (M3 on the left, M4 on the right) with its threshold, and a live
// bar. The page shows the profile model's trigger fields and writes what the
// user changes, and a reset, into them; saving is the window's.
class TriggerPage : public PageBase {
    Q_OBJECT
public:
    explicit TriggerPage(const PageServices& services, QWidget* parent = nullptr);
    ~TriggerPage() override;

    // Refills the widgets from the model's trigger fields.
    void loadTriggerProfile();
    // The trigger part of a profile record as the widgets show it; the other
    // fields are copied from base.
    ProfileProperties triggerRecord(const ProfileProperties& base) const;

    static constexpr int kLeft = 0, kRight = 1;
    CurveArea* curveArea(int side) const { return sides[size_t(side)].area; }
    QComboBox* presetBox(int side) const { return sides[size_t(side)].cvDefBtn; }
    // 0 "关闭", 1 "M3"/"M4".
    QPushButton* macroButton(int side, int index) const { return sides[size_t(side)].macroBtns[size_t(index)]; }
    ValueSlider* thresholdSlider(int side) const { return sides[size_t(side)].threshold; }
    RangeSlider* rangeSlider(int side) const;
    RangeMarkers* rangeControl(int side) const { return sides[size_t(side)].range; }
    LevelBar* liveBar(int side) const { return sides[size_t(side)].bar; }
    QLabel* liveLabel(int side) const { return sides[size_t(side)].barLab; }
    const CurvePresets& presets(int side) const { return sides[size_t(side)].presets; }

public slots:
    void onTriggerValueChanged(int _code, int _value);
    void SetTriggerDatBackFunc(int code, int values);
    void onLeftTriggerBarChanged(int value);
    void onRightTriggerBarChanged(int value);
    void ResetClick();
    void adjustParamItemText();

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    struct Side {
        QLabel* title = nullptr;
        QWidget* curveBox = nullptr;        // 233 x 233: background and area
        QWidget* triggerCurverWid = nullptr;
        CurveArea* area = nullptr;
        QLabel* cvLabel = nullptr;          // where "Y-输出行程" is painted
        QLabel* xCaption = nullptr;
        QComboBox* cvDefBtn = nullptr;
        QLabel* macroLab = nullptr;
        QWidget* widM3 = nullptr;
        std::array<QPushButton*, 2> macroBtns{};
        QLabel* lbHong = nullptr;
        ValueSlider* threshold = nullptr;
        RangeMarkers* range = nullptr;
        LevelBar* bar = nullptr;
        QLabel* barLab = nullptr;
        CurvePresets presets = kCurvePresets;
    };

    void buildUi();
    void buildSide(int side, int x);
    void translateUI() override;
    void presetChosen(int side, int index);
    void showBarValue(int side, int value);
    void storeTriggers();
    int value(int field) const;

    std::array<Side, 2> sides;
    // Switches the controller's report mode on show without holding the window.
    PageServices services;
    LiveLease live;   // while the page shows
    ProfileModel& model;
    bool loading = false;   // filling the widgets from the model
    // The widgets' values as last loaded or stored: only a change of them
    // is an edit.
    ProfileProperties shownRecord{};
};
