// Before the user leaves the open profile (the back button, another profile,
// closing the window) with edits the controller has not got yet: save them,
// discard them or stay. The question waits in a window-modal dialog; the
// window's event loop runs on, and the save is the profile saver's, as the
// save button's is. The same dialog asks which profile an export writes.
#pragma once

#include "profilemodel.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class ProfileSaver;
class QLabel;
class QPushButton;

class UnsavedDialog : public QDialog {
    Q_OBJECT
public:
    enum Choice { Save = 1, Discard = 2, Cancel = 0 };
    // Leave: save, leave without saving, stay. Export: save and export,
    // export what the controller holds, cancel.
    enum class Purpose { Leave, Export };

    explicit UnsavedDialog(QWidget* parent, Purpose purpose = Purpose::Leave);
    // The sections with edits, named as their tabs are.
    void setSections(const QStringList& tabs);

    QLabel* labTitle;
    QLabel* labMsg;
    QPushButton* btnClose;
    QPushButton* btnSave;
    QPushButton* btnDiscard;
    QPushButton* btnCancel;

protected:
    void changeEvent(QEvent* e) override;

private:
    void translateUI();
    void fitButtons();
    QStringList tabs;
    Purpose purpose;
};

class UnsavedPrompt : public QObject {
    Q_OBJECT
public:
    // The title of the tab that shows a section.
    using TitleOf = std::function<QString(ProfileModel::Section)>;

    UnsavedPrompt(ProfileModel& model, ProfileSaver& saver, TitleOf titleOf, QWidget* window);

    // Runs proceed at once when nothing is unsaved. Otherwise asks: save runs
    // it once the controller confirmed every edit (a save that was not keeps
    // the user with the edits, and the user has been told), discard puts the
    // controller's values back and runs it, cancel drops it. A question
    // already open takes the newest proceed.
    void leave(std::function<void()> proceed);
    // The names of the tabs with edits.
    QStringList editedTabs() const;

    // The dialog shown now, or null.
    UnsavedDialog* dialog() const { return shown; }

signals:
    void asked();

private:
    void answer(int choice);

    ProfileModel& model;
    ProfileSaver& saver;
    TitleOf titleOf;
    QWidget* window;
    QPointer<UnsavedDialog> shown;
    std::function<void()> pending;   // what the user asked to do
};
