// "karvonitectl doctor": why a controller is or is not found, as text lines.
#pragma once

#include <QString>
#include <QStringList>

struct DeviceDiagnosis;

// The report's lines, without line ends. shippedRule: a copy of the udev
// rule this installation brings (empty when none was found), for the
// command that installs it where udev reads it.
QStringList doctorLines(const DeviceDiagnosis& diagnosis, const QString& shippedRule = QString());
// Whether the diagnosis found a controller that can be opened.
bool controllerUsable(const DeviceDiagnosis& diagnosis);
// The udev rule beside this installation (<prefix>/lib/udev/rules.d) or in
// the source tree of this build; empty when there is none.
QString shippedUdevRule();
