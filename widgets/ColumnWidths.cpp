#include "widgets/ColumnWidths.h"

#include <algorithm>
#include <numeric>

namespace widgets {

namespace {

QList<int> capped(const QList<int>& natural, const QList<int>& minimum, int cap) {
    QList<int> widths;
    for (qsizetype i = 0; i < natural.size(); ++i)
        widths << std::max(minimum.value(i), std::min(natural.at(i), cap));
    return widths;
}

int sum(const QList<int>& widths) {
    return std::accumulate(widths.begin(), widths.end(), 0);
}

} // namespace

QList<int> fitWidestFirst(const QList<int>& natural, const QList<int>& minimum, int room) {
    if (sum(natural) <= room || natural.isEmpty())
        return natural;
    // The highest common width that still fits.
    int low = 0;
    int high = *std::max_element(natural.begin(), natural.end());
    while (low < high) {
        const int cap = (low + high + 1) / 2;
        if (sum(capped(natural, minimum, cap)) <= room)
            low = cap;
        else
            high = cap - 1;
    }
    QList<int> widths = capped(natural, minimum, low);
    if (sum(widths) > room)
        return widths;
    // What the cap leaves over goes to the columns that gave way, a pixel each from the left.
    int left = room - sum(widths);
    for (qsizetype i = 0; i < widths.size() && left > 0; ++i) {
        if (widths.at(i) == low && natural.at(i) > low) {
            ++widths[i];
            --left;
        }
    }
    return widths;
}

} // namespace widgets
