// Pictures of the picker buttons: each button shows a generated picture per
// state (normal, hover, checked or pressed), from a style sheet built at run
// time out of a picture folder and a base name.
#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <initializer_list>

class QAbstractButton;
class QPainter;
class QPixmap;
class QRect;
class QWidget;

// A picture of the resource folder for painting on widget: the @2x file on a
// screen that draws two pixels per point (as the style sheets do).
QPixmap loadPicture(const QString& relative, const QWidget* widget);
// Paints it with its top-left at (x, y) or stretched over target.
void paintPicture(QPainter& p, const QWidget* widget, const QString& relative, int x, int y);
void paintPicture(QPainter& p, const QWidget* widget, const QString& relative, const QRect& target);

// images/<folder>/<base>-<state>.png in the resource folder (the shown
// language's copy where it has one); state is "def", "sel" or "pres".
QString pickerPicturePath(const QString& folder, const QString& base, const QString& state);

// A push button drawn by its three pictures. textColours: the button has a
// text of its own, drawn over a picture without a legend.
QString pickerButtonStyle(const QString& folder, const QString& base, bool textColours = false);

// A widget inside a button (an icon) that shows the button's state: its
// "state" property follows the button and a style sheet with one rule per
// state picks the picture.
QString pickerIconStyle(const QString& objectName, const QString& folder, const QString& base);
// The same for a label's text colour.
QString pickerLabelStyle(const QString& objectName);

// Keeps the "state" property ("def", "sel", "pres") of followers in step with
// button: hover, press and check. Owned by the button. The followers let
// the mouse through to the button.
class ButtonStateFollower : public QObject {
    Q_OBJECT
public:
    static void install(QAbstractButton* button, std::initializer_list<QWidget*> followers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ButtonStateFollower(QAbstractButton* button, std::initializer_list<QWidget*> followers);
    void update();

    QAbstractButton* button;
    QList<QWidget*> followers;
};
