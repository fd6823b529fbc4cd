// The key mapping page and the two key pickers, through their widgets: what
// a click, a pick, the layout switch, reset and a read-back do to the key map,
// to the pictures and to the pickers' marks.
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

#include "keys/keypage.h"
#include "keypickers/keypictures.h"
#include "keypickers/keypicker.h"
#include "keypickers/stickdirectionpicker.h"
#include "keytable.h"
#include "devicequeue.h"
#include "profilemodel.h"
#include "switchcontrol.h"
#include "threads.h"

namespace {

// The model the pages under test edit.
ProfileModel& model()
{
    // One model for every test; init resets it to identity before each one.
    static ProfileModel m;
    return m;
}

// No device, so the page takes no live lease and connects no refusal signal.
PageServices services(DeviceQueue* queue = nullptr)
{
    PageServices s;
    s.queue = queue;
    s.model = &model();
    return s;
}

int mapped(const char* button)
{
    return model().mappedKey(QLatin1String(button));
}

int code(const char* name)
{
    return int(keyCodeTable.value(QLatin1String(name)));
}

// The key shown on a mapping button: the normal picture's file name.
QString shownPicture(const QPushButton* b)
{
    // The text between "keyPad_slices/" and the next ".png". For example,
    // "…keyPad_slices/kw-sel.png…" gives "kw-sel"; it is empty when the sheet has no picture.
    const QString sheet = b->styleSheet();
    const int at = sheet.indexOf(QLatin1String("keyPad_slices/"));
    if (at < 0)
        return QString();
    const int start = at + int(strlen("keyPad_slices/"));
    return sheet.mid(start, sheet.indexOf(QLatin1String(".png"), start) - start);
}

} // namespace

class KeyPageTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // The tables are rebuilt so that a test that changed them cannot leak into the next one.
        buildKeyTables();
        buildKeyPictureTables();
        ProfileRead nothing;   // every button maps to itself
        nothing.withKeyMap = true;
        nothing.complete = true;
        QVERIFY(model().applyRead(nothing));
    }

    void mappingButtons()
    {
        KeyPage page{services()};
        QCOMPARE(page.objectName(), QString("keyPadUI"));
        // 7 + 7 + 3 + 2 buttons from the page's table.
        QCOMPARE(page.mappingButtons().size(), 19);
        QSet<QString> tags;
        for (QPushButton* b : page.mappingButtons()) {
            QCOMPARE(b->size(), QSize(34, 34));
            QCOMPARE(b->parentWidget(), &page);
            // One marked at a time, kept by the page: a radio group would let
            // the arrow keys open the picker for every button they pass.
            QVERIFY(b->isCheckable() && !b->autoExclusive());
            QVERIFY(model().keyMapTable().contains(b->property("bkey").toString()));
            tags.insert(b->property("bkey").toString());
            // Each button starts on its own key's normal picture, index 0 of its icon entry.
            QCOMPARE(shownPicture(b), keyIconTable.value(b->property("bkey").toString()).value(0));
        }
        QCOMPARE(tags.size(), 19);
        QVERIFY(page.mappingButton("R")->isChecked());
        page.mappingButton("A")->click();
        page.mappingButton("A")->click();   // a second click keeps the mark
        for (QPushButton* b : page.mappingButtons())
            QCOMPARE(b->isChecked(), b == page.mappingButton("A"));
        page.picker()->hide();
        // The column formulas of buildUi: the left column's right edge is 522 px left of centre.
        QCOMPARE(page.mappingButton("LT")->x(), page.width() / 2 - 522 - 34);
        QCOMPARE(page.mappingButton("RT")->x(), page.width() / 2 + 522);
        QVERIFY(page.picker()->isHidden());
    }

    // Pick a key for a button through the picker: the map, the ini store and
    // the button's pictures change; the picker closes.
    void pickAKey_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("tab");
        // The tab column gives the key's picker tab: 0 controller, 1 keyboard, 2 mouse, 3 media.
        QTest::newRow("M1 to keyboard A") << "M1" << "KA" << 1;
        QTest::newRow("LB to volume up") << "LB" << "addVoice" << 3;
        QTest::newRow("A to the right mouse button") << "A" << "mouseRgt" << 2;
        QTest::newRow("RT to the left stick up") << "RT" << "LSUP" << 0;
        QTest::newRow("Y to the numeric enter") << "Y" << "NumEnter" << 1;
    }

    void pickAKey()
    {
        QFETCH(QString, button);
        QFETCH(QString, key);
        QFETCH(int, tab);
        KeyPage page{services()};
        page.show();
        QPushButton* b = page.mappingButton(button);
        QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY(page.picker()->isVisible());
        QCOMPARE(page.currentButtonTag(), button);
        QVERIFY(b->isChecked());

        // Opens the key's tab first so its button is visible and can take the click.
        page.picker()->tabs()->setCurrentIndex(tab);
        QSignalSpy picked(page.picker(), &KeyPicker::changeBtn);
        QPushButton* k = page.picker()->keyButton(key);
        QVERIFY(k);
        QVERIFY(k->isVisible());
        QTest::mouseClick(k, Qt::LeftButton);
        QCOMPARE(picked.count(), 1);
        QCOMPARE(picked.at(0).at(0).toString(), key);
        QVERIFY(page.picker()->isHidden());
        // The model now holds the picked key's code under the button's name.
        QCOMPARE(quint32(mapped(qPrintable(button))), keyCodeTable.value(key));
        QCOMPARE(shownPicture(b), keyIconTable.value(key).value(0));
        // The pressed picture, index 2, is in the same sheet.
        QVERIFY(b->styleSheet().contains(keyIconTable.value(key).value(2)));
        // Only the picked key is marked in the picker.
        for (QPushButton* other : page.picker()->keyButtons())
            QCOMPARE(other->isChecked(), other == k);
    }

    void mouseKeyOpensTheMouseTab_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("tab");
        QTest::newRow("mouse") << "mouseBck" << 2;
        QTest::newRow("media") << "pageDown" << 3;
        QTest::newRow("keyboard") << "F5" << 1;
        QTest::newRow("controller") << "RSDWN" << 0;
        QTest::newRow("itself") << "" << 0;
    }

    void mouseKeyOpensTheMouseTab()
    {
        QFETCH(QString, key);
        QFETCH(int, tab);
        KeyPage page{services()};
        page.show();
        // 3 - tab is never equal to tab, so the picker always starts on some other tab and the
        // click has to move it.
        page.picker()->tabs()->setCurrentIndex(3 - tab);   // elsewhere before
        if (!key.isEmpty())
            page.setButtonMapping(key, "X");
        // The click alone must open the tab of X's current mapping. In the "itself" row X keeps
        // its own key and the controller tab opens.
        QTest::mouseClick(page.mappingButton("X"), Qt::LeftButton);
        QCOMPARE(page.picker()->tabs()->currentIndex(), tab);
    }

    // The panel already on show keeps the mark of the current mapping.
    void currentMappingIsMarked()
    {
        KeyPage page{services()};
        page.show();
        page.setButtonMapping("KA", "B");
        page.picker()->tabs()->setCurrentIndex(1);
        QTest::mouseClick(page.mappingButton("B"), Qt::LeftButton);
        QVERIFY(page.picker()->keyButton("KA")->isChecked());
        // Closing from outside is not a pick, so the mapping stays as it was.
        page.picker()->extClicked();
        QVERIFY(page.picker()->isHidden());
        QCOMPARE(mapped("B"), code("KA"));   // leaving the picker changes nothing
    }

    void keyboardAndMouseTabsClearTheirMarksWhenShown()
    {
        KeyPicker picker;
        picker.show();
        picker.tabs()->setCurrentIndex(0);
        picker.keyButton("KQ")->setChecked(true);
        picker.keyButton("mouseMid")->setChecked(true);
        picker.keyButton("muteVoice")->setChecked(true);
        // Switching to the keyboard tab clears KQ; switching to the mouse tab clears mouseMid.
        picker.tabs()->setCurrentIndex(1);
        QVERIFY(!picker.keyButton("KQ")->isChecked());
        picker.tabs()->setCurrentIndex(2);
        QVERIFY(!picker.keyButton("mouseMid")->isChecked());
        picker.tabs()->setCurrentIndex(3);
        QVERIFY(picker.keyButton("muteVoice")->isChecked());   // the media tab keeps its marks
    }

    // The icon and the text inside a mouse or media key show the key's state.
    void iconsFollowTheirKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("label");
        QTest::newRow("mouse") << "mouseMid" << "mouseMidWid" << "mouseMidLabel";
        QTest::newRow("media") << "moreTask" << "vecMediaWid6" << "mediaLabel6";
    }

    void iconsFollowTheirKey()
    {
        QFETCH(QString, key);
        QFETCH(QString, icon);
        QFETCH(QString, label);
        KeyPicker picker;
        picker.show();
        QPushButton* b = picker.keyButton(key);
        QWidget* parts[] = {b->findChild<QWidget*>(icon), b->findChild<QLabel*>(label)};
        for (QWidget* w : parts) {
            QVERIFY(w);
            QVERIFY(w->testAttribute(Qt::WA_TransparentForMouseEvents));
            // Both the icon and the label mirror the button's checked state through the "state"
            // property, "def" or "pres".
            QCOMPARE(w->property("state").toString(), QString("def"));
        }
        b->setChecked(true);
        for (QWidget* w : parts)
            QCOMPARE(w->property("state").toString(), QString("pres"));
        b->setChecked(false);
        for (QWidget* w : parts)
            QCOMPARE(w->property("state").toString(), QString("def"));
    }

    void layoutSwitch_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<QVector<int>>("abxy");
        // With the switch on, A and B trade codes, and X and Y likewise. Off restores each
        // button's own code.
        QTest::newRow("on") << true << QVector<int>{161, 160, 163, 162};
        QTest::newRow("off") << false << QVector<int>{160, 161, 162, 163};
    }

    void layoutSwitch()
    {
        QFETCH(bool, on);
        QFETCH(QVector<int>, abxy);
        KeyPage page{services()};
        page.show();
        SwitchControl* s = page.layoutSwitchControl();
        if (!on) {
            // The off row turns the switch on first, so its second click tests turning it off.
            QTest::mouseClick(s, Qt::LeftButton);   // on first
            QVERIFY(s->isToggled());
        }
        QTest::mouseClick(s, Qt::LeftButton);
        QCOMPARE(s->isToggled(), on);
        QCOMPARE((QVector<int>{mapped("A"), mapped("B"), mapped("X"), mapped("Y")}), abxy);
        QCOMPARE(shownPicture(page.mappingButton("A")), keyIconTable.value(on ? "B" : "A").value(0));
        // Buttons outside A, B, X and Y keep their own codes.
        QCOMPARE(mapped("LB"), code("LB"));
    }

    // Showing the page sets the switch from the map and changes no mapping.
    void switchFollowsTheMapOnShow_data()
    {
        QTest::addColumn<QStringList>("abxy");
        QTest::addColumn<bool>("on");
        QTest::newRow("swapped") << QStringList{"B", "A", "Y", "X"} << true;
        QTest::newRow("own") << QStringList{"A", "B", "X", "Y"} << false;
        QTest::newRow("only A and B") << QStringList{"B", "A", "X", "Y"} << false;
        QTest::newRow("one elsewhere") << QStringList{"B", "A", "Y", "KA"} << false;
    }

    void switchFollowsTheMapOnShow()
    {
        QFETCH(QStringList, abxy);
        QFETCH(bool, on);
        KeyPage page{services()};
        // The switch starts opposite to the expected state, so a show that did not sync it would
        // fail.
        page.layoutSwitchControl()->setToggled(!on);
        const char* buttons[] = {"A", "B", "X", "Y"};
        for (int i = 0; i < 4; ++i)
            model().setMappedKey(buttons[i], code(qPrintable(abxy[i])));
        const auto before = model().keyMapTable();
        page.show();
        QCOMPARE(page.layoutSwitchControl()->isToggled(), on);
        // The map is unchanged because showEvent sets the switch without a toggled signal.
        QCOMPARE(model().keyMapTable(), before);
    }

    void resetMapsEveryButtonToItself()
    {
        KeyPage page{services()};
        page.show();
        // Switch on plus two remaps, then reset must undo all three.
        QTest::mouseClick(page.layoutSwitchControl(), Qt::LeftButton);
        page.setButtonMapping("KZ", "M2");
        page.setButtonMapping("mouseLft", "HM");
        QTest::mouseClick(page.resetBtn, Qt::LeftButton);
        for (auto it = model().keyMapTable().cbegin(); it != model().keyMapTable().cend(); ++it) {
            // Every entry's mapped code (index 1) equals its own code (index 0) again.
            QCOMPARE(it.value().value(1), it.value().value(0));
            QCOMPARE(shownPicture(page.mappingButton(it.key())), keyIconTable.value(it.key()).value(0));
        }
        QVERIFY(!page.layoutSwitchControl()->isToggled());
    }

    // A read-back restyles the buttons; the buttons' own pictures stay.
    void readBackRestylesTheButtons()
    {
        KeyPage page{services()};
        model().setMappedKey("LT", code("KW"));
        model().setMappedKey("RB", 0xE2000000);   // mute
        // Restyles from the codes set straight in the model.
        page.applyKeyMapIcons();
        QCOMPARE(shownPicture(page.mappingButton("LT")), QString("kw-sel"));
        QCOMPARE(shownPicture(page.mappingButton("RB")), QString("mutevoice-sel"));
        QCOMPARE(shownPicture(page.mappingButton("A")), keyIconTable.value("A").value(0));
        // Restyling does not write into the picture table.
        QCOMPARE(keyPictureTable().value("LT"), keyIconTable.value("LT"));
    }

    // The pictures follow the model; the save button asks the window to
    // save and the page itself writes nothing.
    void saveButtonAsksTheWindow()
    {
        KeyPage page{services()};
        model().setMappedKey("LT", code("KW"));
        // A model change of the Keys section restyles at once through the constructor's
        // connection, with no explicit call.
        QCOMPARE(shownPicture(page.mappingButton("LT")), QString("kw-sel"));
        QSignalSpy asked(&page, &PageBase::saveRequested);
        // The page's save button only emits saveRequested; the edited flag stays set.
        QTest::mouseClick(page.saveBtn, Qt::LeftButton);
        QCOMPARE(asked.size(), 1);
        QVERIFY(model().edited(ProfileModel::Section::Keys));
        QCOMPARE(shownPicture(page.mappingButton("LT")), QString("kw-sel"));
        QCOMPARE(keyPictureTable().value("LT"), keyIconTable.value("LT"));
    }

    // The picker moves by the strip beside its tabs, inside its page.
    void pickerDrags()
    {
        KeyPage page{services()};
        page.show();
        QTest::mouseClick(page.mappingButton("A"), Qt::LeftButton);
        KeyPicker* picker = page.picker();
        const QPoint start = picker->pos();
        // A point 120 px in from the right and 20 px down, on the strip beside the tabs.
        const QPoint strip(picker->width() - 120, 20);   // right of the tabs
        QTest::mousePress(picker, Qt::LeftButton, Qt::NoModifier, strip);
        QMouseEvent move(QEvent::MouseMove, strip + QPoint(-40, 25), picker->mapToGlobal(strip + QPoint(-40, 25)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(picker, &move);
        QTest::mouseRelease(picker, Qt::LeftButton, Qt::NoModifier, strip + QPoint(-40, 25));
        // The picker moves by the drag's offset of (-40, 25).
        QCOMPARE(picker->pos(), start + QPoint(-40, 25));
        // A press on the keys does not move it.
        const QPoint moved = picker->pos();
        // A press at (400, 300) lands on the keys area, not the strip.
        QTest::mousePress(picker, Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
        QMouseEvent again(QEvent::MouseMove, QPoint(450, 340), picker->mapToGlobal(QPoint(450, 340)), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(picker, &again);
        QTest::mouseRelease(picker, Qt::LeftButton, Qt::NoModifier, QPoint(450, 340));
        QCOMPARE(picker->pos(), moved);
    }

    void unknownKeyClearsThePicture()
    {
        KeyPage page{services()};
        page.setButtonMapping("NoSuchKey", "UP");
        // An unknown key stores code 0 and leaves the button without a sheet.
        QCOMPARE(mapped("UP"), 0);
        QVERIFY(page.mappingButton("UP")->styleSheet().isEmpty());
        QCOMPARE(page.changeButtonPicture("NoSuchKey"), QString());
    }

    void languageChangeRetranslates()
    {
        KeyPage page{services()};
        QCOMPARE(page.findChild<QLabel*>("layoutLabel")->text(), QString("Switch布局"));
        // Tab 2 is the mouse tab.
        QCOMPARE(page.picker()->tabs()->tabText(2), QString("鼠标"));
    }

    // ---- the stick-direction picker ----

    void stickPickerRemembersOneKeyPerPage()
    {
        QWidget window;
        window.resize(1400, 800);
        auto* other = new QPushButton(&window);
        StickDirectionPicker picker(&window);
        // The picker sits in the window's bottom-right corner: 1400-522 = 878 across and 800-284 =
        // 516 down.
        QCOMPARE(picker.geometry(), QRect(1400 - 522, 800 - 284, 522, 284));
        QVERIFY(picker.isHidden());
        window.show();

        QSignalSpy stick(&picker, &StickDirectionPicker::onStickKeyChosen);
        QSignalSpy motion(&picker, &StickDirectionPicker::onMotionKeyChosen);
        picker.target = 0;
        picker.show();
        // While the picker shows, the rest of the window is disabled.
        QVERIFY(!other->isEnabled());   // the rest of the window waits
        // The last key button is the no-key button, marked when no key is stored.
        QVERIFY(picker.keyButtons().back()->isChecked());   // nothing chosen yet: the no-key button
        QTest::mouseClick(picker.findChild<QPushButton*>("rockerRBtn"), Qt::LeftButton);
        QTest::mouseClick(picker.selectButton(), Qt::LeftButton);
        // Select stores the code of the chosen button and reports its name through the stick
        // signal for target 0.
        QCOMPARE(picker.currentTargetKey(), 169);
        QCOMPARE(stick.count(), 1);
        QCOMPARE(stick.at(0).at(0).toString(), QString("R"));
        QCOMPARE(motion.count(), 0);
        QVERIFY(picker.isHidden());
        QVERIFY(other->isEnabled());

        picker.target = 1;
        picker.show();
        // Target 1 keeps its own choice, so R, chosen for target 0, is not marked here.
        QVERIFY(picker.keyButtons().back()->isChecked());   // the motion page chose nothing yet
        QTest::mouseClick(picker.findChild<QPushButton*>("rockerLbBtn"), Qt::LeftButton);
        QTest::mouseClick(picker.selectButton(), Qt::LeftButton);
        QCOMPARE(motion.count(), 1);
        QCOMPARE(motion.at(0).at(0).toString(), QString("LB"));
        QCOMPARE(picker.currentTargetKey(), 164);

        picker.target = 0;
        picker.show();
        // Back on target 0, the earlier choice R is marked again.
        QVERIFY(picker.findChild<QPushButton*>("rockerRBtn")->isChecked());
    }

    void stickPickerNoKeyAndCancel()
    {
        StickDirectionPicker picker;
        QSignalSpy stick(&picker, &StickDirectionPicker::onStickKeyChosen);
        picker.setCurrentTargetKey(163);   // Y
        picker.show();
        QVERIFY(picker.findChild<QPushButton*>("rockerYBtn")->isChecked());

        QTest::mouseClick(picker.keyButtons().back(), Qt::LeftButton);
        QTest::mouseClick(picker.selectButton(), Qt::LeftButton);
        QVERIFY(picker.isVisible());   // the no-key button selects nothing
        QCOMPARE(stick.count(), 0);
        // Selecting the no-key button keeps the stored key and emits nothing.
        QCOMPARE(picker.currentTargetKey(), 163);

        QTest::mouseClick(picker.findChild<QPushButton*>("rockerABtn"), Qt::LeftButton);
        QTest::mouseClick(picker.cancelButton(), Qt::LeftButton);
        QVERIFY(picker.isHidden());
        // Cancel drops the unselected click on A and shows the stored key again.
        QVERIFY(picker.findChild<QPushButton*>("rockerYBtn")->isChecked());   // back to the stored key
        QCOMPARE(stick.count(), 0);

        // A stored code that is no button's own code shows the no-key button.
        picker.setCurrentTargetKey(0x400);
        picker.show();
        QVERIFY(picker.keyButtons().back()->isChecked());
        // The close button hides the picker, like cancel.
        QTest::mouseClick(picker.closeButton(), Qt::LeftButton);
        QVERIFY(picker.isHidden());
    }
};

// Creates the application object the widgets need and runs every private slot as a test.
QTEST_MAIN(KeyPageTest)
#include "tst_keypage.moc"
