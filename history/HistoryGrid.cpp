#include "HistoryGrid.h"

#include "GridDelegates.h"
#include "TitleButtonHeader.h"

#include <QFont>
#include <QFontMetrics>
#include <QItemSelectionModel>
#include <QTableView>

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

const QList<GridColumn>& historyColumns() {
    static const QList<GridColumn> columns{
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

HistoryGridParts setUpHistoryGrid(QTableView& grid, ColumnListModel& columns,
                                  QItemSelectionModel& selection) {
    HistoryGridParts parts;
    grid.setFont(gridFont(8, false));

    parts.header = new TitleButtonHeader(&grid);
    parts.header->setTitleFont(gridFont(10, true));
    parts.header->setTitleColour(kTitleColour);
    parts.header->setTitleTextColour(grid.palette().color(QPalette::WindowText));
    parts.header->setTitleLineCount(2);
    parts.header->setSectionResizeMode(QHeaderView::Interactive);
    parts.header->setStretchLastSection(false);
    grid.setHorizontalHeader(parts.header);

    auto* indicator = new RowIndicatorHeader(&grid);
    indicator->setDefaultSectionSize(QFontMetrics(grid.font()).height() + 4);
    grid.setVerticalHeader(indicator);

    parts.delegate = new GridCellDelegate(&grid);
    parts.delegate->setRowColours(kInactiveCaptionGradient, kInfoBackground);
    parts.delegate->setHighlightColours(kNavy, Qt::white);
    parts.delegate->setTextColour(Qt::black);
    grid.setItemDelegate(parts.delegate);

    grid.setModel(&columns);
    QItemSelectionModel* own = grid.selectionModel();
    grid.setSelectionModel(&selection);
    delete own;

    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.setSelectionMode(QAbstractItemView::SingleSelection);
    grid.setTabKeyNavigation(true);
    grid.setShowGrid(true);
    grid.setWordWrap(true);
    grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid.setCornerButtonEnabled(false);

    const int charWidth = QFontMetrics(grid.font()).horizontalAdvance(QLatin1Char('0'));
    for (int c = 0; c < columns.columnCount(); ++c) {
        const int width = columns.columns().at(c).widthChars * charWidth + 6;
        grid.setColumnWidth(c, qMax(width, parts.header->titleWidth(c)));
    }
    return parts;
}

} // namespace history
