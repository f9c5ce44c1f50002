#include "archive/SavedPlaces.h"

#include "archive/ArchiveTable.h"

namespace archive {

namespace {
const QString kPlaceField = QStringLiteral("Orte");
}

SavePlaceResult SavePlace(ArchiveTable& orte, const QString& placeName) {
    // No place picked (e.g. before the first search): a nameless row would only be clutter.
    if (placeName.isEmpty()) {
        return SavePlaceResult::NotStored;
    }
    if (orte.Locate(kPlaceField, placeName)) {
        return SavePlaceResult::AlreadyThere;
    }
    return orte.Append({{kPlaceField, placeName}}) ? SavePlaceResult::Saved : SavePlaceResult::NotStored;
}

} // namespace archive
