#pragma once
#include <QWidget>

class QFrame;
class QPushButton;

// Base of every tab page: the back button and the save/reset bar. The save
// button asks the window to save every edit of the profile (saveRequested);
// the page itself only edits the profile model.
class PageBase : public QWidget {
    Q_OBJECT
public:
    explicit PageBase(QWidget* parent = nullptr);

    QPushButton* returnBtn;
    QPushButton* saveBtn;
    QPushButton* resetBtn;
    QFrame* tableLine;

    // Marks the save button while the page's section has edits the
    // controller has not got.
    void setUnsaved(bool unsaved);

protected slots:
    virtual void SlotResetBtnClicked();

signals:
    // The back button: the window decides (edits not yet saved are asked about).
    void backRequested();
    // The save button: the window writes the profile's edits into the controller.
    void saveRequested();

public slots:
    virtual void returnClicked();

protected:
    // The page's own texts, again on every language change (the base's
    // changeEvent calls it after its own texts); pages override only this.
    virtual void translateUI() {}
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void translateBar();
    void describeSaveButton();
    void fitBarButtons();
};
