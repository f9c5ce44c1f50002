/*
 * Works out how report rows fall onto pages from band heights and the row count alone, without
 * drawing anything. count checks the settings, fixes the tops of the header, detail and footer
 * bands inside the content rectangle, and divides the room between header and footer by the detail
 * height to get rows per page. The page count follows from that. firstRow and rowsOn then answer
 * per-page questions from these stored numbers.
 */
#include "report/PageMap.h"

#include "report/LayoutCheck.h"
#include "report/ReportError.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace report {

namespace {

QString mm(double value) {
    return QLocale(QLocale::German).toString(value, 'f', 1) + QStringLiteral(" mm");
}

} // namespace

PageMap PageMap::count(const ReportLayout& layout, int rowCount) {
    const QString problem = settingsProblem(layout.settings);
    if (!problem.isEmpty())
        throw ReportError(problem);
    const QRectF content = layout.settings.contentRect();
    const double header = layout.band(BandKind::Header).height;
    const double detail = layout.band(BandKind::Detail).height;
    const double footer = layout.band(BandKind::Footer).height;

    PageMap map;
    // A negative row count is treated as no rows.
    map.m_rowCount = std::max(0, rowCount);
    map.m_headerTop = content.top();
    map.m_detailTop = content.top() + header;
    map.m_footerTop = content.bottom() - footer;

    const double room = content.height() - header - footer;
    // Checked before the division below, so a zero or negative detail height can never yield an
    // infinite or negative rows-per-page.
    if (detail <= 0)
        throw ReportError(QStringLiteral("Der Detailbereich des Berichts hat keine Höhe."));
    if (room < detail) {
        throw ReportError(
            QStringLiteral("Der Detailbereich (%1) passt nicht auf die Seite: zwischen Kopf- und "
                           "Fußbereich bleiben nur %2.")
                .arg(mm(detail), mm(std::max(0.0, room))));
    }
    // A hair of tolerance so that bands that fill the room exactly are not pushed to the next page.
    // The cap keeps absurdly thin bands from overflowing the count.
    map.m_rowsPerPage = static_cast<int>(std::min(std::floor(room / detail + 1e-9), 1e6));
    // Ceiling division in 64 bits, e.g. 25 rows at 10 per page gives (25 + 9) / 10 = 3. Zero rows
    // give 0, which is raised to 1 so an empty report still has one page.
    const qint64 pages = (qint64(map.m_rowCount) + map.m_rowsPerPage - 1) / map.m_rowsPerPage;
    map.m_pageCount = static_cast<int>(std::max<qint64>(1, pages));
    return map;
}

int PageMap::firstRow(int page) const {
    // Pages outside the range are clamped to the first or last page, e.g. page 7 of a 3-page map
    // at 10 rows per page gives row 20.
    return std::clamp(page, 0, m_pageCount - 1) * m_rowsPerPage;
}

int PageMap::rowsOn(int page) const {
    if (page < 0 || page >= m_pageCount)
        return 0;
    // The last page holds the remainder, e.g. 25 rows at 10 per page: page 2 gives 25 - 20 = 5.
    return std::clamp(m_rowCount - page * m_rowsPerPage, 0, m_rowsPerPage);
}

} // namespace report
