#pragma once
#include "pageservices.h"
#include "pagebase.h"

#include "firmwarecheck.h"

#include <QFont>

#include <array>
#include <functional>
#include <memory>

class ConfirmDialog;
class QComboBox;
class QLabel;
class QPushButton;
class QUrl;

// The last tab: firmware upgrade, the two calibrations, factory reset, the
// key-combination help and the controller's auto power-off time.
class OtherPage : public PageBase {
    Q_OBJECT
public:
    explicit OtherPage(const PageServices& services, QWidget* parent = nullptr);
    ~OtherPage() override;

    enum Action { Upgrade, MotionCalibration, StickCalibration, FactoryReset, KeyCombinations };
    static constexpr int kActionCount = 5;

    QPushButton* actionButton(Action a) const { return buttons[size_t(a)]; }
    QComboBox* sleepBox() const { return cvDefBtn; }
    QLabel* sleepLabel() const { return sleepLab; }
    QLabel* minutesLabel() const { return minuteLab; }
    FirmwareCheck* firmwareCheck() const { return firmware; }
    bool firmwareCheckRunning() const { return firmwareRunning; }
    // While the upgrade program downloads, the firmware button cancels it.
    bool firmwareDownloading() const { return downloading; }

    // The confirmation dialog set up for text: a question (Yes/No) or a
    // message (one button). Not shown.
    ConfirmDialog* prepareDialog(const QString& text, bool question);
    // Tests set it to answer at once: shows text and returns whether the
    // user agreed (messages: true). Unset, the dialog opens and the page
    // goes on; the answer comes when the user gives it.
    std::function<bool(const QString& text, bool question)> showMessage;
    // Opens the folder of a saved upgrade program; tests replace it.
    std::function<void(const QUrl& folder)> openFolder;
    // Starts the upgrade program where it can run; tests replace it.
    std::function<bool(const QString& program)> startProgram;

signals:
    void sigShowKeyComb();

public slots:
    // Asks the firmware service; a second call while one runs does nothing.
    void checkFirmware();
    void calibrateMotion();
    void calibrateSticks();
    // Asks first; its button stays off until the controller has answered.
    void factoryReset();
    // Sends the chosen time; the list stays off until the controller has answered.
    void setAutoSleep();
    void setPageFont(const QFont& font);

protected:
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    PageServices services;
    void buildUi();
    void translateUI();
    // The label's and the unit's words for the time chosen.
    void wordSleepRow();
    // The label takes its text's width; the box and "minutes" follow it.
    void layoutSleepRow();
    void onUpgradeClicked();
    void showDownloading(bool on);
    void onFirmwareFinished(FirmwareCheck::Result result);
    void firmwareDone();
    void offerProgram(const QString& file);
    void resetController();
    // Shows text; then gets whether the user agreed, once answered. A new
    // message over an unanswered question counts as its "no".
    void ask(const QString& text, bool question, std::function<void(bool agreed)> then = {});

    std::array<QPushButton*, kActionCount> buttons{};
    QWidget* cardWid;
    QLabel* sleepLab;
    QComboBox* cvDefBtn;
    QLabel* minuteLab;
    std::unique_ptr<ConfirmDialog> dialog;   // a top-level window, owned here
    FirmwareCheck* firmware;
    bool firmwareRunning = false;          // from the press until the last message
    bool downloading = false;              // the upgrade program is being fetched
    std::function<void(bool)> pendingAnswer;   // of the question the dialog shows
};
