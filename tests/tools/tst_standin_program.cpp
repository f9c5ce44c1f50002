// The stand-in as a program: options, port file and request log, run as a child process.
#include "tests/tools/HttpProbe.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Returns the path of the program under test from the SKYLOOM_STANDIN_PROGRAM environment
// variable. When the variable is unset the path is empty, the start fails, and the failed
// waitForStarted check prints that empty path as its message.
QString program() {
    return qEnvironmentVariable("SKYLOOM_STANDIN_PROGRAM");
}

// Reads the child's output until it contains text (or the child ends).
bool waitForOutput(QProcess& process, QByteArray& output, const QByteArray& text) {
    // Loops until the text has arrived. Each wait lasts at most 30 s. On a timeout or when the
    // child ends, it takes whatever output is left and checks once more, so it returns false only
    // if the text never came. Output accumulates across calls, so a later call also sees text that
    // an earlier call already read.
    while (!output.contains(text)) {
        if (!process.waitForReadyRead(30000)) {
            output += process.readAllStandardOutput();
            return output.contains(text);
        }
        output += process.readAllStandardOutput();
    }
    return true;
}

// The port from the "listening on" line.
quint16 portIn(const QByteArray& output) {
    const QByteArray marker = "listening on 127.0.0.1:";
    const qsizetype at = output.indexOf(marker);
    return at < 0 ? 0 : output.mid(at + marker.size()).split('\n').value(0).toUShort();
}

} // namespace

class StandInProgramTest : public QObject {
    Q_OBJECT

private slots:
    void servesWithTheOptionsGiven();
    void roundTripOptionDelaysAnswers();
    void refusesUnknownOptions_data();
    void refusesUnknownOptions();
};

// Starts the program with a port file, a 50 ms delay, and a 404 failure limited to the weather
// path. The scope guard kills and reaps the child on every way out of the test, including a failed
// check.
void StandInProgramTest::servesWithTheOptionsGiven() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString portFile = dir.filePath(QStringLiteral("port"));

    QProcess process;
    process.start(program(), {"--port-file", portFile, "--delay", "50", "--failure", "jsonerror404",
                              "--failure-path", "/data/2.5/weather"});
    QVERIFY2(process.waitForStarted(), qPrintable(program()));
    const auto stop = qScopeGuard([&process] {
        process.kill();
        process.waitForFinished();
    });
    QByteArray output;
    // The port file is read only after the listening line has appeared.
    QVERIFY2(waitForOutput(process, output, "Stand-in listening on 127.0.0.1:"), output.constData());

    QFile file(portFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const quint16 port = file.readAll().trimmed().toUShort();
    QVERIFY(port != 0);
    // The port written to the file must be the same one the log announces.
    QVERIFY(output.contains("127.0.0.1:" + QByteArray::number(port)));

    const QByteArray weather = "/data/2.5/weather?APPID=k&q=Koblenz,%20DE&mode=xml&units=metric&lang=de";
    const QByteArray find = "/data/2.5/find?APPID=k&q=Koblenz&type=like&mode=xml&lang=de";
    // Only the path given with --failure-path answers 404. The place search on the same server
    // still answers 200.
    QCOMPARE(httpGetTarget(port, weather).status, 404);
    QCOMPARE(httpGetTarget(port, find).status, 200);
    // The log can lag behind the reply, so the test waits for the second request's line before
    // checking the order.
    QVERIFY2(waitForOutput(process, output, "GET " + find + " HTTP/1.0\n"), output.constData());
    QVERIFY(output.contains("GET " + weather + " HTTP/1.0\n"));
    QVERIFY(output.indexOf(weather) < output.indexOf(find));
    // Each HTTP/1.0 request is logged on a connection of its own, numbered in the order they were
    // opened.
    QVERIFY2(output.contains("connection 1 opened\nGET " + weather + " HTTP/1.0\nconnection 2 opened\nGET " +
                             find + " HTTP/1.0\n"),
             output.constData());
}

void StandInProgramTest::roundTripOptionDelaysAnswers() {
    QProcess process;
    // A round trip time of 200 ms and no port file, so the port is taken from the log line with
    // portIn.
    process.start(program(), {"--rtt", "200"});
    QVERIFY2(process.waitForStarted(), qPrintable(program()));
    const auto stop = qScopeGuard([&process] {
        process.kill();
        process.waitForFinished();
    });
    QByteArray output;
    QVERIFY2(waitForOutput(process, output, "Stand-in listening on 127.0.0.1:"), output.constData());
    const quint16 port = portIn(output);
    QVERIFY(port != 0);

    // Both requests go over this one connection.
    HttpConnection connection(port);
    connection.send(http11Request("/img/w/10d.png"));
    // Two handshakes and a round trip: 600 ms; a busy machine may answer late, never early.
    QVERIFY(!connection.socket().waitForReadyRead(450));
    QCOMPARE(connection.readReply().status, 200);
    connection.send(http11Request("/img/w/01d.png"));
    QCOMPARE(connection.readReply().status, 200);

    QVERIFY2(waitForOutput(process, output, "GET /img/w/01d.png HTTP/1.1\n"), output.constData());
    QVERIFY(output.contains("connection 1 opened\nGET /img/w/10d.png HTTP/1.1\nGET /img/w/01d.png"));
    // Both requests are logged under connection 1 and no second connection appears, so the
    // HTTP/1.1 connection was reused.
    QVERIFY(!output.contains("connection 2"));
}

// Each row passes one option value that the program must reject: an unknown failure name, a port
// above 65535, a delay that is not a number, and a negative round trip.
void StandInProgramTest::refusesUnknownOptions_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("unknown failure") << QStringList{"--failure", "Sometimes"};
    QTest::newRow("port out of range") << QStringList{"--port", "70000"};
    QTest::newRow("delay not a number") << QStringList{"--delay", "soon"};
    QTest::newRow("negative round trip") << QStringList{"--rtt", "-5"};
}

void StandInProgramTest::refusesUnknownOptions() {
    QFETCH(QStringList, arguments);
    QProcess process;
    process.start(program(), arguments);
    // A rejected option must end the program on its own, with a normal exit, exit code 2, and a
    // message on standard error that starts with the program name.
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 2);
    QVERIFY(process.readAllStandardError().startsWith("skyloom-standin: "));
}

QTEST_GUILESS_MAIN(StandInProgramTest)
#include "tst_standin_program.moc"
