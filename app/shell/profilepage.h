#pragma once
#include <QList>
#include <QWidget>
#include <functional>

#include "pageservices.h"

struct ImportProblem;
class QFileDialog;
class QLabel;
class QPushButton;

// Profile layer: the four on-device profiles around the controller picture,
// opening one for editing, JSON import and export.
class ProfilePage : public QWidget {
    Q_OBJECT
public:
    explicit ProfilePage(const PageServices& services, QWidget* parent = nullptr);

    // The controller's active profile (1-4, 0 unknown) is marked as such;
    // the selection follows it unless the user picked another one.
    void showControllerProfile(int profileNo);
    int controllerProfile() const { return controllerActive; }
    // The controller came back: the selection follows it again.
    void followControllerAgain();
    // "Profile one" … "Profile four" for index 0-3, in the current language.
    static QString profileName(int index);
    // Index of the first checked profile button, or -1.
    int checkedProfile() const;

    // The two file dialogs, configured and not yet shown (the screenshots
    // show them too).
    static QFileDialog* makeExportDialog(QWidget* parent);
    static QFileDialog* makeImportDialog(QWidget* parent);

    // File choosers that answer at once, for tests; unset, the file dialogs
    // open and the page goes on. Empty result = cancelled.
    std::function<QString(QWidget*)> chooseExportDir;
    std::function<QString(QWidget*)> chooseImportFile;
    // Asked before another profile replaces the open one; runs proceed when
    // the user may go on (none: always).
    std::function<void(std::function<void()>)> confirmLeave;

    QList<QPushButton*> cfgButtons;
    QList<QPushButton*> editButtons;
    QList<QLabel*> cfgLabels;
    // Under each profile: shown for the one the controller uses.
    QList<QLabel*> activeMarks;
    QPushButton* btnImport;
    QPushButton* btnExport;
    QPushButton* btnEditCfg;
    QLabel* explinLab;
    QLabel* logoLab;

signals:
    // A profile was opened: the main window shows the tab pages.
    void sigProfileOpened();
    // A message for the user (where an export wrote, why an import or a
    // read-back failed).
    void sigNotice(const QString& text);

public slots:
    // The user selects a profile here (nothing is sent to the controller).
    void selectProfile(int index);
    void openProfile(int index);
    void exportProfile();
    void importProfile();

protected:
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

    // The reason an import refused a file, for the user.
    static QString problemText(const ImportProblem& problem);

private:
    // What opening profile index does before the read-back; false for an
    // index outside 0-3.
    bool makeCurrent(int index);
    // Opens index and reads it back; afterRead runs once the read is in,
    // told whether all of it arrived.
    void openThen(int index, std::function<void(bool complete)> afterRead);
    // Export once the folder is chosen: asks first when the profile has
    // unsaved edits.
    void exportTo(const QString& dir);
    // What the file holds, for the notice that says where it went.
    enum class Exported { AsHeld, Saved, WithoutEdits };
    // Reads profileNo from the controller and writes it into dir.
    void writeExport(const QString& dir, int profileNo, Exported what);
    void importFrom(const QString& file);
    // Asks for a path through hook when set (tests), else through the file
    // dialog make builds, which the window does not wait for; then hands the
    // path on (empty: cancelled).
    void choosePath(const std::function<QString(QWidget*)>& hook, QFileDialog* (*make)(QWidget*),
                    std::function<void(const QString&)> chosen);
    void translateUI();
    void fitButtons();
    // Checks index's button and styles the four.
    void markSelected(int index);
    void describeProfiles();
    PageServices services;
    int controllerActive = 0;       // 1-4, 0 unknown
    bool followsController = true;  // the selection moves with the controller's profile
};
