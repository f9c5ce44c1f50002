// Export of the history query as a CSV file: quoting, header, the window's button, the save
// dialog, reading the file back as a spreadsheet would, and failing writes.
#include "archive/ArchiveQuery.h"
#include "history/CsvExport.h"
#include "tests/history/HistoryFixture.h"
#include "tests/support/AppTestMain.h"
#include "tests/support/Controls.h"
#include "widgets/DatePicker.h"
#include "widgets/ShortDate.h"
#include "widgets/SystemDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// A place that starts with "=" and holds the separator, double quotes and a comma, so one stored
// reading exercises both the leading-sign guard and quoting; init stores it on 2 May 2024, inside
// every May search.
const QString kOddPlace = QStringLiteral("=Süd; \"Nord\", DE");
// A description with a line break, which the exported field has to keep inside quotes.
const QString kOddText = QStringLiteral("Regen\nund Wind");

// Both pickers are set and the place filter is emptied before the query button is pressed, so
// every reading of the period is found whatever an earlier step typed.
void search(QWidget& form, const QDate& from, const QDate& to) {
    child<widgets::DatePicker>(form, "von")->setDate(from);
    child<widgets::DatePicker>(form, "bis")->setDate(to);
    child<QLineEdit>(form, "OrtEdt")->clear();
    QTest::mouseClick(child<QPushButton>(form, "AbfrageBtn"), Qt::LeftButton);
}

// Reads CSV text as RFC 4180 describes it, with ";" between fields.
QList<QStringList> readCsv(const QString& text) {
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    // One pass with a quoted flag: inside quotes a doubled quote gives one quote character and a
    // single quote ends quoting; outside, ";" ends a field and CR LF ends a row, while a lone CR
    // or LF stays in the field. Quote characters outside quotes are never kept. Example:
    // "\"a;b\";c\r\n" gives one row {"a;b", "c"}.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(';')) {
            row << field;
            field.clear();
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) {
            row << field;
            rows << row;
            row.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    // Text without a final CR LF still yields its last row; text ending in CR LF adds nothing here
    // because field and row were just cleared. Empty text gives no rows at all.
    if (!field.isEmpty() || !row.isEmpty())
        rows << (row << field);
    return rows;
}

// What Python's csv module reads from the file, as the spreadsheet check of record.
QList<QStringList> readWithPython(const QString& fileName) {
    // The file name reaches the script as argv[1]; newline='' lets the csv module see line breaks
    // inside quoted fields, and the utf-8-sig encoding drops a leading byte order mark, as mid(3)
    // does for readCsv.
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv, json, sys\n"
                                 "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                                 "    print(json.dumps(list(csv.reader(f, delimiter=';'))))\n"),
                  fileName});
    // waitForFinished(-1) waits without a time limit; a start failure or a nonzero exit ends the
    // whole run and prints Python's error output.
    if (!python.waitForFinished(-1) || python.exitCode() != 0)
        qFatal("python3 failed: %s", python.readAllStandardError().constData());
    QList<QStringList> rows;
    // The script prints one JSON array of rows, each an array of strings, so each becomes a
    // QStringList that compares directly with readCsv's result.
    for (const QJsonValue row : QJsonDocument::fromJson(python.readAllStandardOutput()).array())
        rows << row.toVariant().toStringList();
    return rows;
}

// The grid's own texts, title line first, as the export should carry them.
QList<QStringList> gridTexts(const QTableView& grid) {
    const QAbstractItemModel* model = grid.model();
    QList<QStringList> rows;
    QStringList titles;
    QList<QStringList> columns;
    // Titles and shown texts are gathered column by column and turned into rows below; "~" is
    // removed from titles as CsvExport::title is expected to, so "Tem~peratur" becomes
    // "Temperatur".
    for (int c = 0; c < model->columnCount(); ++c) {
        titles << model->headerData(c, Qt::Horizontal).toString().remove(QLatin1Char('~'));
        columns << shownColumn(
            grid, model->headerData(c, Qt::Horizontal, widgets::ColumnListModel::FieldNameRole).toString());
    }
    rows << titles;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList row;
        // The grid draws a line break as a line separator sign; the file keeps the break.
        for (const QStringList& column : columns)
            row << QString(column.at(r)).replace(QChar(0x2028), QLatin1Char('\n'));
        rows << row;
    }
    return rows;
}

} // namespace

// init builds a fresh archive with the odd reading and an active window before each test, and
// cleanup destroys them, so no test sees another's readings, hooks or files.
class TestCsvExport : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fieldIsQuotedAndGuarded_data();
    void fieldIsQuotedAndGuarded();
    void titlesLoseTheirLineBreak();
    void exportIsDisabledUntilAQueryRan();
    void saveDialogOffersThePeriodInDocuments();
    void fileReadsBackFieldByField();
    void rowsNotReadYetAreExportedToo();
    void pythonReadsTheSameFields();
    void existingFileIsReplaced();
    void cancelWritesNothing();
    void failedWriteLeavesNoFile_data();
    void failedWriteLeavesNoFile();

private:
    // Exports the May readings through Strg+E into a file of the temporary folder.
    QString exportMay();

    std::unique_ptr<HistoryFixture> m_fixture;
    std::unique_ptr<history::TWetterHistForm> m_form;
    std::unique_ptr<QTemporaryDir> m_dir;
    // What the last save dialog was offered; filled by the hook that exportMay installs.
    QString m_suggested;
    QString m_filter;
};

void TestCsvExport::initTestCase() {
    // With the German locale and the program's short date format, dates show as "02.05.2024", both
    // in the grid and in the suggested file name.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    widgets::setProgramShortDateFormat();
}

void TestCsvExport::init() {
    // Clears the dialog hooks and the record of shown boxes that a previous test may have left.
    widgets::SystemDialogs::reset();
    m_fixture = std::make_unique<HistoryFixture>();
    // Stored after the fixture's readings, through the table, so May searches include it; its
    // negative temperature also tests the "-" guard.
    const bool stored = m_fixture->database().WetterHistTable().Append({
        {QStringLiteral("Ort"), kOddPlace},
        {QStringLiteral("Datum"), QDate(2024, 5, 2)},
        {QStringLiteral("Uhrzeit"), QTime(12, 0)},
        {QStringLiteral("Temperatur"), QStringLiteral("-3,5 °C")},
        {QStringLiteral("Beschreibung"), kOddText},
        {QStringLiteral("Bewoelkung"), QStringLiteral("100 %")},
    });
    QVERIFY(stored);
    m_form = m_fixture->openWindow();
    // Strg+E reaches the button only in the active window.
    m_form->show();
    QApplication::setActiveWindow(m_form.get());
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    // A new temporary folder for each test, so the checks that it holds no files see only this
    // test's output.
    m_dir = std::make_unique<QTemporaryDir>();
}

void TestCsvExport::cleanup() {
    widgets::SystemDialogs::reset();
    // The window goes before the fixture that owns the database it was opened on.
    m_form.reset();
    m_fixture.reset();
    m_dir.reset();
}

QString TestCsvExport::exportMay() {
    const QString fileName = m_dir->filePath(QStringLiteral("mai.csv"));
    // The hook answers the save dialog with a fixed path in the temporary folder and keeps the
    // suggestion and filter it was given; it stays installed until reset in cleanup.
    widgets::SystemDialogs::hooks().saveFileName =
        [this, fileName](QWidget*, const QString&, const QString& suggested, const QString& filter) {
            m_suggested = suggested;
            m_filter = filter;
            return fileName;
        };
    search(*m_form, QDate(2024, 5, 1), QDate(2024, 5, 31));
    // Strg+E exports also while a line edit, which knows it as "end of line", has the focus.
    auto* place = child<QLineEdit>(*m_form, "OrtEdt");
    place->setFocus();
    QTest::keyClick(place, Qt::Key_E, Qt::ControlModifier);
    return fileName;
}

// Quotes appear only where ";", a double quote, CR or LF occurs, and inner quotes are doubled; a
// first character of "=", "+", "-" or "@" gets a leading "'". The row "formula and separator"
// shows the guard is added and the result then quoted; "sign inside" shows only the first
// character counts.
void TestCsvExport::fieldIsQuotedAndGuarded_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::newRow("plain") << "Köln, DE"
                           << "Köln, DE";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("separator") << "a;b"
                               << "\"a;b\"";
    QTest::newRow("quote") << "der \"Dom\""
                           << "\"der \"\"Dom\"\"\"";
    QTest::newRow("line break") << "a\nb"
                                << "\"a\nb\"";
    QTest::newRow("carriage return") << "a\rb"
                                     << "\"a\rb\"";
    QTest::newRow("formula =") << "=1+2"
                               << "'=1+2";
    QTest::newRow("formula +") << "+49"
                               << "'+49";
    QTest::newRow("formula -") << "-3,5 °C"
                               << "'-3,5 °C";
    QTest::newRow("formula @") << "@SUMME"
                               << "'@SUMME";
    QTest::newRow("formula and separator") << "=a;b"
                                           << "\"'=a;b\"";
    QTest::newRow("sign inside") << "a=b"
                                 << "a=b";
}

void TestCsvExport::fieldIsQuotedAndGuarded() {
    QFETCH(QString, text);
    QFETCH(QString, field);
    QCOMPARE(history::CsvExport::field(text), field);
}

// "~" is dropped wherever it stands and not replaced by a space, so "Luft~Feuchtigkeit" becomes
// "LuftFeuchtigkeit".
void TestCsvExport::titlesLoseTheirLineBreak() {
    QCOMPARE(history::CsvExport::title(QStringLiteral("Tem~peratur")), QStringLiteral("Temperatur"));
    QCOMPARE(history::CsvExport::title(QStringLiteral("Luft~Feuchtigkeit")),
             QStringLiteral("LuftFeuchtigkeit"));
    QCOMPARE(history::CsvExport::title(QStringLiteral("Datum")), QStringLiteral("Datum"));
}

void TestCsvExport::exportIsDisabledUntilAQueryRan() {
    auto* button = child<QPushButton>(*m_form, "ExportBtn");
    QCOMPARE(button->text(), QStringLiteral("Export"));
    QCOMPARE(button->toolTip(), QStringLiteral("Abfrageergebnis als CSV-Datei speichern."));
    QCOMPARE(button->font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(button->font().pointSize(), 8);
    QVERIFY(button->font().bold());
    // In free space of the top strip, beside the other buttons.
    auto* strip = child<QWidget>(*m_form, "Panel12");
    QCOMPARE(button->parentWidget(), strip);
    QVERIFY(strip->rect().contains(button->geometry()));
    // Only direct children of the strip count; the failure message names the widget the button
    // overlaps.
    for (const QWidget* other : strip->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other != button)
            QVERIFY2(!other->geometry().intersects(button->geometry()), qPrintable(other->objectName()));
    }
    QVERIFY(!button->isEnabled());

    // The hook records any save dialog; the shortcut pressed while the button is disabled must not
    // reach it.
    bool asked = false;
    widgets::SystemDialogs::hooks().saveFileName = [&asked](QWidget*, const QString&, const QString&,
                                                            const QString&) {
        asked = true;
        return QString();
    };
    QTest::keyClick(m_form.get(), Qt::Key_E, Qt::ControlModifier);
    QVERIFY(!asked);

    search(*m_form, QDate(2024, 5, 1), QDate(2024, 5, 31));
    QVERIFY(button->isEnabled());
}

void TestCsvExport::rowsNotReadYetAreExportedToo() {
    // 600 readings are more than the grid fetches at first, so the export has to read the rest of
    // the query by itself.
    m_fixture->storeManyReadings(600);
    const QString fileName = m_dir->filePath(QStringLiteral("mai.csv"));
    widgets::SystemDialogs::hooks().saveFileName = [fileName](QWidget*, const QString&, const QString&,
                                                              const QString&) { return fileName; };
    search(*m_form, QDate(2024, 5, 1), QDate(2024, 5, 31));
    // Precondition: the query still holds unread rows when the export button is pressed.
    QVERIFY(!m_form->WetterQ().AllRowsRead());
    QTest::mouseClick(child<QPushButton>(*m_form, "ExportBtn"), Qt::LeftButton);

    // No box shown means the write ended without an error message.
    QVERIFY(widgets::SystemDialogs::shown().isEmpty());
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // mid(3) skips the three-byte prefix that fileReadsBackFieldByField checks for.
    const QList<QStringList> rows = readCsv(QString::fromUtf8(file.readAll().mid(3)));
    // Seven May readings (six from the fixture plus the odd one), the 600 stored ones, and the
    // title line.
    QCOMPARE(rows.size(), 7 + 600 + 1);
    // This holds only if the export left the model with every row read.
    QCOMPARE(rows.size(), m_form->WetterQ().model()->rowCount() + 1);
    int measuringPoints = 0;
    for (const QStringList& row : rows)
        measuringPoints += row.value(2).startsWith(QLatin1String("Messpunkt")) ? 1 : 0;
    QCOMPARE(measuringPoints, 600);
}

void TestCsvExport::saveDialogOffersThePeriodInDocuments() {
    exportMay();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The suggestion joins the documents folder with both searched dates in the short date format.
    QCOMPARE(m_suggested,
             QDir(documents).filePath(QStringLiteral("Wetterhistorie_01.05.2024_31.05.2024.csv")));
    QCOMPARE(m_filter, QStringLiteral("CSV-Dateien (*.csv)"));
}

void TestCsvExport::fileReadsBackFieldByField() {
    const QString fileName = exportMay();
    QVERIFY(widgets::SystemDialogs::shown().isEmpty());
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    // The title line follows the prefix directly.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"
                             "Datum;Uhrzeit;Ort;Temperatur;Beschreibung;"));
    // CR LF ends every row, the last one included.
    QVERIFY(bytes.endsWith("\r\n"));

    const QList<QStringList> rows = readCsv(QString::fromUtf8(bytes.mid(3)));
    const QAbstractItemModel& query = *m_form->WetterQ().model();
    QCOMPARE(rows.size(), query.rowCount() + 1);
    QCOMPARE(rows.size(), 8); // seven readings of May and the title line

    // The expected rows come from what the grid shows, so the file has to carry the displayed
    // texts, not raw field values.
    const QList<QStringList> grid = gridTexts(*child<QTableView>(*m_form, "wwDBGrid2"));
    const int ort = 2;
    for (int r = 0; r < rows.size(); ++r) {
        QStringList expected = grid.at(r);
        // Only the guard separates file from grid: index 3 is the temperature, so "-3,5 °C" of the
        // odd reading becomes "'-3,5 °C", and the odd place gets "'" before its "=".
        if (expected.at(ort).startsWith(QLatin1Char('=')))
            expected[ort].prepend(QLatin1Char('\''));
        if (expected.at(3).startsWith(QLatin1Char('-')))
            expected[3].prepend(QLatin1Char('\''));
        QCOMPARE(rows.at(r), expected);
    }
    // Finds the odd reading by its guarded place to check its date and that its line break
    // survived quoting.
    const auto odd = std::find_if(rows.cbegin(), rows.cend(), [](const QStringList& row) {
        return row.at(ort) == QLatin1Char('\'') + kOddPlace;
    });
    QVERIFY(odd != rows.cend());
    QCOMPARE(odd->at(0), QStringLiteral("02.05.2024"));
    QCOMPARE(odd->at(4), kOddText);
}

void TestCsvExport::pythonReadsTheSameFields() {
    if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
        QSKIP("python3 is not installed");
    const QString fileName = exportMay();
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QStringList> ours = readCsv(QString::fromUtf8(file.readAll().mid(3)));
    const QList<QStringList> python = readWithPython(fileName);
    QCOMPARE(python.size(), m_form->WetterQ().model()->rowCount() + 1);
    // Our reader and Python's have to split the file into the same fields, row for row.
    QCOMPARE(python, ours);
    // Eleven fields: the six set on the odd reading, guarded where needed and with the line break
    // kept, then five empty ones for columns it left unset.
    QVERIFY(python.contains(QStringList{QStringLiteral("02.05.2024"), QStringLiteral("12:00:00"),
                                        QLatin1Char('\'') + kOddPlace, QStringLiteral("'-3,5 °C"), kOddText,
                                        QStringLiteral("100 %"), QString(), QString(), QString(), QString(),
                                        QString()}));
}

void TestCsvExport::existingFileIsReplaced() {
    const QString fileName = m_dir->filePath(QStringLiteral("mai.csv"));
    {
        QFile old(fileName);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // 100000 bytes of "x": a file that was only written over from its start, not cut short,
        // would still contain them.
        old.write(QByteArray(100000, 'x'));
    }
    exportMay();
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(!bytes.contains("xxx"));
    // The title line and seven readings.
    QCOMPARE(readCsv(QString::fromUtf8(bytes.mid(3))).size(), 8);
}

void TestCsvExport::cancelWritesNothing() {
    // An empty name stands for a cancelled dialog.
    widgets::SystemDialogs::hooks().saveFileName = [](QWidget*, const QString&, const QString&,
                                                      const QString&) { return QString(); };
    search(*m_form, QDate(2024, 5, 1), QDate(2024, 5, 31));
    QTest::mouseClick(child<QPushButton>(*m_form, "ExportBtn"), Qt::LeftButton);
    QVERIFY(widgets::SystemDialogs::shown().isEmpty());
    QVERIFY(QDir(m_dir->path()).entryList(QDir::Files).isEmpty());
}

void TestCsvExport::failedWriteLeavesNoFile_data() {
    QTest::addColumn<QString>("target");
    // Two targets that cannot be opened for writing: a file in a folder that does not exist, and a
    // path naming the folder created below.
    QTest::newRow("missing folder") << "fehlt/mai.csv";
    QTest::newRow("name of a folder") << "ordner";
}

void TestCsvExport::failedWriteLeavesNoFile() {
    QFETCH(QString, target);
    QTemporaryDir dir;
    // Made in every row, so the "ordner" row points at a directory.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("ordner")));
    const QString fileName = dir.filePath(target);
    widgets::SystemDialogs::hooks().saveFileName = [fileName](QWidget*, const QString&, const QString&,
                                                              const QString&) { return fileName; };
    search(*m_form, QDate(2024, 5, 1), QDate(2024, 5, 31));
    QTest::mouseClick(child<QPushButton>(*m_form, "ExportBtn"), Qt::LeftButton);

    // Exactly one box, an error whose text starts with the file wording.
    QCOMPARE(widgets::SystemDialogs::shown().size(), 1);
    QCOMPARE(widgets::SystemDialogs::shown().first().kind, widgets::SystemDialogs::Kind::Error);
    QVERIFY(widgets::SystemDialogs::shown().first().text.startsWith(QStringLiteral("Die Datei ")));
    QVERIFY(!QFileInfo(fileName).isFile());
    // Nothing half-written is left beside it either.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

SKYLOOM_APP_TEST_MAIN(TestCsvExport)
#include "tst_csvexport.moc"
