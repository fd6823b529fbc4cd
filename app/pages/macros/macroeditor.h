// The macro editor: records a macro from the controller's live input into
// up to 63 time slices ("states", 32 of them holding keys), shows them as a
// grid of five columns by 13 input rows, lets the user edit durations, undo
// and clear, chooses the loop mode and interval, and saves the macro into the
// open profile. A child of the macro page, shown instead of its overview.
#pragma once

#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "macromodel.h"
#include "pageservices.h"

class ProfileModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

class MacroEditor : public QWidget {
    Q_OBJECT
public:
    // Recording starts and ends and the save go to the controller through
    // services.queue; the live input comes from services.feed (none: the
    // editor only shows).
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
    bool isRecording() const { return recording; }
    // States recorded since the recording started (the current one included).
    int recordedStateCount() const { return stateCount; }
    int firstColumn() const { return firstCol; }
    int rowOffset() const { return rowOff; }
    // A copy of the state table.
    std::vector<MacroState> states() const;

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

    // A live sample taken at ns on the steady clock (clockNs()); the feed's
    // changes come through here with the time they arrived.
    void recordAt(int leftX, int leftY, int rightX, int rightY, uint32_t mask, int64_t ns);
    static int64_t clockNs();

    // The library's recording-report functions, also called by tests (any thread).
    static void stepKey(int byte);
    static void stepDescription(int index, int hold, int gap);
    static void recordingEnded();

signals:
    // The back button: the page shows its overview and reloads the macros.
    void backToOverview();

public slots:
    void UpdateUi(int _startIdex, int y);
    void onStickMoved(int left, int x, int y);
    void onStickValueChanged(int rockerLeftX, int rockerLeftY, int rockerRightX, int rockRightY, int triggerLeft,
                              int triggerRight, int code);
    void PreClick();
    void NextClick();
    void keyBtnClicked();
    void TimeEditClick(const QString& text);
    void loopTimeEditClicked(const QString& text);
    int getSubKeyCount() const;
    bool isValidSubKey(const QString& strKey) const;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void sendToController(std::function<bool()> command);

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
    // Records a change of the held keys at time ns (steady clock).
    void recordSample(const std::vector<int>& keys, int64_t ns);
    // The current state's duration up to ns; false when it is frozen.
    bool growCurrentState(int64_t ns);
    void stopRecordingUi();
    // Stops a running recording, on the page and on the controller.
    void endRecording();
    // The controller's report of a finished recording (GUI thread).
    void takeRecordingReport(std::vector<MacroState> staged);
    // The feed's state as a sample taken at ns.
    void recordFeed(int64_t ns);
    // While recording: the keys held now, as a change at this moment.
    void recordHeld();
    std::vector<int> keysOf(int leftX, int leftY, int rightX, int rightY, uint32_t mask) const;
    int selectedLoopMode() const;
    int selectedUnit() const;

    // The state table, shared with the device queue's thread and with the
    // library's dispatcher thread (which replaces it when the controller reports a
    // recording).
    struct Table {
        mutable std::mutex stateLock;          // guards states
        std::vector<MacroState> states = macro::emptyStates();
    };
    std::shared_ptr<Table> table = std::make_shared<Table>();

    // GUI thread only.
    int currentMacroKey = 1;
    int currentLoopMode = macro::LoopOff;
    qint64 currentLoopInterval = 0;
    bool recording = false;
    bool accepting = true;
    DeviceQueue* queue;
    ProfileModel* model;   // the profile a save writes into
    LiveFeed* feed;
    bool takeReport = true;      // false once another macro was opened after the last recording
    int stateCount = 0;
    int64_t stateStart = 0;
    std::vector<int> lastKeys;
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
