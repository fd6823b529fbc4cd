#pragma once
#include <QPoint>
#include <QWidget>

class QLabel;
class QPushButton;

// Draggable popup with the picture of the controller's key combinations.
class KeyCombinationHelp : public QWidget {
    Q_OBJECT
public:
    explicit KeyCombinationHelp(QWidget* parent = nullptr);

    // 0: Chinese picture, anything else: the English one.
    void setLanguageImage(int language);
    QString imagePath() const { return currentImage; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;

private:

    QWidget* titleWid;
    QLabel* titleLab;
    QPushButton* clsBtn;
    QWidget* contentWid;
    QString currentImage;
};
