#pragma once

#include <QString>

namespace archive {

class ArchiveTable;

enum class SavePlaceResult {
    Saved,        // stored; the new row is the current one
    AlreadyThere, // a row with exactly this name exists and is now current; the window says so
    NotStored,    // the store refused the row, or there was no name; nothing is shown
};

// Adds a place to Orte under the name the service gave it. The look-up for an existing row
// is exact and case-sensitive, after the conversion a stored name goes through, so "koeln"
// and "Koeln" are two places. IsAbfrage stays empty: a new place is not polled until it is
// ticked. Throws StoreError when the table is closed.
SavePlaceResult SavePlace(ArchiveTable& orte, const QString& placeName);

} // namespace archive
