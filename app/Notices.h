#pragma once

#include "archive/ArchiveReading.h"
#include "archive/PollPass.h"

#include <QList>
#include <QString>
#include <QTime>

namespace app {

// The texts of the main window's notice line for what the user's actions and the poll did. A class
// rather than free functions: PollPass is also the archive's poll pass.
class Notices {
public:
    static QString Archived(const QString& place, QTime at);
    static QString NoCurrentReading(const QString& place);
    static QString ArchiveRefused();
    // What "Wetter --> Archiv" did; at is the moment of a stored reading.
    static QString Archiving(archive::ArchiveOutcome outcome, const QString& place, const QDateTime& at);
    static QString PlaceSaved();
    // hours: the valid poll hours, ascending; switchedOn: whether the settings let the poll run.
    static QString PollingActive(const QList<int>& hours, bool switchedOn);
    static QString PollingStopped();
    // Another running program holds the archive's poll lock, so this one does not poll.
    static QString PollingElsewhere();
    static QString PollPass(QTime at, int archived, int failures);
    // The summary of a pass that started at; why it ended early, when it did.
    static QString PollPass(QTime at, const archive::PollPassResult& result, const QString& endedBecause);
};

} // namespace app
