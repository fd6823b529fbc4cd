// The analog pages' tests: the shared virtual-controller fixture with a
// stand-in for the main window's save signals.
#pragma once

#include <QtTest>

#include "analog/curvemath.h"
#include "keypickers/stickdirectionpicker.h"
#include "virtual_pad_fixture.h"

Q_DECLARE_METATYPE(Curve)

// Curves in failure messages: "A 33/34 B 66/67".
inline char* toString(const Curve& c)
{
    return qstrdup(qPrintable(QStringLiteral("A %1/%2 B %3/%4").arg(c.ax).arg(c.ay).arg(c.bx).arg(c.by)));
}

// Counts what the save and read-back machinery tell the main window.
class SaveWatcher : public QObject {
    Q_OBJECT
public:
    int begun = 0, ended = 0, notConfirmed = 0, reads = 0;
public slots:
    void sigReadBegin() { ++reads; }
    void sigReadEnd() {}
    void sigSaveBegin() { ++begun; }
    void sigSaveEnd() { ++ended; }
    void saveNotConfirmed() { ++notConfirmed; }
};

// The shared fixture, with the queue's saves and read-backs reporting to a
// watcher instead of a main window.
class AnalogPad : public PadFixture {
public:
    bool start(const kvpad::ControllerState& state, QString* why)
    {
        if (!PadFixture::start(state, why))
            return false;
        QObject::connect(&deviceQueue(), &DeviceQueue::busyChanged, &watcher, [this](bool busy) {
            if (busy)
                watcher.sigSaveBegin();
            else
                watcher.sigSaveEnd();
        });
        QObject::connect(&deviceQueue(), &DeviceQueue::saveNotConfirmed, &watcher, &SaveWatcher::saveNotConfirmed);
        return true;
    }

    // The stick-direction picker the main window makes, hidden in window;
    // the pages built afterwards are handed it.
    StickDirectionPicker* installStickPicker(QWidget& window)
    {
        stickPicker = new StickDirectionPicker(&window);
        stickPicker->hide();
        return stickPicker;
    }

    PageServices services() const
    {
        PageServices s = PadFixture::services();
        s.stickPicker = stickPicker;
        return s;
    }

    StickDirectionPicker* stickPicker = nullptr;

    SaveWatcher watcher;
};
