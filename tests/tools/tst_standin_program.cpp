// The stand-in as a program: options, port file and request log, run as a child process.
#include "HttpProbe.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString program() {
    return qEnvironmentVariable("SKYLOOM_STANDIN_PROGRAM");
}

// Reads the child's output until it contains text (or the child ends).
bool waitForOutput(QProcess& process, QByteArray& output, const QByteArray& text) {
    while (!output.contains(text)) {
        if (!process.waitForReadyRead(30000)) {
            output += process.readAllStandardOutput();
            return output.contains(text);
        }
        output += process.readAllStandardOutput();
    }
    return true;
}

} // namespace

class StandInProgramTest : public QObject {
    Q_OBJECT

private slots:
    void servesWithTheOptionsGiven();
    void refusesUnknownOptions_data();
    void refusesUnknownOptions();
};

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
    QVERIFY2(waitForOutput(process, output, "Stand-in listening on 127.0.0.1:"), output.constData());

    QFile file(portFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const quint16 port = file.readAll().trimmed().toUShort();
    QVERIFY(port != 0);
    QVERIFY(output.contains("127.0.0.1:" + QByteArray::number(port)));

    const QByteArray weather = "/data/2.5/weather?APPID=k&q=Koblenz,%20DE&mode=xml&units=metric&lang=de";
    const QByteArray find = "/data/2.5/find?APPID=k&q=Koblenz&type=like&mode=xml&lang=de";
    QCOMPARE(httpGetTarget(port, weather).status, 404);
    QCOMPARE(httpGetTarget(port, find).status, 200);
    QVERIFY2(waitForOutput(process, output, "GET " + find + " HTTP/1.0\n"), output.constData());
    QVERIFY(output.contains("GET " + weather + " HTTP/1.0\n"));
    QVERIFY(output.indexOf(weather) < output.indexOf(find));
}

void StandInProgramTest::refusesUnknownOptions_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("unknown failure") << QStringList{"--failure", "Sometimes"};
    QTest::newRow("port out of range") << QStringList{"--port", "70000"};
    QTest::newRow("delay not a number") << QStringList{"--delay", "soon"};
}

void StandInProgramTest::refusesUnknownOptions() {
    QFETCH(QStringList, arguments);
    QProcess process;
    process.start(program(), arguments);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 2);
    QVERIFY(process.readAllStandardError().startsWith("skyloom-standin: "));
}

QTEST_GUILESS_MAIN(StandInProgramTest)
#include "tst_standin_program.moc"
