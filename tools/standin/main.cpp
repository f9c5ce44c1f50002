// skyloom-standin: the local weather service stand-in as a program, for the demo and for tests
// that want it in a child process.
#include "tools/standin/FailureForms.h"
#include "tools/standin/StandIn.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSaveFile>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const QString& message) {
    std::fprintf(stderr, "skyloom-standin: %s\n", qPrintable(message));
    std::exit(2);
}

// Rejects text that is not an integer as well as values outside low to high; for example --rtt
// 70000 fails against the 60 * 1000 limit.
int intOption(const QCommandLineParser& parser, const QString& name, int low, int high) {
    bool ok = false;
    const int value = parser.value(name).toInt(&ok);
    if (!ok || value < low || value > high) {
        fail(QStringLiteral("--%1 needs a number from %2 to %3").arg(name).arg(low).arg(high));
    }
    return value;
}

// Written whole or not at all, so a reader never sees half a number. Returns the error, if any.
QString writePortFile(const QString& path, quint16 port) {
    // QSaveFile writes to a temporary file and renames it over path only on commit, so a failed
    // write leaves no partial file behind.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::number(port) + '\n') < 0 ||
        !file.commit()) {
        return QStringLiteral("cannot write the port file %1: %2").arg(path, file.errorString());
    }
    return QString();
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("skyloom-standin"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SKYLOOM_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Answers the weather service's requests from canned answers "
                       "on 127.0.0.1 until it is killed."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOptions({
        {QStringLiteral("port"), QStringLiteral("Port to listen on; 0 lets the system choose."),
         QStringLiteral("N"), QStringLiteral("0")},
        {QStringLiteral("port-file"), QStringLiteral("Write the port number to FILE once listening."),
         QStringLiteral("FILE")},
        {QStringLiteral("delay"), QStringLiteral("Wait MS milliseconds before every answer."),
         QStringLiteral("MS"), QStringLiteral("0")},
        {QStringLiteral("rtt"),
         QStringLiteral("Simulate a network with a round trip of MS milliseconds: one before every "
                        "answer, two more on a new connection."),
         QStringLiteral("MS"), QStringLiteral("0")},
        {QStringLiteral("failure"),
         QStringLiteral("Answer in a failure form: %1.")
             .arg(standin::failureNames().join(QStringLiteral(", "))),
         QStringLiteral("NAME"), QStringLiteral("None")},
        {QStringLiteral("failure-path"), QStringLiteral("Fail only requests whose path starts with PREFIX."),
         QStringLiteral("PREFIX")},
    });
    // Handles --help and --version by printing and exiting, and exits on unknown options, all
    // before any server starts.
    parser.process(app);

    // The default "None" is looked up the same way as any name given on the command line.
    const auto failure = standin::failureFromName(parser.value(QStringLiteral("failure")));
    if (!failure) {
        fail(QStringLiteral("unknown failure form %1; known: %2")
                 .arg(parser.value(QStringLiteral("failure")),
                      standin::failureNames().join(QStringLiteral(", "))));
    }

    standin::StandIn standIn;
    standIn.setDelay(intOption(parser, QStringLiteral("delay"), 0, 3600 * 1000));
    standIn.setRoundTrip(intOption(parser, QStringLiteral("rtt"), 0, 60 * 1000));
    standIn.setFailure(*failure, parser.value(QStringLiteral("failure-path")));
    // Both observers are set before start() so the first connection is already reported; each line
    // is flushed because stdout is block-buffered when a parent reads it through a pipe.
    standIn.setConnectionObserver([](int number) {
        std::printf("connection %d opened\n", number);
        std::fflush(stdout);
    });
    standIn.setRequestObserver([](const QString& line) {
        std::printf("%s\n", qPrintable(line));
        std::fflush(stdout);
    });
    // The cast cannot truncate: intOption has already limited the value to 0..65535.
    if (!standIn.start(static_cast<quint16>(intOption(parser, QStringLiteral("port"), 0, 65535)))) {
        fail(QStringLiteral("cannot listen on 127.0.0.1 port %1").arg(parser.value(QStringLiteral("port"))));
    }
    // The port file first: whoever sees the line may already look for the file.
    if (parser.isSet(QStringLiteral("port-file"))) {
        const QString error = writePortFile(parser.value(QStringLiteral("port-file")), standIn.port());
        if (!error.isEmpty()) {
            // Stops and joins the serving thread here because fail() leaves through std::exit.
            standIn.stop();
            fail(error);
        }
    }
    // Shows the port actually bound, which differs from --port when that was 0.
    std::printf("Stand-in listening on %s\n", qPrintable(standIn.hostAndPort()));
    std::fflush(stdout);
    return app.exec();
}
