// The general key picker of the key mapping page: a popup with four tabs
// (controller, keyboard, mouse, media). Clicking a key marks it, reports its
// name through changeBtn and hides the popup. Every key button carries its
// key name in the property "bkey" and shows generated pictures.
#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;
class QTabWidget;

// Controller buttons and stick directions (no home, M1, M2, L or R).
class ControllerKeysTab : public QWidget {
    Q_OBJECT
public:
    explicit ControllerKeysTab(QWidget* parent = nullptr);
    // The decoration it paints (relative resource paths).
    static QStringList paintedPictures();

protected:
    void paintEvent(QPaintEvent* e) override;
};

// A PC keyboard with its numeric pad, one button per keyboard key of the key
// table. Shown again, it clears its check marks.
class KeyboardKeysTab : public QWidget {
    Q_OBJECT
public:
    explicit KeyboardKeysTab(QWidget* parent = nullptr);
    static QStringList paintedPictures();
    // Where the keys sit: the key container inside the panel.
    QWidget* keyArea() const { return keyboardSet; }

signals:
    // Declared for the panel's owner; the keys report to the popup instead.
    void changeBtn(QString scrBtnTxt);

protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    // The keys' pictures, in the shown language's words.
    void showPictures();

    QWidget* keyboardSet;
};

// Seven mouse buttons around a mouse picture. Shown again, it clears its
// check marks.
class MouseKeysTab : public QWidget {
    Q_OBJECT
public:
    explicit MouseKeysTab(QWidget* parent = nullptr);
    static QStringList paintedPictures();

protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void translateUI();
    QList<QLabel*> labels;
};

// Nine media keys in a 3 x 3 grid.
class MediaKeysTab : public QWidget {
    Q_OBJECT
public:
    explicit MediaKeysTab(QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* e) override;

private:
    void translateUI();
    QList<QLabel*> labels;
};

class KeyPicker : public QWidget {
    Q_OBJECT
public:
    explicit KeyPicker(QWidget* parent = nullptr);
    static QStringList paintedPictures();

    QTabWidget* tabs() const { return keySetTab; }
    QPushButton* exitButton() const { return exitBtn; }
    // The key button of a name, on whichever panel; null when none.
    QPushButton* keyButton(const QString& bkey) const;
    // Every key button of the four panels.
    QList<QPushButton*> keyButtons() const;
    // The tab whose panel holds w; -1 when none.
    int tabOf(const QWidget* w) const;

signals:
    void changeBtn(QString scrBtnTxt);

public slots:
    void btnOnClick();
    void extClicked();

protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void translateUI();

    QTabWidget* keySetTab;
    QPushButton* exitBtn;
    ControllerKeysTab* handPanel;
    KeyboardKeysTab* keyboardPanel;
    MouseKeysTab* mousePanel;
    MediaKeysTab* mediaPanel;
};
