// "karvonitectl doctor": why a controller is or is not found, as text lines.
#pragma once

#include <QStringList>

struct DeviceDiagnosis;

// The report's lines, without line ends.
QStringList doctorLines(const DeviceDiagnosis& diagnosis);
// Whether the diagnosis found a controller that can be opened.
bool controllerUsable(const DeviceDiagnosis& diagnosis);
