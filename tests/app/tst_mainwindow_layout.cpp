/*
 * Checks the main window built from its stored layout without ever showing it. initTestCase builds
 * one window for all tests from the fixture folder's program file and the system clock, then
 * builds its panels and polishes it. Each test looks up named children of that shared window
 * through control(). Data-driven tests compare type, parent, position, size, texts, tooltips,
 * fonts, list columns, drop-down items and navigator buttons against table rows, and the rest
 * check behaviour flags. Because the window is shared across tests, a test that changes it must
 * restore it, as rowsAlignLikeTheirTitles does by clearing its list.
 */
#include "app/ReportList.h"
#include "app/SDIMain.h"
#include "archive/Clock.h"
#include "tests/support/AppTestMain.h"
#include "tests/support/ArchiveFixture.h"
#include "tests/support/Controls.h"
#include "widgets/DataNavigator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

Q_DECLARE_METATYPE(Qt::Alignment)
Q_DECLARE_METATYPE(widgets::DataNavigator::Button)

namespace {

// Returns the one visible text a control carries: a button's text, a label's text, a group box's
// title or a line edit's placeholder. It tries them in that order, and any other type gives an
// empty string. That is why frames, lists and combo boxes expect {} in the layout rows, and why
// eLoc expects its placeholder rather than its contents.
QString textOf(const QWidget* w) {
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (const auto* g = qobject_cast<const QGroupBox*>(w))
        return g->title();
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        return e->placeholderText();
    return {};
}

} // namespace

// The main window as its stored layout builds it: every control where it belongs,
// with its texts, hints, fonts, list columns and items, and nothing cut off.
class TestMainWindowLayout : public QObject {
    Q_OBJECT
    ProgramFolder m_folder;
    // Created once in initTestCase and destroyed in cleanupTestCase, so every test function sees
    // the same window and its leftover changes.
    std::unique_ptr<app::TSDIAppForm> m_window;

    // Looks up a child of the window by object name. T defaults to QWidget for checks that need no
    // subtype.
    template <typename T = QWidget> T* control(const QString& name) const {
        return child<T>(*m_window, name);
    }

private slots:
    // The default locale is set before the window is constructed, so any QLocale the window
    // creates while building sees German.
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        m_window = std::make_unique<app::TSDIAppForm>(m_folder.programFile(), archive::systemClock());
        // The window builds them itself once drawn; this one is never shown.
        m_window->buildPanels();
        // Polishing applies style and fonts now, so later calls to font(), sizeHint() and the
        // style metrics report final values although the window is never shown.
        m_window->ensurePolished();
    }

    void cleanupTestCase() { m_window.reset(); }

    void controlsSitWhereTheLayoutPutsThem_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<QSize>("size"); // invalid: sized to its content
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hint");

        const QString form = QStringLiteral("SDIAppForm");
        // Text and hint default to empty, so a row that omits them expects no text and no tooltip.
        auto row = [](const char* name, const char* kind, const QString& parent, QPoint pos, QSize size,
                      const QString& text = {}, const QString& hint = {}) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(kind) << parent << pos
                                << size << text << hint;
        };
        // Top area
        row("Panel3", "QFrame", form, {0, 3}, {203, 55});
        // OWM expects no text because it shows a picture; glyphsAndLogoLoad checks that its pixmap
        // loaded.
        row("OWM", "widgets::ClickableLabel", "Panel3", {0, 0}, {203, 53}, {},
            "Webseite der OpenWeatherMap.\nDirekter Zugriff auf den Server.");
        row("SetupBtn", "QPushButton", form, {12, 62}, {38, 25}, {}, "Einstellungen");
        row("GraphBtn", "QPushButton", form, {63, 62}, {77, 25}, "Graph");
        row("OpenBtn", "QPushButton", form, {12, 101}, {73, 25}, "Öffnen");
        row("eLoc", "QLineEdit", form, {88, 102}, {739, 24}, "Name der Stadt eingeben (z.B. Berlin, DE)",
            "Name der Stadt eingeben\noder aus der Liste auswählen.");
        // The spaces around the group box titles are part of the title, and textOf compares them
        // exactly.
        row("GroupBox1", "QGroupBox", form, {261, 12}, {135, 90}, "   Listen Verwaltung   ");
        row("ListeBtn", "QPushButton", "GroupBox1", {18, 29}, {91, 25}, "Orte Liste",
            "Liste mit vorgegebenen Orten.");
        row("SaveBtn", "QPushButton", "GroupBox1", {16, 60}, {101, 25}, "Ort speichern",
            "Aktuellen Ort speichern.");
        row("GroupBox2", "QGroupBox", form, {398, 12}, {142, 90}, "   Archiv und Report   ");
        row("ArchivBtn", "QPushButton", "GroupBox2", {8, 29}, {125, 25}, "Wetter --> Archiv",
            "Aktuellen Ort in die Historietabelle aufnehmen.");
        row("HistorieBtn", "QPushButton", "GroupBox2", {27, 60}, {87, 25}, "Historie",
            "Wetterdaten in der Historie ansehen.");
        row("GroupBox3", "QGroupBox", form, {542, 12}, {162, 90}, "Automatische Abfrage");
        row("AbfrageStartBtn", "QPushButton", "GroupBox3", {35, 20}, {91, 25}, "Start");
        row("AbfrageStopBtn", "QPushButton", "GroupBox3", {35, 51}, {88, 31}, "Stop");
        row("ExitBtn", "QPushButton", form, {720, 17}, {94, 25}, "Exit", "Schließen");
        row("cxButton1", "QPushButton", form, {720, 74}, {88, 22}, "Info");
        // Middle and bottom
        row("LocList", "QTreeWidget", form, {12, 132}, {824, 99}, {}, "Doppel Klick für Details.");
        row("Panel1", "QFrame", form, {12, 237}, {824, 107});
        row("Panel2", "QFrame", "Panel1", {0, 4}, {75, 92});
        // An invalid QSize tells the test to skip the size check, since these labels take the size
        // of their content.
        row("lLoc", "QLabel", "Panel1", {90, 4}, {});
        row("lDesc", "QLabel", "Panel1", {90, 22}, {});
        row("lWind", "QLabel", "Panel1", {90, 37}, {});
        row("lCloud", "QLabel", "Panel1", {90, 52}, {});
        row("lPrec", "QLabel", "Panel1", {90, 67}, {});
        row("lHum", "QLabel", "Panel1", {90, 82}, {});
        row("WFList", "QTreeWidget", form, {12, 350}, {822, 202});
        // Settings panel; the two drop-down lists are wider than in the original so
        // that their items can be read, and the key edit so that a whole key shows masked.
        row("SetupPanel", "QFrame", form, {12, 193}, {667, 189});
        row("Button2", "QPushButton", "SetupPanel", {26, 32}, {102, 25}, "Hole API Key");
        row("SetUpPanelExitBtn", "QPushButton", "SetupPanel", {614, 9}, {41, 28}, {}, "Panel schließen");
        row("Label4", "QLabel", "SetupPanel", {26, 76}, {}, "API Key:");
        row("eKey", "QLineEdit", "SetupPanel", {86, 73}, {250, 24});
        row("Label5", "QLabel", "SetupPanel", {25, 110}, {}, "Sprache:");
        row("cbLang", "QComboBox", "SetupPanel", {88, 109}, {210, 24});
        row("Label6", "QLabel", "SetupPanel", {20, 142}, {}, "Einheiten:");
        row("cbUnits", "QComboBox", "SetupPanel", {88, 139}, {81, 24});
        row("cxDBNavigator2", "widgets::DataNavigator", "SetupPanel", {341, 13}, {186, 25});
        // The empty title is explicit, so textOf must return "" here. nothingIsCutOff skips this
        // box for the same reason.
        row("GroupBox26", "QGroupBox", "SetupPanel", {340, 40}, {253, 121}, "");
        row("cxDBCheckBox29", "QCheckBox", "GroupBox26", {1, 3}, {245, 23},
            "Wetterdaten : automatisch abfragen ?");
        row("Label87", "QLabel", "GroupBox26", {38, 43}, {}, "1. Abfrage um :");
        row("wwDBEdit61", "QLineEdit", "GroupBox26", {132, 38}, {35, 24});
        row("Label88", "QLabel", "GroupBox26", {173, 42}, {}, "Uhr");
        row("Label89", "QLabel", "GroupBox26", {38, 69}, {}, "2. Abfrage um :");
        row("wwDBEdit62", "QLineEdit", "GroupBox26", {132, 63}, {35, 24});
        row("Label90", "QLabel", "GroupBox26", {173, 68}, {}, "Uhr");
        row("Label91", "QLabel", "GroupBox26", {38, 94}, {}, "3. Abfrage um :");
        row("wwDBEdit63", "QLineEdit", "GroupBox26", {132, 90}, {35, 24});
        row("Label92", "QLabel", "GroupBox26", {173, 93}, {}, "Uhr");
        // Saved places panel
        row("OrtePanel", "QFrame", form, {237, 172}, {361, 207});
        row("cxDBNavigator1", "widgets::DataNavigator", "OrtePanel", {20, 13}, {312, 25});
        row("AuswahlBtn", "QPushButton", "OrtePanel", {20, 44}, {75, 25}, "Auswahl");
        row("ListeExitBtn", "QPushButton", "OrtePanel", {246, 44}, {75, 25}, "Exit");
        row("OrteGrid", "QTableView", "OrtePanel", {20, 71}, {325, 120});
    }

    // The parent is matched by object name, so rows with parent SDIAppForm expect the window
    // itself as direct parent. inherits() takes the class name as text, so namespaced kinds must
    // be written in full.
    void controlsSitWhereTheLayoutPutsThem() {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QString, parent);
        QFETCH(QPoint, pos);
        QFETCH(QSize, size);
        QFETCH(QString, text);
        QFETCH(QString, hint);

        const QWidget* w = control(name);
        // On failure, the message shows the class the control really has.
        QVERIFY2(w->inherits(qPrintable(kind)), w->metaObject()->className());
        QCOMPARE(w->parentWidget()->objectName(), parent);
        QCOMPARE(w->pos(), pos);
        if (size.isValid())
            QCOMPARE(w->size(), size);
        QCOMPARE(textOf(w), text);
        QCOMPARE(w->toolTip(), hint);
    }

    // The pressure label, icon and temperature label must all sit in Panel2 and be centred
    // horizontally. Pressure is pinned to the top, temperature to the bottom, and the icon has
    // vertical stretch.
    void weatherPanelStacksPressureIconTemperature() {
        const auto* press = control<QLabel>(QStringLiteral("lPress"));
        const auto* image = control<QLabel>(QStringLiteral("Image"));
        const auto* temp = control<QLabel>(QStringLiteral("lTemp"));
        const QWidget* panel2 = control(QStringLiteral("Panel2"));
        for (const QLabel* l : {press, image, temp}) {
            QCOMPARE(l->parentWidget(), panel2);
            // Masking keeps only the horizontal bits, so the differing vertical alignments of the
            // three labels do not matter here.
            QCOMPARE(l->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        }
        QVERIFY(press->alignment() & Qt::AlignTop);
        QVERIFY(temp->alignment() & Qt::AlignBottom);
        // The icon fills what the two labels leave.
        QVERIFY(image->sizePolicy().verticalStretch() > 0);
    }

    // Before any reading is shown, each weather label must be empty and must not paint its own
    // background.
    void labelsOfTheWeatherStartEmpty() {
        for (const char* name : {"lLoc", "lDesc", "lWind", "lCloud", "lPrec", "lHum", "lPress", "lTemp"}) {
            const auto* l = control<QLabel>(QString::fromLatin1(name));
            QVERIFY2(l->text().isEmpty(), name);
            QVERIFY2(!l->autoFillBackground(), name);
        }
    }

    // Sizes are given in pixels, not points, because that is what the layout specifies. Names not
    // listed here are not checked.
    void fonts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("underline");

        auto row = [](const char* name, const char* family, int pixels, bool bold, bool underline = false) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(family) << pixels << bold
                                << underline;
        };
        // The window row is resolved by fonts() to m_window itself rather than through control().
        row("SDIAppForm", "System", 13, false);
        for (const char* name :
             {"GraphBtn", "OpenBtn", "GroupBox1", "ListeBtn", "SaveBtn", "GroupBox2", "GroupBox3",
              "AbfrageStartBtn", "AbfrageStopBtn", "cxButton1", "lDesc", "lTemp"})
            row(name, "Tahoma", 11, true);
        // Plain controls, also those inside a group box with a bold caption.
        for (const char* name : {"SetupBtn", "eLoc", "ArchivBtn", "HistorieBtn", "ExitBtn", "LocList",
                                 "WFList", "lWind", "lCloud", "lPrec", "lHum", "Button2", "eKey", "cbLang"})
            row(name, "System", 13, false);
        row("lPress", "Tahoma", 11, false);
        row("lLoc", "Tahoma", 13, true, true);
        row("cxDBCheckBox29", "Arial", 12, true);
        for (const char* name : {"Label87", "Label88", "Label89", "Label90", "Label91", "Label92"})
            row(name, "MS Sans Serif", 12, true);
    }

    void fonts() {
        QFETCH(QString, name);
        QFETCH(QString, family);
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        QFETCH(bool, underline);
        const QWidget* w = name == QLatin1String("SDIAppForm") ? m_window.get() : control(name);
        const QFont font = w->font();
        QCOMPARE(font.family(), family);
        // The size the layout asks for. The bitmap look-alikes of System and MS Sans Serif come
        // in a few sizes only and draw with the nearest, as on Windows.
        QCOMPARE(qRound(font.pointSizeF() * w->logicalDpiY() / 72.0), pixels);
        QCOMPARE(font.bold(), bold);
        QCOMPARE(font.underline(), underline);
    }

    // addRow names each row from its list and column, e.g. "WFList 4", so a failure points at one
    // header section.
    void listColumns_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("width");
        QTest::addColumn<Qt::Alignment>("alignment");

        const Qt::Alignment left = Qt::AlignLeft;
        const Qt::Alignment right = Qt::AlignRight;
        const Qt::Alignment centre = Qt::AlignHCenter;
        auto row = [](const char* list, int column, const QString& title, int width,
                      Qt::Alignment alignment) {
            QTest::addRow("%s %d", list, column)
                << QString::fromLatin1(list) << column << title << width << alignment;
        };
        row("LocList", 0, "Ort / Bereich", 220, left);
        row("LocList", 1, "Land", 220, left);
        row("LocList", 2, "Breite", 100, right);
        row("LocList", 3, "Länge", 100, right);
        row("WFList", 0, "Datum", 80, left);
        row("WFList", 1, "Beschreibung", 200, left);
        row("WFList", 2, "Temperatur", 80, centre);
        row("WFList", 3, "Wind Geschw.", 100, centre);
        row("WFList", 4, "Niederschläge", 80, right);
        row("WFList", 5, "Druck", 80, right);
        row("WFList", 6, "Luftfeuchigkeit", 80, right);
        row("WFList", 7, "Bewölkung", 80, right);
    }

    void listColumns() {
        QFETCH(QString, list);
        QFETCH(int, column);
        QFETCH(QString, title);
        QFETCH(int, width);
        QFETCH(Qt::Alignment, alignment);
        const auto* tree = control<QTreeWidget>(list);
        // Every row also checks the column count: 4 for LocList and 8 for WFList.
        QCOMPARE(tree->columnCount(), list == QLatin1String("LocList") ? 4 : 8);
        QCOMPARE(tree->headerItem()->text(column), title);
        QCOMPARE(tree->header()->sectionSize(column), width);
        // textAlignment returns an int. It is turned back into flags and masked to its horizontal
        // part before comparing.
        QCOMPARE(Qt::Alignment::fromInt(tree->headerItem()->textAlignment(column)) & Qt::AlignHorizontal_Mask,
                 alignment);
    }

    void listsAreReadOnlyReportLists_data() {
        QTest::addColumn<QString>("list");
        QTest::newRow("LocList") << QStringLiteral("LocList");
        QTest::newRow("WFList") << QStringLiteral("WFList");
    }

    // Both lists must behave as read-only, single-row report lists: no editing, whole-row
    // selection, no tree decoration, and no header clicks or sorting.
    void listsAreReadOnlyReportLists() {
        QFETCH(QString, list);
        const auto* tree = control<QTreeWidget>(list);
        QCOMPARE(tree->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(tree->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(tree->selectionMode(), QAbstractItemView::SingleSelection);
        QVERIFY(!tree->rootIsDecorated());
        QVERIFY(!tree->header()->sectionsClickable());
        QVERIFY(!tree->isSortingEnabled());
        // The selection stays visible when the list loses the focus.
        const QPalette p = tree->palette();
        // Copying the active highlight colours into the inactive group is what keeps the selected
        // row marked after the focus leaves.
        QCOMPARE(p.color(QPalette::Inactive, QPalette::Highlight),
                 p.color(QPalette::Active, QPalette::Highlight));
        QCOMPARE(p.color(QPalette::Inactive, QPalette::HighlightedText),
                 p.color(QPalette::Active, QPalette::HighlightedText));
    }

    // Adds one sample row through appendReportRow and requires each cell to take its column
    // title's alignment. The list is cleared afterwards because later tests share this window.
    void rowsAlignLikeTheirTitles() {
        auto* list = control<QTreeWidget>(QStringLiteral("WFList"));
        const QTreeWidgetItem* row =
            app::appendReportRow(list, {"13.12.2024", "Regen, leichte Brise", "7/2 °C", "3,60 m/s NW",
                                        "0,25 mm", "1013,0 hPa", "87 %", "75 %"});
        for (int c = 0; c < list->columnCount(); ++c)
            QCOMPARE(row->textAlignment(c), list->headerItem()->textAlignment(c));
        list->clear();
    }

    void placesGridSelectsWholeRows() {
        const auto* grid = control<QTableView>(QStringLiteral("OrteGrid"));
        QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectRows);
        // Grid titles are left-aligned and vertically centred, unlike the list headers, whose
        // alignment varies by column.
        QCOMPARE(grid->horizontalHeader()->defaultAlignment(), Qt::AlignLeft | Qt::AlignVCenter);
        const QPalette p = grid->palette();
        QCOMPARE(p.color(QPalette::Inactive, QPalette::Highlight),
                 p.color(QPalette::Active, QPalette::Highlight));
    }

    // Items are compared in order, with the expected start selection: index 5, German=de, for
    // cbLang, and index 0, metric, for cbUnits.
    void dropDownLists_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("selected");
        QTest::newRow("cbLang") << QStringLiteral("cbLang")
                                << QStringList{"English=en",
                                               "Russian=ru",
                                               "Italian=it",
                                               "Spanish=es",
                                               "Ukrainian=ua",
                                               "German=de",
                                               "Portuguese=pt",
                                               "Romanian=ro",
                                               "Polish=pl",
                                               "Finnish=fi",
                                               "Dutch=nl",
                                               "French=fr",
                                               "Bulgarian=bg",
                                               "Swedish=sv",
                                               "Chinese Traditional=zh_tw",
                                               "Chinese Simplified=zh",
                                               "Turkish=tr",
                                               "Croatian=hr",
                                               "Catalan=ca "}
                                << 5;
        QTest::newRow("cbUnits") << QStringLiteral("cbUnits") << QStringList{"metric", "imperial"} << 0;
    }

    // Reads every item text, not only the current one, and also requires a fixed list and a
    // pointing-hand cursor.
    void dropDownLists() {
        QFETCH(QString, name);
        QFETCH(QStringList, items);
        QFETCH(int, selected);
        const auto* combo = control<QComboBox>(name);
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        QCOMPARE(texts, items);
        QCOMPARE(combo->currentIndex(), selected);
        QVERIFY(!combo->isEditable());
        QCOMPARE(combo->cursor().shape(), Qt::PointingHandCursor);
    }

    void keyIsMasked() {
        QCOMPARE(control<QLineEdit>(QStringLiteral("eKey"))->echoMode(), QLineEdit::Password);
    }

    // Every listed control must show a pointing hand over it.
    void handCursors() {
        for (const char* name : {"OWM", "Button2", "cbLang", "cbUnits"})
            QVERIFY2(control(QString::fromLatin1(name))->cursor().shape() == Qt::PointingHandCursor, name);
    }

    // Only the tab-focus bit has to be clear, so the buttons may still take focus by click.
    void buttonsWithoutTabStop() {
        for (const char* name : {"ExitBtn", "SetUpPanelExitBtn"})
            QVERIFY2(!(control(QString::fromLatin1(name))->focusPolicy() & Qt::TabFocus), name);
    }

    // One row per navigator button, named by its enum key through QMetaEnum, e.g. "First". Hidden
    // buttons carry no hint.
    void placesNavigatorButtonsAndHints_data() {
        QTest::addColumn<widgets::DataNavigator::Button>("button");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("hint");
        using B = widgets::DataNavigator;
        auto row = [](B::Button b, bool shown, const QString& hint = {}) {
            QTest::newRow(QMetaEnum::fromType<B::Button>().valueToKey(b)) << b << shown << hint;
        };
        row(B::First, true, "Gehe zum ersten Datensatz.");
        row(B::PriorPage, false);
        row(B::Prior, true, "Gehe zum vorherigen Datensatz.");
        row(B::Next, true, "Gehe zum nächsten Datensatz.");
        row(B::NextPage, false);
        row(B::Last, true, "Gehe zum letzten Datensatz.");
        row(B::Insert, false);
        row(B::Delete, true, "Aktuellen Datensatz löschen.");
        row(B::Edit, true, "Aktuellen Datensatz bearbeiten.");
        row(B::Post, true, "Änderuen speichern.");
        row(B::Cancel, true, "Bearbeitung abbrechen");
        row(B::Refresh, true, "Datensätze neu abrufen.");
        row(B::SaveBookmark, true, "Lesezeichen auf aktuellem Datensatz setzen.");
        row(B::GotoBookmark, true, "Zum Datensatz mit Lesezeichen gehen.");
        row(B::Filter, false);
    }

    void placesNavigatorButtonsAndHints() {
        QFETCH(widgets::DataNavigator::Button, button);
        QFETCH(bool, shown);
        QFETCH(QString, hint);
        const auto* nav = control<widgets::DataNavigator>(QStringLiteral("cxDBNavigator1"));
        // isVisibleTo(nav) judges visibility relative to the navigator. This works although the
        // window itself is never shown, where isVisible() would be false for every button.
        QCOMPARE(nav->button(button)->isVisibleTo(nav), shown);
        if (shown)
            QCOMPARE(nav->hint(button), hint);
        // The record counter mask is the same for every row and is checked each time.
        QCOMPARE(nav->infoMask(), QStringLiteral("[RecordIndex] von [RecordCount]"));
    }

    // The settings navigator must show the Post button and nothing else, with no record counter
    // text.
    void settingsNavigatorOffersOnlyPost() {
        const auto* nav = control<widgets::DataNavigator>(QStringLiteral("cxDBNavigator2"));
        QCOMPARE(nav->visibleButtons(), widgets::DataNavigator::Buttons(widgets::DataNavigator::Post));
        QVERIFY(nav->infoMask().isEmpty());
    }

    void glyphsAndLogoLoad() {
        for (const char* name :
             {"SetupBtn", "SetUpPanelExitBtn", "OpenBtn", "ExitBtn", "GraphBtn", "cxButton1"}) {
            const auto* button = control<QPushButton>(QString::fromLatin1(name));
            // A 16×16 pixmap is null when the icon is empty or its image failed to load, so this
            // catches missing glyphs.
            QVERIFY2(!button->icon().pixmap(16, 16).isNull(), name);
        }
        QVERIFY(!control<QLabel>(QStringLiteral("OWM"))->pixmap().isNull());
    }

    // With the fonts installed here, every text fits the control that shows it.
    void nothingIsCutOff() {
        // Every button with text must be at least as large as its size hint in both directions.
        // Buttons with an icon and no text, such as SetupBtn, are skipped.
        for (const QAbstractButton* b : m_window->findChildren<QAbstractButton*>()) {
            if (b->text().isEmpty())
                continue;
            const QSize need = b->sizeHint();
            QVERIFY2(need.width() <= b->width() && need.height() <= b->height(),
                     qPrintable(QStringLiteral("%1 needs %2x%3, has %4x%5")
                                    .arg(b->objectName())
                                    .arg(need.width())
                                    .arg(need.height())
                                    .arg(b->width())
                                    .arg(b->height())));
        }
        // Labels are held to the same rule as buttons; empty labels and InfoPanel are left out.
        for (const QLabel* l : m_window->findChildren<QLabel*>()) {
            if (l->text().isEmpty() || l->objectName() == QLatin1String("InfoPanel"))
                continue;
            const QSize need = l->sizeHint();
            QVERIFY2(need.width() <= l->width() && need.height() <= l->height(),
                     qPrintable(QStringLiteral("%1 needs %2x%3, has %4x%5")
                                    .arg(l->objectName())
                                    .arg(need.width())
                                    .arg(need.height())
                                    .arg(l->width())
                                    .arg(l->height())));
        }
        // Builds the same style option a group box paints with and asks the style where the title
        // goes. The title's text width must fit that rectangle, and the rectangle must end inside
        // the box.
        for (const QGroupBox* g : m_window->findChildren<QGroupBox*>()) {
            if (g->title().isEmpty())
                continue;
            QStyleOptionGroupBox option;
            option.initFrom(g);
            option.text = g->title();
            option.textAlignment = g->alignment();
            option.lineWidth = 1;
            option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            const QRect label =
                g->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, g);
            QVERIFY2(label.width() >= g->fontMetrics().horizontalAdvance(g->title()) &&
                         label.right() < g->width(),
                     qPrintable(g->objectName()));
        }
        // Each item in turn can become current and be drawn in the edit field, so every item's
        // text width must fit the field's width, not just the selected one.
        for (const QComboBox* combo : m_window->findChildren<QComboBox*>()) {
            QStyleOptionComboBox option;
            option.initFrom(combo);
            const int room =
                combo->style()
                    ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
                    .width();
            for (int i = 0; i < combo->count(); ++i)
                QVERIFY2(combo->fontMetrics().horizontalAdvance(combo->itemText(i)) <= room,
                         qPrintable(QStringLiteral("%1: %2 in %3 px")
                                        .arg(combo->objectName(), combo->itemText(i))
                                        .arg(room)));
        }
        for (const QTreeWidget* tree : m_window->findChildren<QTreeWidget*>()) {
            const QHeaderView* header = tree->header();
            for (int c = 0; c < tree->columnCount(); ++c) {
                // The header elides a title that is wider than its label rectangle.
                QStyleOptionHeader option;
                option.initFrom(header);
                option.section = c;
                option.text = tree->headerItem()->text(c);
                // The rectangle starts at 0 because only the section's width and height affect the
                // label rectangle's width.
                option.rect = QRect(0, 0, header->sectionSize(c), header->height());
                const QRect label = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
                QVERIFY2(header->fontMetrics().horizontalAdvance(option.text) <= label.width(),
                         qPrintable(
                             QStringLiteral("%1: %2").arg(tree->objectName(), tree->headerItem()->text(c))));
            }
        }
    }
};

// The macro supplies the test program's main for this class.
SKYLOOM_APP_TEST_MAIN(TestMainWindowLayout)
#include "tst_mainwindow_layout.moc"
