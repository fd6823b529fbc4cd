// What the connection guide says about a diagnosis: chosen here, apart from
// the widgets, so that every case is one row of a test table.
#pragma once

#include <QString>
#include <QStringList>

struct DeviceDiagnosis;

struct GuideText {
    QString headline;     // empty: the guide's picture says enough
    QStringList details;  // one paragraph each
    QString command;      // a shell command that fixes it, shown as typed
    QStringList notes;    // paragraphs after the command
};

// The udev command that applies an installed rule to a plugged-in controller.
extern const char* const kUdevReloadCommand;

GuideText guideText(const DeviceDiagnosis& diagnosis);
