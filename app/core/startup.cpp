#include "startup.h"

#include "log.h"
#include "paths.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextCodec>

void addStartOptions(QCommandLineParser& parser)
{
    parser.setApplicationDescription(QStringLiteral("Configuration program of the KARVONITE T8 Air controller"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(QCommandLineOption(QStringLiteral("virtual"),
                                        QStringLiteral("Use a virtual controller run inside the program.")));
    parser.addOption(QCommandLineOption(QStringLiteral("virtual-state"),
                                        QStringLiteral("Memory file of the virtual controller (implies --virtual)."),
                                        QStringLiteral("FILE")));
    parser.addOption(QCommandLineOption(QStringLiteral("minimized"), QStringLiteral("Start minimised.")));
}

bool parseStartOptions(QCommandLineParser& parser, const QStringList& arguments, StartOptions& options,
                       QString* error)
{
    if (!parser.parse(arguments)) {
        if (error)
            *error = parser.errorText();
        return false;
    }
    if (!parser.positionalArguments().isEmpty()) {
        if (error)
            *error = QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first());
        return false;
    }
    options.virtualState = parser.value(QStringLiteral("virtual-state"));
    options.virtualPad = parser.isSet(QStringLiteral("virtual")) || parser.isSet(QStringLiteral("virtual-state"));
    options.minimized = parser.isSet(QStringLiteral("minimized"));
    return true;
}

void setupProcess()
{
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    QDir::setCurrent(paths::resourceDir());
    qInstallMessageHandler(logMessageHandler);
}
