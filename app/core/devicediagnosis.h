// Why no controller is open, as the library found it (KpDiagnose), with the
// device nodes' owners as names. The connection guide and
// "karvonitectl doctor" show it.
#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVector>

#include <karvonitepad_types.h>

class DeviceQueue;

struct DiagnosisNode {
    QString path;
    quint16 vendorId = 0, productId = 0;
    int state = KP_IFACE_FAILED;  // KP_IFACE_*
    int error = 0;                // errno of the open that failed
    bool examined = false;        // owner, group and mode are known
    QString owner, group;         // names, or numbers when the system has none
    uint mode = 0;                // permission bits
};

struct DeviceDiagnosis {
    int verdict = -1;  // KP_DIAG_*, -1 before the library was initialised
    int error = 0;     // KP_DIAG_NOT_OPENABLE: errno of failedNode()
    bool udevRunning = false;
    QString bus;          // the virtual bus in use, empty for the system's devices
    QString rulePath;     // the udev rule udev reads, empty when not installed
    QString ruleVersion;
    QString libraryVersion;
    int nodeCount = 0;    // may exceed nodes.size()
    QVector<DiagnosisNode> nodes;
    int notExamined = 0;  // virtual bus: socket files the diagnosis had no time for
    int busError = 0;     // virtual bus: errno of reading its folder, 0 when it reads

    // The node whose failure the verdict names, or null.
    const DiagnosisNode* failedNode() const;
};

Q_DECLARE_METATYPE(DeviceDiagnosis)

// Copies the library's record, looking up the owner and group names.
DeviceDiagnosis diagnosisFrom(const KpDiagnosis& record);
// Asks the library. It opens the nodes it does not hold: never on the GUI
// thread (DiagnosisWatch runs it on the device queue).
DeviceDiagnosis diagnoseDevice();
// "0660 (rw-rw----)".
QString modeText(uint mode);

// Diagnoses on the device queue while started: at once, then every few
// seconds, never more than one request at a time. A diagnosis that finds the
// controller openable makes the library search again, so a fixed permission
// is picked up without re-plugging.
class DiagnosisWatch : public QObject {
    Q_OBJECT
public:
    explicit DiagnosisWatch(DeviceQueue& queue, QObject* parent = nullptr);
    void start();
    void stop();
    bool running() const { return timer.isActive(); }

    static constexpr int kIntervalMs = 2000;

signals:
    void diagnosed(const DeviceDiagnosis& diagnosis);

private:
    void check();

    DeviceQueue& queue;
    QTimer timer;
    bool pending = false;  // a request is queued or running
};
