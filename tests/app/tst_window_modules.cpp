// The graph and history windows as the program reaches them: modules loaded when they first open,
// so that the started program has not mapped Qt Charts, Qt OpenGL or Qt Print Support; a module
// that cannot be loaded is an error in the standard error box, not a crash. The requests and the
// keyring go through their modules too.
#include "app/KeyringKeyStore.h"
#include "modules/ModuleLoader.h"
#include "tests/support/AppTestMain.h"
#include "tests/support/ArchiveWindowFixture.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <optional>

namespace {

// The shared libraries mapped into this process whose file names contain one of these.
QStringList mappedLibraries(const QStringList& names) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) {
        qFatal("no /proc/self/maps");
    }
    QStringList found;
    const QString all = QString::fromLocal8Bit(maps.readAll());
    for (const QString& name : names) {
        if (all.contains(QLatin1Char('/') + name)) {
            found << name;
        }
    }
    return found;
}

const QStringList kLaterLibraries{
    QStringLiteral("libQt6Charts.so"),  QStringLiteral("libQt6PrintSupport.so"),
    QStringLiteral("libQt6OpenGL.so"),  QStringLiteral("libQt6OpenGLWidgets.so"),
    QStringLiteral("skyloom-graph.so"), QStringLiteral("skyloom-history.so")};

// Clicks a button that opens a modal window; inModal runs inside it and must close it. Returns the
// class of the window that opened, or an empty text when none did.
QString openModal(QAbstractButton* button, const std::function<void(QWidget&)>& inModal = {}) {
    QString opened;
    QTimer::singleShot(0, button, [&] {
        QWidget* window = QApplication::activeModalWidget();
        if (!window) {
            return;
        }
        opened = QString::fromLatin1(window->metaObject()->className());
        if (inModal) {
            inModal(*window);
        }
        if (window->isVisible()) {
            QTest::keyClick(window, Qt::Key_Escape);
        }
    });
    QTest::mouseClick(button, Qt::LeftButton);
    return opened;
}

} // namespace

class WindowModulesTest : public QObject {
    Q_OBJECT

    std::optional<ArchiveWindowFixture> m_fixture;

private slots:
    void init() {
        modules::setModuleFolders({QStringLiteral(SKYLOOM_MODULE_DIR)});
        widgets::SystemDialogs::reset();
        m_fixture.emplace();
        m_fixture->open();
    }
    void cleanup() { m_fixture.reset(); }

    void startedWindowHasNotMappedTheModulesLibraries() {
        QCOMPARE(mappedLibraries(kLaterLibraries), QStringList());
    }

    // Its glyphs and logo were drawn at build time: no SVG is read, and no image format plugin is
    // asked about the PNG pictures.
    void startedWindowHasNotMappedSvgOrImagePlugins() {
        QCOMPARE(mappedLibraries({QStringLiteral("libQt6Svg.so"), QStringLiteral("imageformats/")}),
                 QStringList());
    }

    void moduleThatCannotBeLoadedIsAnErrorInTheBox_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("module");
        QTest::addColumn<QByteArray>("fileContent"); // empty: no file at all
        QTest::addColumn<QString>("reason");
        QTest::newRow("graph, folder without it")
            << "GraphBtn"
            << "skyloom-graph.so" << QByteArray() << "No such file or directory";
        QTest::newRow("history, folder without it")
            << "HistorieBtn"
            << "skyloom-history.so" << QByteArray() << "No such file or directory";
        QTest::newRow("graph, not a library")
            << "GraphBtn"
            << "skyloom-graph.so" << QByteArray("kein ELF") << "file too short";
        QTest::newRow("history, not a library")
            << "HistorieBtn"
            << "skyloom-history.so" << QByteArray(4096, 'x') << "invalid ELF header";
    }

    void moduleThatCannotBeLoadedIsAnErrorInTheBox() {
        QFETCH(QString, button);
        QFETCH(QString, module);
        QFETCH(QByteArray, fileContent);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        const QString file = folder.filePath(module);
        if (!fileContent.isEmpty()) {
            QFile library(file);
            QVERIFY(library.open(QIODevice::WriteOnly));
            library.write(fileContent);
        }
        modules::setModuleFolders({folder.path(), folder.filePath(QStringLiteral("lib/skyloom"))});

        QCOMPARE(openModal(m_fixture->control<QAbstractButton>(button.toLatin1().constData())), QString());

        QCOMPARE(shownMessages().size(), 1);
        const QString error = shownMessages().constFirst();
        QVERIFY2(error.startsWith(QStringLiteral("Fehler: Das Programmmodul ") + file +
                                  QStringLiteral(" kann nicht geladen werden: ")),
                 qPrintable(error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        QVERIFY(m_fixture->window().isVisible());
        QCOMPARE(mappedLibraries(kLaterLibraries), QStringList());
    }

    void requestsGoThroughTheNetworkModule() {
        // The window's first requests, which open() waited for, loaded it.
        QCOMPARE(mappedLibraries({QStringLiteral("skyloom-network.so")}),
                 QStringList{QStringLiteral("skyloom-network.so")});
    }

    void keyringModuleThatCannotBeLoadedLeavesTheKeyringUnreachable_data() {
        QTest::addColumn<QByteArray>("fileContent"); // empty: no file at all
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder without it") << QByteArray() << "No such file or directory";
        QTest::newRow("not a library") << QByteArray(4096, 'x') << "invalid ELF header";
    }

    void keyringModuleThatCannotBeLoadedLeavesTheKeyringUnreachable() {
        QFETCH(QByteArray, fileContent);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("skyloom-keyring.so"));
        if (!fileContent.isEmpty()) {
            QFile library(file);
            QVERIFY(library.open(QIODevice::WriteOnly));
            library.write(fileContent);
        }
        modules::setModuleFolders({folder.path()});
        app::KeyringKeyStore store;
        try {
            store.read();
            QFAIL("read without its module");
        } catch (const weather::KeyStoreError& error) {
            QVERIFY2(error.message().startsWith(
                         QStringLiteral("Schlüsselbund nicht erreichbar: Das Programmmodul ") + file +
                         QStringLiteral(" kann nicht geladen werden: ")),
                     qPrintable(error.message()));
            QVERIFY2(error.message().contains(reason), qPrintable(error.message()));
        }
        QCOMPARE(mappedLibraries({QStringLiteral("skyloom-keyring.so"), QStringLiteral("libqt6keychain.so")}),
                 QStringList());
    }

    void keyringModuleIsLoadedOnFirstUse() {
        app::KeyringKeyStore store;
        QCOMPARE(mappedLibraries({QStringLiteral("skyloom-keyring.so")}), QStringList());
        try {
            store.read();
        } catch (const weather::KeyStoreError&) {
            // No keyring service here; what counts is that the module answered.
        }
        QCOMPARE(mappedLibraries({QStringLiteral("skyloom-keyring.so"), QStringLiteral("libqt6keychain.so")}),
                 QStringList({QStringLiteral("skyloom-keyring.so"), QStringLiteral("libqt6keychain.so")}));
    }

    // The program's own folder comes first; an installed program keeps its modules in ../lib/skyloom.
    void modulesAreLookedForBesideTheProgramThenInLib() {
        modules::setModuleFolders({});
        const QString programFolder = QCoreApplication::applicationDirPath();
        QCOMPARE(
            modules::moduleFolders(),
            QStringList({programFolder, QDir::cleanPath(programFolder + QStringLiteral("/../lib/skyloom"))}));
    }

    void graphAndReportPreviewOpenThroughTheirModules() {
        QCOMPARE(openModal(m_fixture->control<QAbstractButton>("GraphBtn")),
                 QStringLiteral("graph::TGraphForm"));
        QVERIFY(mappedLibraries(kLaterLibraries).contains(QStringLiteral("libQt6Charts.so")));

        QString preview;
        const QString history =
            openModal(m_fixture->control<QAbstractButton>("HistorieBtn"), [&preview](QWidget& window) {
                auto* print = window.findChild<QPushButton*>(QStringLiteral("PrintBtn"));
                QVERIFY(print);
                preview = openModal(print);
            });
        QCOMPARE(history, QStringLiteral("history::TWetterHistForm"));
        QCOMPARE(preview, QStringLiteral("report::ReportPreview"));
        QVERIFY(mappedLibraries(kLaterLibraries).contains(QStringLiteral("libQt6PrintSupport.so")));
        // The template's path before the preview, and nothing else.
        QCOMPARE(shownMessages().size(), 1);
        QVERIFY(shownMessages().constFirst().startsWith(QStringLiteral("Info: ")));
        QVERIFY(m_fixture->window().findChildren<QDialog*>().isEmpty());
    }
};

SKYLOOM_APP_TEST_MAIN(WindowModulesTest)
#include "tst_window_modules.moc"
