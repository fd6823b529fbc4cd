// The "按 键" tab: the controller's 19 remappable buttons as picture buttons
// around a picture of the controller. Clicking one opens the key picker; the
// key picked there becomes that button's mapping in the profile model and its
// picture. "Switch布局" swaps A with B and X with Y. Reset maps every button
// back to itself in the model; saving is the window's.
#pragma once

#include "livemodes.h"
#include "pagebase.h"
#include "pageservices.h"

#include <QList>
#include <QString>

class QLabel;
class QPushButton;
class ProfileModel;
class SwitchControl;
class KeyPicker;

class KeyPage : public PageBase {
    Q_OBJECT
public:
    explicit KeyPage(const PageServices& services, QWidget* parent = nullptr);

    // Restyles every mapping button from the model's key map (after a
    // read-back or an import).
    void applyKeyMapIcons();
    // Maps button tar to key scr and restyles it.
    void setButtonMapping(const QString& scr, const QString& tar);
    // Every button back to itself, switch off; nothing is sent.
    void resetKeyMap();

    QString currentButtonTag() const { return currentBtnTag; }
    KeyPicker* picker() const { return keyPicker; }
    SwitchControl* layoutSwitchControl() const { return layoutSwitch; }
    // The mapping button of a button name; null when none.
    QPushButton* mappingButton(const QString& bkey) const;
    const QList<QPushButton*>& mappingButtons() const { return buttons; }

signals:
    // The controller did not take the mode without live reports while the
    // page showed.
    void modeRefused();

public slots:
    void btnOnClick();
    void keyMapIni();
    void onToggled(bool bChecked);
    void replaceButton(QString scr);
    void changgeBtnMsg(QString tarBtnTag, QString scrBtnTag);
    // The style sheet that shows key scrBtnTag on a mapping button.
    QString changeButtonPicture(QString scrBtnTag);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Each mapping button's name for screen readers: the button and what it sends.
    void nameMappingButtons();
    PageServices services;
    LiveLease live;   // while the page shows
    ProfileModel& model;
    void buildUi();
    void translateUI() override;

    QString currentBtnTag;
    QList<QPushButton*> buttons;
    KeyPicker* keyPicker;
    SwitchControl* layoutSwitch;
    QLabel* layoutLabel;
};
