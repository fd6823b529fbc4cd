// The calibration and notice window shared by the pages: a title, a text, an
// animation during the stick calibration and an exit button. Created hidden
// by the main window and kept in gloal::hintWindow. While shown it disables
// the rest of the main window; hiding it ends the calibration of its mode on
// the controller.
#pragma once

#include <QLabel>
#include <QWidget>

#include <functional>

class QPushButton;
class QTimer;

// Two sticks and two triggers moving in turn: what the user does during the
// stick calibration. Painted, so no picture file is needed.
class StickAnimation : public QLabel {
    Q_OBJECT
public:
    explicit StickAnimation(QWidget* parent = nullptr);
    void start();
    void stop();
    bool isRunning() const;
    // Renders one frame; the step counts from 0 up to kSteps - 1.
    void setStep(int step);
    static constexpr int kSteps = 48;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QTimer* timer;
    int step = 0;
};

class hintWid : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int hintMode READ getHintMode WRITE setHintMode)
public:
    explicit hintWid(QWidget* parent = nullptr);
    // Leaves gloal::hintWindow empty when it held this window.
    ~hintWid() override;

    // 1 motion calibration, 2 stick and trigger calibration, else a notice.
    // Callers set it before setTexts.
    int getHintMode() const { return hintMode; }
    void setHintMode(int mode) { hintMode = mode; }

    // Schedules action after ms on the GUI thread, dropped with context.
    // Tests replace it to fire time-outs without waiting.
    using TimerFn = std::function<void(int ms, QObject* context, std::function<void()> action)>;
    static TimerFn& timer();

    // The time-out shared by every page that starts a calibration: after ms,
    // if the hint is still shown, the calibration is over and the hint hides.
    // Not tied to one calibration and never cancelled.
    void startTimeout(int ms);

    // Centres the window over page (in the main window's coordinates).
    void centreOver(const QWidget* page);

    // The end command of a mode; true when the controller acknowledged.
    // Tests wrap it to see what was sent.
    std::function<bool(int mode)> endCalibration;

    QWidget* titleWid;
    QWidget* bodyWid;
    QLabel* titleLabel;
    QLabel* bodyLabel;
    QPushButton* exitBtn;
    StickAnimation* animationLabel;

public slots:
    void setTexts(const QString& title, const QString& body);

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void setSiblingsEnabled(bool enabled);

    int hintMode = 0;
    // Between an explicit show and the matching hide; the main window's own
    // hiding (minimise) reaches this window too and must end nothing.
    bool active = false;
};

// The test page's calibration state, which every page that starts or ends a
// calibration sets; nothing happens while the test page is missing.
void setTestPageCalibrating(int value);
