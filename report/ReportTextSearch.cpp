/*
 * Searches the report's text by composing pages through the renderer and scanning each placed
 * item's text, without painting. findNext and findPrevious visit pages in a ring that starts at
 * the page of the given hit. They pick the first hit beyond it in TextHit's ordering of page,
 * item, start and length. Every visited page is composed anew.
 */
#include "report/ReportTextSearch.h"

#include "report/ReportRenderer.h"

namespace report {

QList<TextHit> ReportTextSearch::hitsOnPage(int page, const QString& text) const {
    QList<TextHit> hits;
    // An empty text would match at every position without advancing, so it yields no hits.
    if (text.isEmpty())
        return hits;
    const QList<PlacedItem> items = m_renderer.composePage(page);
    for (int i = 0; i < items.size(); ++i) {
        const QString& itemText = items[i].text;
        // Matches do not overlap: the search resumes after the end of the last match, so "aa" in
        // "aaa" gives one hit at 0.
        for (qsizetype at = itemText.indexOf(text, 0, Qt::CaseInsensitive); at >= 0;
             at = itemText.indexOf(text, at + text.size(), Qt::CaseInsensitive)) {
            hits.append({page, i, static_cast<int>(at), static_cast<int>(text.size())});
        }
    }
    return hits;
}

std::optional<TextHit> ReportTextSearch::findNext(const QString& text,
                                                  const std::optional<TextHit>& from) const {
    const int pages = m_renderer.pageCount();
    const int startPage = from ? from->page : 0;
    // One page more than the report has, to come back round to hits before `from` on its own page.
    for (int step = 0; step <= pages; ++step) {
        const int page = (startPage + step) % pages;
        for (const TextHit& hit : hitsOnPage(page, text)) {
            if (!from || step == pages || step > 0 || *from < hit)
                return hit;
        }
    }
    return std::nullopt;
}

std::optional<TextHit> ReportTextSearch::findPrevious(const QString& text,
                                                      const std::optional<TextHit>& from) const {
    const int pages = m_renderer.pageCount();
    const int startPage = from ? from->page : pages - 1;
    for (int step = 0; step <= pages; ++step) {
        // Adding `pages` keeps the index non-negative. For example, from page 0 at step 1 with 3
        // pages gives ((-1 % 3) + 3) % 3 = 2.
        const int page = ((startPage - step) % pages + pages) % pages;
        const QList<TextHit> hits = hitsOnPage(page, text);
        // Walking the page's hits backwards returns the last one that lies before `from`.
        for (auto it = hits.crbegin(); it != hits.crend(); ++it) {
            if (!from || step == pages || step > 0 || *it < *from)
                return *it;
        }
    }
    return std::nullopt;
}

} // namespace report
