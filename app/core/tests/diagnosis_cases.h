// A controller's hidraw node and the diagnosis around it, as the library
// would report them: the fixtures of the guide, doctor and screenshot tests.
#pragma once

#include "devicediagnosis.h"

#include <QString>
#include <QVector>

#include <utility>

inline DiagnosisNode controllerNode(int state, int error, const QString& group = QStringLiteral("root"),
                                    uint mode = 0600, bool examined = true)
{
    DiagnosisNode n;
    n.path = QStringLiteral("/dev/hidraw5");
    n.vendorId = 0x2345;
    n.productId = 0xE02D;
    n.state = state;
    n.error = error;
    n.examined = examined;
    if (examined) {
        n.owner = QStringLiteral("root");
        n.group = group;
        n.mode = mode;
    }
    return n;
}

inline DeviceDiagnosis diagnosisOf(int verdict, int error = 0, QVector<DiagnosisNode> nodes = {})
{
    DeviceDiagnosis d;
    d.verdict = verdict;
    d.error = error;
    d.udevRunning = true;
    d.libraryVersion = QStringLiteral("1.0.0");
    d.nodeCount = int(nodes.size());
    d.nodes = std::move(nodes);
    return d;
}
