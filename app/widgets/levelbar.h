#pragma once
#include <QPixmap>
#include <QProgressBar>

// Vertical level bar drawn over a picture; the fill grows upwards.
class LevelBar : public QProgressBar {
    Q_OBJECT
public:
    explicit LevelBar(QWidget* parent = nullptr);
    // Height of the filled part for the current value.
    int fillHeight() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QPixmap background;
};
