#include "TrendWindowEntry.h"

#include "ShortDate.h"

#include <QDate>

#include <stdexcept>

namespace history {

namespace {

TrendWindowOpener& opener() {
    static TrendWindowOpener named;
    return named;
}

} // namespace

QString trendWindowTitle(const QDate& from, const QDate& to) {
    return QStringLiteral(u"Verlauf – %1 bis %2").arg(formatShortDate(from), formatShortDate(to));
}

void setTrendWindowOpener(TrendWindowOpener windowOpener) {
    opener() = std::move(windowOpener);
}

void showTrendWindow(QWidget* parent, const TrendData& data, const QString& title) {
    if (!opener())
        throw std::runtime_error(
            QStringLiteral(u"Der Verlauf kann nicht angezeigt werden: Die Diagramme sind nicht verfügbar.")
                .toStdString());
    opener()(parent, data, title);
}

} // namespace history
