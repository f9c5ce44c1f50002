#pragma once

#include "ArchiveReading.h"
#include "PollPass.h"

#include <QList>
#include <QString>
#include <QTime>

// The texts of the main window's notice line for what the user's actions and the poll did.
namespace notices {

QString Archived(const QString& place, QTime at);
QString NoCurrentReading(const QString& place);
QString ArchiveRefused();
// What "Wetter --> Archiv" did; at is the moment of a stored reading.
QString Archiving(archive::ArchiveOutcome outcome, const QString& place, const QDateTime& at);
QString PlaceSaved();
// hours: the valid poll hours, ascending; switchedOn: whether the settings let the poll run.
QString PollingActive(const QList<int>& hours, bool switchedOn);
QString PollingStopped();
// Another running program holds the archive's poll lock, so this one does not poll.
QString PollingElsewhere();
QString PollPass(QTime at, int archived, int failures);
// The summary of a pass that started at; why it ended early, when it did.
QString PollPass(QTime at, const archive::PollPassResult& result, const QString& endedBecause);

} // namespace notices
