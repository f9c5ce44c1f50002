#pragma once

// Every row of the archive's three tables as text, to show that nothing that was there has
// been lost or changed.
#include "tests/support/ArchiveFixture.h"

// Each row with its table and key, each value quoted as SQL writes it, in key order.
QStringList everyRow(const QString& file);

// The rows of before that are missing from or changed in after.
QStringList rowsLostOrChanged(const QStringList& before, const QStringList& after);
