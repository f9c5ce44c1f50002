// skyloom-initdb <path-to-WetterDB.sqlite>
// Creates the archive from the schema when the file is missing; an existing file is left alone.
// --schema prints the schema's statements, --help the usage, --version the version.
#include "archive/Schema.h"
#include "archive/StoreError.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <cstdio>

namespace {

// Printed to stdout for --help and to stderr after a usage error or unknown option. A path
// beginning with "-" must be written as ./-..., since every such argument is treated as an option.
const char kUsage[] = "Aufruf: skyloom-initdb <Pfad zu WetterDB.sqlite>\n"
                      "       skyloom-initdb --schema | --help | --version\n"
                      "\n"
                      "Legt das Archiv aus dem Schema an, wenn die Datei fehlt; eine vorhandene Datei\n"
                      "bleibt unberührt. Ein Pfad, der mit \"-\" beginnt, wird als \"./-...\" angegeben.\n"
                      "\n"
                      "  --schema   gibt die SQL-Anweisungen aus, mit denen ein neues Archiv angelegt wird\n"
                      "  --help     zeigt diese Hilfe\n"
                      "  --version  zeigt die Version\n";

int createArchive(const QString& argument) {
    const QString path = QDir::cleanPath(QDir::current().absoluteFilePath(argument));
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

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QString argument = arguments.value(1);
    // Exactly one non-empty argument is needed; anything else is a usage error with status 2.
    if (arguments.size() != 2 || argument.isEmpty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argument == QLatin1String("--version")) {
        std::printf("skyloom-initdb %s\n", SKYLOOM_VERSION);
        return 0;
    }
    if (argument == QLatin1String("--schema")) {
        // Joins the statements with a semicolon and a blank line, and the format adds the final
        // semicolon, so every statement ends in one.
        std::printf("%s;\n", qPrintable(archive::schemaStatements().join(QStringLiteral(";\n\n"))));
        return 0;
    }
    // Checked after the known options, so any other argument starting with a dash is rejected
    // rather than taken as a file name.
    if (argument.startsWith(QLatin1Char('-'))) {
        std::fprintf(stderr, "skyloom-initdb: unbekannte Option %s\n\n%s", qPrintable(argument), kUsage);
        return 2;
    }
    return createArchive(argument);
}
