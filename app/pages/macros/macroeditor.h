// The macro editor: shows the recorder's time slices ("states", recorded
// from the controller's live input) as a grid of five columns by 13 input
// rows, lets the user record, edit durations, undo and clear, chooses the
// loop mode and interval, and saves the macro into the open profile. A child
// of the macro page, shown instead of its overview.
#pragma once

#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "macromodel.h"
#include "pageservices.h"

class MacroRecorder;
class ProfileModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

class MacroEditor : public QWidget {
    Q_OBJECT
public:
    // Recording starts and ends through services.device, from the live
    // input of services.feed; the save goes through services.queue. Without
    // them the editor only shows.
    explicit MacroEditor(QWidget* parent = nullptr, const PageServices& services = PageServices{});
    ~MacroEditor() override;

    static constexpr int kRows = 13;
    static constexpr int kRowNames = 16;
    static constexpr int kColumns = macro::kVisibleColumns;
    static const QStringList& rowNames();

    // Opens the editor on a stored macro (or an empty one) and shows it.
    void openForMacro(int key, int mode, qint64 interval, const std::vector<MacroStep>& steps);
    void toggleRecording();
    void undoLastState();
    void clearStates();
    // Checks the interval, stops a recording and saves through the device
    // queue; the save button waits meanwhile.
    void saveMacroPage();
    void returnToOverview();

    int macroKey() const { return currentMacroKey; }
    void setMacroKey(int key) { currentMacroKey = key; }
    int loopMode() const { return currentLoopMode; }
    qint64 loopInterval() const { return currentLoopInterval; }
    bool isRecording() const;
    // States recorded since the recording started (the current one included).
    int recordedStateCount() const;
    int firstColumn() const { return firstCol; }
    int rowOffset() const { return rowOff; }
    // The state table.
    const std::vector<MacroState>& states() const;
    MacroRecorder* macroRecorder() const { return recorder; }

    // Widgets, for the page and for tests.
    QPushButton* saveButton() const { return saveBtn; }
    QPushButton* undoButton() const { return resetBtn; }
    QPushButton* clearButton() const { return ClearBtn; }
    QPushButton* backButton() const { return returnBtn; }
    QPushButton* recordButton() const { return startBtn; }
    QPushButton* previousButton() const { return preBtn; }
    QPushButton* nextButton() const { return nextBtn; }
    QLabel* recordLabel() const { return recordLab; }
    QLabel* intervalWarning() const { return intervalWarnLab; }
    QLineEdit* timeEdit(int column) const { return timeEdits[size_t(column)]; }
    QPushButton* sortButton(int column) const { return sortBtns[size_t(column)]; }
    QPushButton* keyButton(int column, int row) const { return keyBtns[size_t(column)][size_t(row)]; }
    QPushButton* rowIcon(int row) const { return rowIcons[size_t(row)]; }
    QSlider* rowSlider() const { return slider; }
    QLineEdit* intervalEdit() const { return forTimeEdt; }
    // 0 "关闭", 1 "按住", 2 "单击"; 0 "毫秒", 1 "秒", 2 "分钟".
    QPushButton* loopButton(int i) const { return loopBtns[size_t(i)]; }
    QPushButton* unitButton(int i) const { return unitBtns[size_t(i)]; }

    // A live sample taken at ns on the steady clock (clockNs()).
    void recordAt(int leftX, int leftY, int rightX, int rightY, uint32_t mask, int64_t ns);
    static int64_t clockNs();

signals:
    // The back button: the page shows its overview and reloads the macros.
    void backToOverview();

public slots:
    void UpdateUi(int _startIdex, int y);
    void PreClick();
    void NextClick();
    void TimeEditClick(const QString& text);
    void loopTimeEditClicked(const QString& text);
    int getSubKeyCount() const;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void buildUi();
    void translateUI();
    void fitButtons();
    // keepTyping: a field the user is typing in keeps its text while it
    // still shows the same state and means its stored duration (an emptied
    // field means 0). The editor's own actions overwrite it.
    void refreshTimeRow(int startIndex, bool keepTyping = true);
    void refreshKeyGrid(int startIndex);
    void refreshIntervalWarning();
    // "4294967295 毫秒": the longest interval in the chosen unit.
    QString intervalLimit() const;
    // Stops a running recording, on the page and on the controller.
    void endRecording();
    int selectedLoopMode() const;
    int selectedUnit() const;

    int currentMacroKey = 1;
    int currentLoopMode = macro::LoopOff;
    qint64 currentLoopInterval = 0;
    DeviceQueue* queue;
    ProfileModel* model;   // the profile a save writes into
    std::function<void(const QString&)> notice;
    MacroRecorder* recorder;
    int firstCol = 0;
    int rowOff = 0;
    QTimer durationTimer;        // the running state's time, at display rate

    QPushButton* saveBtn;
    QPushButton* resetBtn;
    QPushButton* ClearBtn;
    QPushButton* returnBtn;
    QPushButton* preBtn;
    QPushButton* nextBtn;
    QPushButton* startBtn;
    QLabel* recordLab;
    QLabel* msLab;
    QLabel* forLab;
    QLabel* forTimeLab;
    QLabel* intervalWarnLab;
    QLineEdit* forTimeEdt;
    QSlider* slider;
    std::array<QPushButton*, kColumns> sortBtns{};
    std::array<QLineEdit*, kColumns> timeEdits{};
    std::array<int, kColumns> timeEditStates{};   // the state each field last showed
    std::array<QPushButton*, kRows> rowIcons{};
    std::array<std::array<QPushButton*, kRows>, kColumns> keyBtns{};
    std::array<QPushButton*, 3> loopBtns{};
    std::array<QPushButton*, 3> unitBtns{};
};
