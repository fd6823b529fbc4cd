// Prints the language index a start in this environment would take: the
// desktop's languages are read once per process, so each environment case of
// tst_language runs this in a process of its own.
// Usage: kp_language_probe WRITABLE_ROOT
#include "language.h"
#include "paths.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kp_language_probe WRITABLE_ROOT\n");
        return 2;
    }
    paths::overrideRoots(QString::fromLocal8Bit(argv[1]), QString());
    std::printf("%d\n", startLanguageOfThisSession());
    return 0;
}
