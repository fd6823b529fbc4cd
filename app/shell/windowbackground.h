// A picture the user chose as the window's background: painted on the
// window's central widget, scaled to cover it and centred, with the layers
// above it made see-through. Without a picture the window keeps its look.
#pragma once

#include <QObject>
#include <QPixmap>
#include <QString>

class QWidget;

class WindowBackground : public QObject {
    Q_OBJECT
public:
    // target: the central widget; the picture is painted on it, under the
    // layers, and its style sheet makes them see-through.
    explicit WindowBackground(QWidget* target);

    // An empty path restores the default look; so does a file that is not a
    // picture (false then).
    bool setPicture(const QString& path);
    QString picture() const { return path; }

    // The picture's part that covers size (its aspect kept, centred).
    static QRect coverSource(const QSize& picture, const QSize& size);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* target;
    QString path;
    QPixmap pixmap;
};
