#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace report {

class ReportRenderer;

// One occurrence of the searched text: page (from 0), the placed item's index on that page and
// the characters it covers.
struct TextHit {
    int page = 0;
    int item = 0;
    int start = 0;
    int length = 0;

    bool operator==(const TextHit&) const = default;
    auto operator<=>(const TextHit&) const = default;
};

// Finds text in the printed report, ignoring case, page by page without painting anything.
class ReportTextSearch {
public:
    explicit ReportTextSearch(const ReportRenderer& renderer) : m_renderer(renderer) {}

    QList<TextHit> hitsOnPage(int page, const QString& text) const;
    // The first hit after `from` (or from the first page when there is none), wrapping around at
    // the end of the report; nothing when the text does not occur.
    std::optional<TextHit> findNext(const QString& text, const std::optional<TextHit>& from) const;
    // The last hit before `from`, wrapping around at the start.
    std::optional<TextHit> findPrevious(const QString& text, const std::optional<TextHit>& from) const;

private:
    const ReportRenderer& m_renderer;
};

} // namespace report
