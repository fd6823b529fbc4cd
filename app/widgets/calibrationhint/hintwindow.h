// The calibration and notice window shared by the pages: a title, a text, an
// animation during the stick calibration and an exit button. Created hidden
// by the main window and handed to the pages. It shows itself when the
// calibration service starts a calibration and hides when that ends; while
// shown it disables the rest of the main window; hiding it during a
// calibration (its exit button) ends that calibration.
#pragma once

#include <QLabel>
#include <QWidget>

#include <functional>

class CalibrationService;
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

class HintWindow : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int hintMode READ getHintMode)
public:
    // Follows calibration: shown while one runs, hidden when it ends; its
    // exit button ends it. calibration may be null (notices only).
    explicit HintWindow(CalibrationService* calibration, QWidget* parent = nullptr);
    ~HintWindow() override;

    // 1 motion calibration, 2 stick and trigger calibration, 0 none yet.
    int getHintMode() const { return hintMode; }

    // The widget the hint centres over when it opens (the page shown);
    // the window itself when unset or null.
    std::function<QWidget*()> anchor;

    // Centres the window over page (in the main window's coordinates).
    void centreOver(const QWidget* page);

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
    void open(int mode, const QString& title, const QString& body);
    void onStarted(int kind);
    void onEnded();

    CalibrationService* calibration;
    int hintMode = 0;
    // Between an explicit show and the matching hide; the main window's own
    // hiding (minimise) reaches this window too and must end nothing.
    bool active = false;
};
