#pragma once
#include <QFont>
#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <QTranslator>

#include <array>
#include <functional>
#include <memory>

#include "pagelist.h"
#include "pageservices.h"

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
class Device;
class ProfileModel;
class ProfileSaver;
class UnsavedPrompt;
class TrayIcon;
class ActiveProfileWatch;
class DiagnosisWatch;
class HintWindow;
class SettingsPopup;
class StickDirectionPicker;

// user.ini key of the "4K适配" switch: "1" draws the interface at twice the
// size instead of the desktop's scale.
extern const char* const kScale4KSetting;
// Reads the stored switch.
bool stored4KScaling();

// The program's only main window: title bar, ten tab pages and the three
// layers (guide, profile page, tab pages).
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // trayAvailable: whether the desktop offers a tray (none: ask Qt); tests
    // hand in their own answer.
    explicit MainWindow(QWidget* parent = nullptr, std::function<bool()> trayAvailable = {});
    ~MainWindow() override;

    // What the pages are built with: the profile model and its saver, the
    // device object and its parts, the shared windows and the notices. They
    // live as long as the window.
    PageServices services() const;
    Device& device() const { return *controller; }

    // 0 guide (no controller), 1 profile page, 2 tab pages on tab 0.
    void setPageState(int state);
    int pageState() const;

    // A tab page, built when it is first shown or asked for; builtPage does
    // not build it.
    QWidget* page(PageId id);
    QWidget* builtPage(PageId id) const;
    HintWindow* hintWindow() const { return hint; }
    // Built on first use.
    StickDirectionPicker* stickKeyPicker();
    // Built on first use.
    QWidget* streamerWindow();
    bool streamerWindowBuilt() const { return streamer; }
    QWidget* settingsPopup() const;
    // A short notice over the window, closed by the user or after a few seconds.
    void showNotice(const QString& text);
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
    // Built on first use.
    KeyCombinationHelp* keyCombHelp();
    QPushButton* closeButton() const { return clsBtn; }
    QComboBox* languageBox() const { return comboBox; }
    QCheckBox* scaleBox() const { return scaleCheck; }
    bool autoStartEnabled() const { return autoStart; }
    bool closeQuits() const { return closeAction; }
    TrayIcon* trayIcon() const { return tray; }
    ActiveProfileWatch* activeProfileWatch() const { return activeWatch; }

    // Ends the program (the window's close, SIGTERM); tests replace it.
    std::function<void()> quitApplication;
    // Where the scale can change while the program runs: what "4K适配"
    // calls (true: twice the size), answering whether the screen holds it.
    // Applied at once when the switch is on. Without one the switch takes
    // effect at the next start.
    void setDoubleSizeHandler(std::function<bool(bool)> apply);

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
    // saveNotConfirmed leads here.
    void saveNotConfirmed();
    // Every edit of the open profile into the controller: the pages' save
    // buttons and Ctrl+S.
    void commitEdits();
    // Shows the combination-key help over the window.
    void showKeyComb();

protected:
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // Declared first: destroyed after everything that works with them.
    std::unique_ptr<ProfileModel> model;   // before the device: its results land here
    std::unique_ptr<Device> controller;
    std::unique_ptr<ProfileSaver> saver;   // writes the model through the device's queue

    // The parts of the construction, in their order.
    void buildUi();
    void buildSharedWindows();
    void buildLayers();
    void buildBusyCover();
    void buildTray(std::function<bool()> available);
    void connectDevice();
    void connectSettingsPopup();
    void connectUnsavedEdits();
    void installShortcuts();
    void restoreSettings();

    void retranslateUi();
    void on4KToggled(bool checked);
    void applyCloseAction(bool quit);
    // The cover over everything but the title bar while a save or a
    // read-back runs, with the toast saying which.
    void showBusy(bool busy);
    void showBusyText();
    // The settings popup's air mouse: a motion field of the model, saved at once.
    void setAirMouse(bool on);
    // A page's wiring to the window, once, when it is built.
    void connectPage(PageId id, QWidget* page);
    void applyFonts(QWidget* root);
    // The title bar names the profile being edited, and the controller's
    // own when that is another one.
    void showEditedProfile();

    QWidget* pageArea;
    QWidget* titleArea;
    QTabWidget* MaintabWidget;
    QWidget* titleBar;
    QWidget* logoWid;
    QLabel* titleLab;
    QLabel* restartHintLab;
    QLabel* editedProfileLab = nullptr;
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
    ActiveProfileWatch* activeWatch = nullptr;
    QWidget* cover = nullptr;
    MessageTips* toast = nullptr;   // on the cover
    MessageTips* notice;
    KeyCombinationHelp* keyComb = nullptr;
    FramelessDrag* drag;
    StickDirectionPicker* stickPicker = nullptr;
    HintWindow* hint;
    SettingsPopup* settings;
    QPointer<QWidget> streamer;   // StreamerWindow, top-level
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
};
