// skyloom-initdb <path-to-WetterDB.sqlite>
// Creates the archive from the schema when the file is missing; an existing file is left alone.
#include "Schema.h"
#include "StoreError.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2 || arguments.at(1).isEmpty()) {
        std::fprintf(stderr, "Aufruf: skyloom-initdb <Pfad zu WetterDB.sqlite>\n");
        return 2;
    }
    const QString path = QDir::cleanPath(QDir::current().absoluteFilePath(arguments.at(1)));
    try {
        if (archive::createArchiveFile(path)) {
            std::printf("Archiv angelegt: %s\n", qPrintable(QDir::toNativeSeparators(path)));
        }
    } catch (const archive::StoreError& error) {
        std::fprintf(stderr, "skyloom-initdb: %s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}
