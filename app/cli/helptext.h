// The command-line tool's help: one table of subcommands, printed by --help,
// by "COMMAND --help", and as the man page (--man, at build time).
#pragma once

#include <QString>
#include <QVector>

struct CommandHelp {
    QString name;      // "profile export"
    QString usage;     // "profile export N FILE|-"
    QString summary;   // one line
    QString details;   // paragraphs, may be empty
};

const QVector<CommandHelp>& commandHelp();
// The help of one subcommand ("map", "profile import"), or null.
const CommandHelp* findCommandHelp(const QString& name);

QString overallHelp();
QString commandHelpText(const CommandHelp& help);
// The same texts as a man page in roff.
QString manPage(const QString& version);
