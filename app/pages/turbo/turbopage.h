// The "连 击" tab: turbo (rapid fire) for twelve controller keys, each off,
// while held or toggled by a click, at one common rate of 0-50 Hz. The page
// shows the profile model's turbo table and writes what the user changes into
// it, row by row; saving is the window's.
#pragma once

#include "pagebase.h"
#include "pageservices.h"
#include "profilemodel.h"

#include <QString>

#include <array>

class QLabel;
class QPushButton;
class QSlider;

class TurboPage : public PageBase {
    Q_OBJECT
public:
    explicit TurboPage(const PageServices& services, QWidget* parent = nullptr);

    static constexpr int kRows = 12;
    static constexpr int kIndicators = 5;
    // Turbo modes, as the controller stores them (the "tag" of a state button).
    enum Mode { Hold = 0, Click = 1, Off = 2 };

    struct TurboRow {
        QString bkey;
        QWidget* sumWid = nullptr;
        QPushButton* keyBtn2 = nullptr;
        std::array<QPushButton*, 3> stateBtns{};   // off, hold, click
    };

    // Every row off, rate 10 Hz, in the model; nothing is sent.
    void resetTurbo();
    // From the model's turbo table (after a read-back).
    void loadTurboProfile();

    const std::array<TurboRow, kRows>& rows() const { return turboRows; }
    // Mode of a row: the tag of its checked state button, -1 when none.
    int rowMode(int row) const;
    QSlider* rateSlider() const { return maxSlider; }
    int level() const { return speedLevel; }
    QPushButton* indicator(int i) const { return speedBtns[size_t(i)]; }
    QPushButton* slowerButton() const { return decBtn; }
    QPushButton* fasterButton() const { return addBtn; }
    QWidget* rateBubble() const { return hitWid; }
    QLabel* rateLabel() const { return lbval; }

public slots:
    void onSliderValueChanged(int value);
    void decClick();
    void addClick();
    void changeSpeed();

private:
    void buildUi();
    void translateUI() override;
    void fitStates();
    void resetRows();
    void showRowPictures();
    // The rows and the rate as a turbo table: own code -> (mode, rate).
    ProfileModel::TurboTable pageTable() const;
    void storeTurbo();

    PageServices services;
    ProfileModel& model;
    bool loading = false;   // filling the widgets from the model
    ProfileModel::TurboTable shownTable;   // the rows as last loaded or stored

    std::array<TurboRow, kRows> turboRows;
    QSlider* maxSlider;
    QWidget* hitWid;
    QLabel* lbval;
    QPushButton* decBtn;
    QPushButton* addBtn;
    std::array<QPushButton*, kIndicators> speedBtns{};
    int speedLevel = 0;
    QLabel* rateTitle;
    QLabel* speedTitle;
    QLabel* slowLabel;
    QLabel* fastLabel;
    QLabel* PressLb;
    QLabel* clickLb;
};
