#pragma once

#include "report/ReportLayout.h"

namespace report {

// How the rows fall onto pages. Bands have fixed heights, so counting the pages needs only the
// number of rows: this is the whole first pass. Every page carries the header at the top of the
// printable area, the footer at its bottom and as many detail bands as fit between them.
class PageMap {
public:
    // Throws ReportError when not even one detail band fits between header and footer.
    static PageMap count(const ReportLayout& layout, int rowCount);

    int pageCount() const { return m_pageCount; }
    int rowCount() const { return m_rowCount; }
    int rowsPerPage() const { return m_rowsPerPage; }
    int firstRow(int page) const; // page from 0
    int rowsOn(int page) const;

    // Tops of the bands on every page, mm from the paper's top edge.
    double headerTop() const { return m_headerTop; }
    double detailTop() const { return m_detailTop; }
    double footerTop() const { return m_footerTop; }

private:
    int m_rowCount = 0;
    int m_rowsPerPage = 1;
    int m_pageCount = 1;
    double m_headerTop = 0;
    double m_detailTop = 0;
    double m_footerTop = 0;
};

} // namespace report
