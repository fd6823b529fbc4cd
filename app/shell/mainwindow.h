#pragma once
#include <QFont>
#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <QTranslator>

#include <array>
#include <functional>
#include <memory>

#include "pageservices.h"
#include "shellaccess.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class KeyCombinationHelp;
class MessageTips;
class ProfilePage;
class ConnectionGuide;
class FramelessDrag;
class DeviceQueue;
class ProfileModel;
class UnsavedPrompt;
class LiveFeed;
class CalibrationService;
class TrayIcon;
class DiagnosisWatch;

// user.ini key of the "4K适配" switch: "1" draws the interface at twice the
// size instead of the desktop's scale.
extern const char* const kScale4KSetting;
// Reads the stored switch.
bool stored4KScaling();

// The program's only main window: title bar, ten tab pages and the three
// layers (guide, profile page, tab pages).
class MainWindow : public QMainWindow, public ShellAccess {
    Q_OBJECT
public:
    // trayAvailable: whether the desktop offers a tray (none: ask Qt); tests
    // hand in their own answer.
    explicit MainWindow(QWidget* parent = nullptr, std::function<bool()> trayAvailable = {});
    ~MainWindow() override;

    // The device queue, live feed and calibration service the pages are
    // built with; they live as long as the window.
    PageServices services() const { return {queue.get(), feed.get(), calibration.get(), model.get()}; }

    // 0 guide (no controller), 1 profile page, 2 tab pages on tab 0.
    void setPageState(int state) override;
    int pageState() const;

    // What pages reach through the global state. A tab page is built when it
    // is first shown or asked for; builtPage does not build it.
    QWidget* page(PageId id) override;
    QWidget* builtPage(PageId id) const;
    HintWindow* hintWindow() const override;
    StickDirectionPicker* stickKeyPicker() const override;
    QWidget* streamerWindow() const override { return streamer; }
    QWidget* settingsPopup() const override { return settings; }
    void showNotice(const QString& text) override;
    // Later pages hand their windows over here.
    void setStreamerWindow(QWidget* w) { streamer = w; }
    void setSettingsPopup(QWidget* w) { settings = w; }
    int getLanguageIndex() const { return languageIndex; }
    QFont getWindowFont() const { return windowFont; }

    QTabWidget* tabWidget() const { return MaintabWidget; }
    ConnectionGuide* guideLayer() const { return guide; }
    // Says on the guide why no controller is open, while the guide shows.
    DiagnosisWatch* diagnosisWatch() const { return diagnosis; }
    ProfilePage* profileLayer() const { return profilePage; }
    MessageTips* savingToast() const { return toast; }
    MessageTips* noticeBox() const { return notice; }
    // Covers the whole window while a save or a read-back runs.
    QWidget* busyCover() const { return cover; }
    FramelessDrag* titleDrag() const { return drag; }
    // Whether pos (window coordinates) is on the title bar and none of its controls.
    bool onDragArea(const QPoint& pos) const;
    KeyCombinationHelp* keyCombHelp() const { return keyComb; }
    QPushButton* closeButton() const { return clsBtn; }
    QComboBox* languageBox() const { return comboBox; }
    QCheckBox* scaleBox() const { return scaleCheck; }
    bool autoStartEnabled() const { return autoStart; }
    bool closeQuits() const { return closeAction; }
    TrayIcon* trayIcon() const { return tray; }

    // Ends the program (the window's close, SIGTERM); tests replace it.
    std::function<void()> quitApplication;
    // Where the scale can change while the program runs: what "4K适配"
    // calls (true: twice the size), answering whether the screen holds it.
    // Applied at once when the switch is on. Without one the switch takes
    // effect at the next start.
    void setDoubleSizeHandler(std::function<bool(bool)> apply);

signals:
    void sigSaveBegin();
    void sigSaveEnd();
    // Around a profile read-back (the core invokes them by name).
    void sigReadBegin();
    void sigReadEnd();

public slots:
    void onPresenceChanged(int state);
    void switchLanguage(int index);
    void translateUI();
    void on_btnSet_clicked();
    void CloseBtn();
    void MiniBtnClick();
    // Out of the way without ending: hidden to the tray when there is one,
    // else minimised to the task bar. The close button in "minimise" mode
    // and a start with --minimized.
    void showInBackground();
    // The close button set to minimise: out of the way as above, and once
    // per run it says the program still runs and how to end it.
    void closeToBackground();
    // What the window says, minimised without a tray, about ending the program.
    static QString stillRunningText();
    // Shown, raised and (where the desktop lets a program) activated.
    void bringToFront();
    // The tray icon on or off; stored as "TrayIcon".
    void setTrayIconEnabled(bool enabled);
    // Close button: true quits (with the streamer window), false minimises.
    // Stored as "CloseAction" and applied at once.
    void setCloseAction(bool quit);
    // Stored as "AutoStart" and written to the session's autostart entry.
    void setAutoStartEnabled(bool enabled);
    // A save whose device calls were not all confirmed: the device queue's
    // saveNotConfirmed and the save thread's reports lead here.
    void saveNotConfirmed();
    // Shows the combination-key help over the window.
    void showKeyComb();

protected:
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // Declared first: destroyed after everything that works with them.
    std::unique_ptr<ProfileModel> model;   // before the queue: its results land here
    std::unique_ptr<DeviceQueue> queue;
    std::unique_ptr<LiveFeed> feed;
    std::unique_ptr<CalibrationService> calibration;

    void buildUi();
    void retranslateUi();
    void on4KToggled(bool checked);
    void applyCloseAction(bool quit);
    void beginBusy(const QString& text);
    void endBusy();
    // A page's wiring to the window, once, when it is built.
    void connectPage(PageId id, QWidget* page);
    void applyFonts(QWidget* root);

    QWidget* pageArea;
    QWidget* titleArea;
    QTabWidget* MaintabWidget;
    QWidget* titleBar;
    QWidget* logoWid;
    QLabel* titleLab;
    QLabel* restartHintLab;
    QCheckBox* scaleCheck;
    QComboBox* comboBox;
    QPushButton* btnSet;
    QPushButton* miniBtn;
    QPushButton* clsBtn;

    std::array<QWidget*, kPageCount> pages{};     // null until built
    std::array<QWidget*, kPageCount> holders{};   // the tabs, each holding its page once built

    ConnectionGuide* guide;
    DiagnosisWatch* diagnosis;
    ProfilePage* profilePage;
    QWidget* cover;
    MessageTips* toast;     // on the cover
    MessageTips* notice;
    KeyCombinationHelp* keyComb;
    FramelessDrag* drag;
    int busyDepth = 0;
    QPointer<QWidget> settings;   // SettingsPopup
    QPointer<QWidget> streamer;   // StreamerWindow
    QTranslator translator;
    QTranslator qtTranslator;
    int languageIndex = 0;
    QFont windowFont;
    bool scaleAtStart = false;
    bool scaleRefused = false;
    std::function<bool(bool)> applyDoubleSize;
    UnsavedPrompt* unsaved = nullptr;   // asks before edits are left behind
    bool closeConfirmed = false;        // the user answered the question on close
    bool minimiseExplained = false;     // said once per run
    void markUnsaved(int section, bool edited);
    QString tabTitle(PageId id) const;
    bool autoStart = false;
    bool closeAction = false;
    TrayIcon* tray = nullptr;
    void buildTray(std::function<bool()> available);
};
