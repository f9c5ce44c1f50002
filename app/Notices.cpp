/*
 * Builds the German texts of the notice line from fixed templates filled with places, times and
 * counts. The functions keep no state, and the two PollPass overloads share one summary format.
 */
#include "app/Notices.h"

#include <QStringList>

namespace app {

QString Notices::Archived(const QString& place, QTime at) {
    return QStringLiteral("Messwert archiviert: %1, %2").arg(place, at.toString(QStringLiteral("HH:mm")));
}

QString Notices::NoCurrentReading(const QString& place) {
    return QStringLiteral("Nichts archiviert: kein aktueller Messwert für „%1“.").arg(place);
}

QString Notices::ArchiveRefused() {
    return QStringLiteral("Nichts archiviert: das Archiv hat den Messwert nicht angenommen.");
}

QString Notices::Archiving(archive::ArchiveOutcome outcome, const QString& place, const QDateTime& at) {
    switch (outcome) {
    case archive::ArchiveOutcome::Stored:
        return Archived(place, at.time());
    case archive::ArchiveOutcome::NoReading:
        return NoCurrentReading(place);
    case archive::ArchiveOutcome::Refused:
        // Refused, and any value outside the enum, reach the refusal text below.
        break;
    }
    return ArchiveRefused();
}

QString Notices::PlaceSaved() {
    return QStringLiteral("Ort gespeichert");
}

QString Notices::PollingActive(const QList<int>& hours, bool switchedOn) {
    QStringList texts;
    for (const int hour : hours) {
        // Hours come out as plain numbers, so [6, 12, 18] reads "6, 12, 18 Uhr".
        texts << QString::number(hour);
    }
    const QString active =
        QStringLiteral("Automatische Abfrage aktiv: %1 Uhr").arg(texts.join(QStringLiteral(", ")));
    // The active hours are still named when polling is switched off, with the note appended.
    return switchedOn ? active : active + QStringLiteral(" – aber „automatisch abfragen“ ist ausgeschaltet");
}

QString Notices::PollingStopped() {
    return QStringLiteral("Automatische Abfrage gestoppt");
}

QString Notices::PollingElsewhere() {
    return QStringLiteral(
        "Keine automatische Abfrage: ein anderes laufendes Skyloom fragt für dieses Archiv schon ab");
}

QString Notices::PollPass(QTime at, int archived, int failures) {
    return QStringLiteral("Abfrage %1: %2 %3 archiviert, %4 Fehler")
        .arg(at.toString(QStringLiteral("HH:mm")))
        .arg(archived)
        .arg(archived == 1 ? QStringLiteral("Ort") : QStringLiteral("Orte"))
        .arg(failures);
}

QString Notices::PollPass(QTime at, const archive::PollPassResult& result, const QString& endedBecause) {
    const QString summary = PollPass(at, result.archived, result.failures());
    // The reason is added only when the pass is incomplete and the reason is non-empty. Otherwise
    // the bare summary stands, e.g. "Abfrage 06:00: 3 Orte archiviert, 1 Fehler".
    return result.complete || endedBecause.isEmpty() ? summary
                                                     : summary + QStringLiteral(" – ") + endedBecause;
}

} // namespace app
