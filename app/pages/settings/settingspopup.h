#pragma once
#include <QString>
#include <QWidget>

#include <array>
#include <functional>

class QFileDialog;
class DeviceQueue;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The gear popup over the main window: program switches (firmware check,
// start with the session, air mouse, streamer window, tray icon), what the close button
// does, the window background and the firmware versions of the receiver and
// of the controller. It only reports
// changes; the main window carries them to their owners.
class SettingsPopup : public QWidget {
    Q_OBJECT
public:
    // queue: where the firmware versions are read; without one they stay unknown.
    explicit SettingsPopup(DeviceQueue* queue = nullptr, QWidget* parent = nullptr);

    enum Switch { Upgrade, AutoStart, FlyMouse, StreamerSwitch, Tray };
    static constexpr int kSwitchCount = 5;

    // The stored settings at start-up; a changed switch emits its signal.
    void setSwitches(bool autoStart, bool closeAction, bool trayIcon);

    // The streamer window: closed by itself, its switch goes off.
    void followStreamerWindow(QWidget* window);

    // The chosen background picture, empty for the default look.
    QString backgroundPicture() const { return background; }
    // Tests set it to answer at once with a picture. Unset, the file dialog
    // opens and the popup goes on; the picture comes when chosen.
    std::function<QString(QWidget* parent)> choosePicture;
    // The file dialog for a picture: Qt's own, in the program's look.
    static QFileDialog* makePictureDialog(QWidget* parent);

    QCheckBox* switchBox(Switch s) const { return chkBoxes[size_t(s)]; }
    QRadioButton* minimiseButton() const { return closeRadios[0]; }
    QRadioButton* quitButton() const { return closeRadios[1]; }
    QRadioButton* defaultBackgroundButton() const { return backgroundRadios[0]; }
    QRadioButton* customBackgroundButton() const { return backgroundRadios[1]; }
    QLabel* versionLabel(int i) const { return versionLabs[size_t(i)]; }
    QPushButton* closeButton() const { return clsBtn; }

signals:
    void sigUpgrade(bool enabled);
    void sigAutoStart(bool enabled);
    void sigCloseAction(bool flag);
    void streamerWindowToggled(bool enabled);
    void sigFlyMouse(bool enabled);
    void sigTrayIcon(bool enabled);
    // A picture to cover the window with; empty: the default look.
    void sigBackground(const QString& picture);

public slots:
    // Asks the controller for both firmware versions; the labels show them
    // once the answer is back. Asked again while a read is on its way, it
    // reads once more after it.
    void updateVerionInfo();
    // The motion page's air-mouse state; a change emits sigFlyMouse.
    void setFlyMouseChecked(bool state);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void buildUi();
    void translateUI();
    void onBackgroundClicked(bool custom);
    // The picture chosen (empty: cancelled) becomes the background if it reads.
    void usePicture(const QString& picture);
    void showVersions();

    QWidget* titleWid;
    QLabel* titleLab;
    QPushButton* clsBtn;
    QWidget* contentWid;
    std::array<QPushButton*, kSwitchCount> btnItems{};
    std::array<QCheckBox*, kSwitchCount> chkBoxes{};
    QLabel* closeLab;
    std::array<QRadioButton*, 2> closeRadios{};
    QLabel* backgroundLab;
    std::array<QRadioButton*, 2> backgroundRadios{};
    std::array<QLabel*, 2> versionLabs{};
    std::array<quint32, 2> versions{};   // as the labels show them
    QString background;
    QWidget* streamer = nullptr;   // followed, owned by the main window
    DeviceQueue* queue;
    bool readingVersions = false;  // a read is on the device queue
    bool readAgain = false;        // asked for while it was
};
