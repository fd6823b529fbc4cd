// Before the user leaves the open profile (the back button, another profile,
// closing the window) with edits the controller has not got yet: save them,
// discard them or stay. The question waits in a window-modal dialog; the
// window's event loop runs on, and the device work of a save goes through
// the queue like any other save.
#pragma once

#include "profilemodel.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class DeviceQueue;
class QLabel;
class QPushButton;
class PageBase;

class UnsavedDialog : public QDialog {
    Q_OBJECT
public:
    enum Choice { Save = 1, Discard = 2, Cancel = 0 };

    explicit UnsavedDialog(QWidget* parent);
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
};

class UnsavedPrompt : public QObject {
    Q_OBJECT
public:
    // The page that shows and saves a section; its tab's title.
    using PageOf = std::function<PageBase*(ProfileModel::Section)>;
    using TitleOf = std::function<QString(ProfileModel::Section)>;

    UnsavedPrompt(ProfileModel& model, DeviceQueue& queue, PageOf pageOf, TitleOf titleOf, QWidget* window);

    // Runs proceed at once when nothing is unsaved. Otherwise asks: save runs
    // it once every page's save was confirmed (a save that was not stays, and
    // the user has been told), discard forgets the edits and runs it, cancel
    // drops it. A question already open takes the newest proceed.
    void leave(std::function<void()> proceed);

    // The dialog shown now, or null.
    UnsavedDialog* dialog() const { return shown; }

signals:
    void asked();

private:
    void answer(int choice);
    void saveAll();
    void afterSaves();

    ProfileModel& model;
    DeviceQueue& queue;
    PageOf pageOf;
    TitleOf titleOf;
    QWidget* window;
    QPointer<UnsavedDialog> shown;
    std::function<void()> pending;   // what the user asked to do
    QMetaObject::Connection waiting;   // for the saves to be handed back
};
