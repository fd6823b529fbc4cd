#pragma once
#include <QFont>
#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <QTranslator>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class CLS_QTComb;
class MessageTips;
class functCfgForm;
class guideForm;
class handTestForm;
class keyPadUIObj;
class rockerUi;
class triggerUi;
class feelUi;
class doubleHitUi;
class macroUi;
class lightUi;
class shakeUi;
class otherUi;

// user.ini key of the "4K适配" switch: "1" draws the interface at twice the
// size from the next start on.
extern const char* const kScale4KSetting;
// Reads the stored switch; the program entry sets QT_SCALE_FACTOR from it
// before the application object exists.
bool stored4KScaling();

// The program's only main window: title bar, ten tab pages and the three
// layers (guide, profile page, tab pages).
class MainWindow2 : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow2(QWidget* parent = nullptr);
    ~MainWindow2() override;

    // 0 guide (no controller), 1 profile page, 2 tab pages on tab 0.
    void setPageState(int state);
    int pageState() const;
    int getLanguageIndex() const { return languageIndex; }
    QFont getWindowFont() const { return windowFont; }

    QTabWidget* tabWidget() const { return MaintabWidget; }
    guideForm* guideLayer() const { return guide; }
    functCfgForm* profileLayer() const { return profilePage; }
    MessageTips* savingToast() const { return toast; }
    CLS_QTComb* keyCombHelp() const { return keyComb; }
    QPushButton* closeButton() const { return clsBtn; }
    QComboBox* languageBox() const { return comboBox; }
    QCheckBox* scaleBox() const { return checkBox_2; }
    otherUi* otherPage() const { return pageOther; }

signals:
    void sigSaveBegin();
    void sigSaveEnd();

public slots:
    void CheckDevice(int statues);
    void switchLanguage(int index);
    void translateUI();
    void on_btnSet_clicked();
    void CloseBtn();
    void MiniBtnClick();
    // Close button: true quits (with the streamer window), false minimises.
    void setCloseAction(bool quit);

protected:
    void changeEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void buildUi();
    void retranslateUi();
    bool onDragArea(const QPoint& pos) const;
    void on4KToggled(bool checked);

    QWidget* widget_3;
    QWidget* widget_4;
    QTabWidget* MaintabWidget;
    QWidget* titleBar;
    QWidget* logoWid;
    QLabel* titleLab;
    QLabel* restartHintLab;
    QCheckBox* checkBox_2;
    QComboBox* comboBox;
    QPushButton* btnSet;
    QPushButton* miniBtn;
    QPushButton* clsBtn;

    handTestForm* pageTest;
    keyPadUIObj* pageKeys;
    rockerUi* pageSticks;
    triggerUi* pageTriggers;
    feelUi* pageMotion;
    doubleHitUi* pageTurbo;
    macroUi* pageMacro;
    lightUi* pageLight;
    shakeUi* pageShake;
    otherUi* pageOther;

    guideForm* guide;
    functCfgForm* profilePage;
    MessageTips* toast;
    CLS_QTComb* keyComb;
    QPointer<QWidget> settingsPopup;   // later: SettingPage
    QPointer<QWidget> streamerWindow;  // later: AnchorPage
    QTranslator translator;
    int languageIndex = 0;
    QFont windowFont;
    bool scaleAtStart = false;

    QPoint dragStartGlobal;
    QPoint dragStartWindow;
    bool dragging = false;
};
