/*
 * Sets up the history table. historyColumns lists each column's field, its grid title with "~"
 * marking a line break, and a width in characters. setUpHistoryGrid installs a header with
 * two-line titles, a row indicator, a striped cell delegate, and the caller's column and selection
 * models, then sizes each column. fitColumnsToView later fits those widths into the room the view
 * has beside its vertical scroll bar. The grid is read-only and selects one whole row at a time.
 */
#include "history/HistoryGrid.h"

#include "widgets/ColumnWidths.h"
#include "widgets/GridDelegates.h"
#include "widgets/LongTime.h"
#include "widgets/ShortDate.h"
#include "widgets/TitleButtonHeader.h"

#include <QDate>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QTableView>
#include <QTime>

#include <algorithm>

namespace history {

namespace {

// Windows' colours behind the grid's settings.
const QColor kInactiveCaptionGradient(215, 228, 242);
const QColor kInfoBackground(255, 255, 225);
const QColor kNavy(0, 0, 128);
const QColor kTitleColour(183, 206, 236);

QFont gridFont(int pointSize, bool bold) {
    QFont font(QStringLiteral("Tahoma"), pointSize);
    font.setBold(bold);
    // Grid text is plain Latin: drawing it without shaping makes a screen of cells much cheaper.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

} // namespace

const QList<widgets::GridColumn>& historyColumns() {
    // Built once on first call and shared by every caller after that.
    static const QList<widgets::GridColumn> columns{
        {QStringLiteral("Datum"), QStringLiteral("Datum"), 10},
        {QStringLiteral("Uhrzeit"), QStringLiteral("Uhrzeit"), 8},
        {QStringLiteral("Ort"), QStringLiteral("Ort"), 20},
        {QStringLiteral("Temperatur"), QStringLiteral("Tem~peratur"), 8},
        {QStringLiteral("Beschreibung"), QStringLiteral("Beschreibung"), 20},
        {QStringLiteral("Bewoelkung"), QStringLiteral("Bewöl~kung"), 6},
        {QStringLiteral("Druck"), QStringLiteral("Druck"), 8},
        {QStringLiteral("LuftFeuchtigkeit"), QStringLiteral("Luft~Feuchtigkeit"), 8},
        {QStringLiteral("Niederschlag"), QStringLiteral("Nieder~schlag"), 8},
        {QStringLiteral("Wind"), QStringLiteral("Wind"), 15},
        {QStringLiteral("Windrichtung"), QStringLiteral("Wind~richtung"), 5},
    };
    return columns;
}

HistoryGridParts setUpHistoryGrid(QTableView& grid, widgets::ColumnListModel& columns,
                                  QItemSelectionModel& selection) {
    HistoryGridParts parts;
    grid.setFont(gridFont(8, false));

    // Parented to the grid, so the grid deletes it along with itself.
    parts.header = new widgets::TitleButtonHeader(&grid);
    parts.header->setTitleFont(gridFont(10, true));
    parts.header->setTitleColour(kTitleColour);
    parts.header->setTitleTextColour(grid.palette().color(QPalette::WindowText));
    // Two lines, because titles such as "Tem~peratur" break at the "~".
    parts.header->setTitleLineCount(2);
    parts.header->setSectionResizeMode(QHeaderView::Interactive);
    parts.header->setStretchLastSection(false);
    grid.setHorizontalHeader(parts.header);

    auto* indicator = new widgets::RowIndicatorHeader(&grid);
    // Row height is the grid font's line height plus 4 pixels.
    indicator->setDefaultSectionSize(QFontMetrics(grid.font()).height() + 4);
    grid.setVerticalHeader(indicator);

    parts.delegate = new widgets::GridCellDelegate(&grid);
    parts.delegate->setRowColours(kInactiveCaptionGradient, kInfoBackground);
    parts.delegate->setHighlightColours(kNavy, Qt::white);
    parts.delegate->setTextColour(Qt::black);
    grid.setItemDelegate(parts.delegate);

    grid.setModel(&columns);
    // setModel made a selection model of its own; the caller's replaces it so others can share the
    // selection, and the replaced one is deleted here because setSelectionModel does not delete
    // it.
    QItemSelectionModel* own = grid.selectionModel();
    grid.setSelectionModel(&selection);
    delete own;

    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.setSelectionMode(QAbstractItemView::SingleSelection);
    grid.setTabKeyNavigation(true);
    grid.setShowGrid(true);
    grid.setWordWrap(false);
    grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid.setCornerButtonEnabled(false);

    // The width of "0" serves as the unit for each column's width in characters.
    const int charWidth = QFontMetrics(grid.font()).horizontalAdvance(QLatin1Char('0'));
    // The window draws the current row bold; its date and time still show whole.
    QFont bold = grid.font();
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    const QHash<QString, QString> widestValues{
        {QStringLiteral("Datum"), widgets::formatShortDate(QDate(2000, 12, 28))},
        {QStringLiteral("Uhrzeit"), widgets::formatLongTime(QTime(20, 58, 58))}};
    for (int c = 0; c < columns.columnCount(); ++c) {
        const widgets::GridColumn& column = columns.columns().at(c);
        // Columns without a sample value measure an empty string, giving 0.
        const int value = boldMetrics.horizontalAdvance(widestValues.value(column.field));
        // E.g. a 10-character column with a 6-pixel "0" needs 60; the title width is reduced by 6
        // because 6 is added back below.
        const int text = std::max({column.widthChars * charWidth, value, parts.header->titleWidth(c) - 6});
        // The 6 pixels leave room around the text.
        grid.setColumnWidth(c, text + 6);
    }
    return parts;
}

void fitColumnsToView(QTableView& grid) {
    // Polishing first makes font and style final before anything is measured.
    grid.ensurePolished();
    const auto* header = qobject_cast<const widgets::TitleButtonHeader*>(grid.horizontalHeader());
    QList<int> natural;
    QList<int> minimum;
    for (int c = 0; c < grid.model()->columnCount(); ++c) {
        natural << grid.columnWidth(c);
        // Title widths are the minimum only with a TitleButtonHeader; any other header allows 0.
        minimum << (header ? header->titleWidth(c) : 0);
    }
    // As wide as the rows can be with the vertical scroll bar shown, so that it never hides a column.
    const QHeaderView* indicator = grid.verticalHeader();
    // Subtracts both frame sides, the row indicator at its larger width and the scroll bar's width
    // from the view's width.
    const int room = grid.width() - 2 * grid.frameWidth() -
                     qMax(indicator->minimumWidth(), indicator->sizeHint().width()) -
                     grid.verticalScrollBar()->sizeHint().width();
    const QList<int> widths = widgets::fitWidestFirst(natural, minimum, room);
    // Sets as many columns as the returned list holds.
    for (int c = 0; c < widths.size(); ++c)
        grid.setColumnWidth(c, widths.at(c));
}

} // namespace history
