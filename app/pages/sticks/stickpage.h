#pragma once
#include "pagebase.h"
#include "pageservices.h"

#include "analog/curvemath.h"
#include "livemodes.h"
#include "settings.h"

#include <array>
#include <memory>

class CurveArea;
class ProfileModel;
class QComboBox;
class QLabel;
class QPushButton;
class RangeMarkers;
class RangeSlider;
class CurvePoint;
class StickView;
class SwitchControl;
class ValueSlider;

// The stick tab: per stick a response curve, the travel range, the maximum
// output, the dead-zone shape, X/Y inversion, linear correction and when the
// curve applies (always, toggled or held with a key). The values live in the
// profile model: the page shows the selected stick's settings and writes each
// edit, and a reset, into the model; saving is the window's.
class StickPage : public PageBase {
    Q_OBJECT
public:
    explicit StickPage(const PageServices& services, QWidget* parent = nullptr);
    ~StickPage() override;

    // Shows the model's settings of the displayed stick.
    void loadStickProfile();
    // Page -> record and record -> page, for the displayed stick.
    void storePage(StickSettings& s) const;
    void loadPage(const StickSettings& s);
    // 0 when the left stick's button is checked, else 1.
    int displayedStick() const;

    QPushButton* leftButton() const { return leftStickButton; }
    QPushButton* rightButton() const { return rightStickButton; }
    CurveArea* curveArea() const { return curverWid3; }
    QComboBox* presetBox() const { return cvDefBtn; }
    RangeSlider* rangeSlider() const;
    RangeMarkers* rangeControl() const { return rangeWid; }
    ValueSlider* maxOutputSlider() const { return maxOutput; }
    SwitchControl* xInvertSwitch() const { return xRevSwitch; }
    SwitchControl* yInvertSwitch() const { return yRevSwitch; }
    SwitchControl* lineFixSwitch() const { return lineSwitch; }
    // The shape and curve-mode buttons by their tag (shape: 0 circle, 1
    // square, 2 ellipse; mode: 0 always, 1 toggle, 2 hold).
    QPushButton* shapeButton(int tag) const;
    QPushButton* curveModeButton(int tag) const;
    QWidget* keyIndicator() const { return cvKeyWid; }
    QWidget* curveModeFrame() const { return cvFrame; }
    StickView* liveView() const { return liveStickView; }
    CurvePoint* liveMarker() const;
    // The picture behind the live view, from the checked shape.
    QString shapePicture() const;

public slots:
    // The picker chose a key for this page.
    void keySelectClick(const QString& key = QString());
    void cvBtnClick();
    // Live stick data (stick 0 left, 1 right), raw axis values 0-255.
    void onStickValueChanged(int stick, int x, int y);
    void outBtnClicked();
    void onStickButtonClicked();
    void savePageCfg(int tag);
    void curveIndexChanged(int index);
    void resetClick();
    void translateUI() override;
    void adjustParamItemText();

protected:
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void buildUi();
    QLabel* paramLabel(const char* name, int y);
    void refreshKeyIndicator(quint32 code);
    void resetControls();
    int checkedTag(const std::array<QPushButton*, 3>& buttons, int fallback) const;
    void checkTag(const std::array<QPushButton*, 3>& buttons, int tag, int fallback);

    QWidget* stickChoice;
    QPushButton* leftStickButton;
    QPushButton* rightStickButton;
    StickView* liveStickView;
    QLabel* liveLab;
    QLabel* curveLab;
    QComboBox* cvDefBtn;
    QWidget* curverWid;
    CurveArea* curverWid3;
    QLabel* yCaptionLab;
    QLabel* xCaptionLab;
    RangeMarkers* rangeWid;
    QLabel* outLab;
    QLabel* maxLab;
    QLabel* cvLab;
    QLabel* lineLab;
    QLabel* xRevLab;
    QLabel* yRevLab;
    QWidget* shapeFrame;
    QWidget* cvFrame;
    std::array<QPushButton*, 3> outBtns{};
    std::array<QPushButton*, 3> cvBtns{};
    QWidget* cvKeyWid;
    ValueSlider* maxOutput;
    SwitchControl* xRevSwitch;
    SwitchControl* yRevSwitch;
    SwitchControl* lineSwitch;
    PageServices services;
    LiveLease live;   // while the page shows
    ProfileModel& model;
    int shownStick = 0;     // the stick whose values the widgets hold
    StickSettings shownSettings{};   // the widgets' values as last loaded or stored
    bool loading = false;   // filling the widgets from the model, or storing into it
};
