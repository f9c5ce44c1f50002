#pragma once

#include <QRectF>

class QChartView;
class QPrinter;
class QWidget;

namespace graph {

// Room left free around a printed chart, in per cent of the printable area.
struct PrintMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    QRectF inside(const QRectF& area) const;
};

// Prints one chart as a job of its own: one landscape page on the given printer, the chart
// inside the margins. Afterwards the printer has its previous orientation again, also when
// the job fails. Throws GraphError when the printer cannot be opened.
class ChartPrinter {
public:
    static void print(QChartView& chart, QPrinter& printer, const PrintMargins& margins);
    // Whether the printer can print: it writes a file, or a printer is installed. Otherwise
    // tells the user why nothing is printed.
    static bool ready(const QPrinter& printer, QWidget* parent);
};

} // namespace graph
