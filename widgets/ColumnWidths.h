#pragma once

#include <QList>

namespace widgets {

// Widths for columns that must share a room. When their natural widths need more, the widest
// columns give way first, all down to one common width and never below their minimum, while the
// narrower ones keep their widths. When even the minimums need more, the minimums are returned.
QList<int> fitWidestFirst(const QList<int>& natural, const QList<int>& minimum, int room);

} // namespace widgets
