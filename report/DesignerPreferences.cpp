/*
 * Reads and writes the designer's preferences through QSettings, both calls opening the same
 * settings scope so load sees what save wrote. Any key that is missing keeps the struct's default.
 */
#include "report/DesignerPreferences.h"

#include <QSettings>

namespace report {

DesignerPreferences DesignerPreferences::load() {
    QSettings settings(QStringLiteral("RBuilder"), QStringLiteral("Designer"));
    DesignerPreferences preferences;
    preferences.geometry = settings.value(QStringLiteral("Geometry")).toByteArray();
    preferences.showGrid = settings.value(QStringLiteral("ShowGrid"), preferences.showGrid).toBool();
    preferences.snapToGrid = settings.value(QStringLiteral("SnapToGrid"), preferences.snapToGrid).toBool();
    bool ok = false;
    // A grid size that is missing, not a number or outside 0.5 to 50 mm is ignored and the default
    // 2.0 stays; a stored 0.2, for example, loads as 2.0.
    const double grid = settings.value(QStringLiteral("GridSize")).toDouble(&ok);
    if (ok && grid >= 0.5 && grid <= 50)
        preferences.gridMm = grid;
    return preferences;
}

void DesignerPreferences::save() const {
    QSettings settings(QStringLiteral("RBuilder"), QStringLiteral("Designer"));
    settings.setValue(QStringLiteral("Geometry"), geometry);
    settings.setValue(QStringLiteral("ShowGrid"), showGrid);
    settings.setValue(QStringLiteral("SnapToGrid"), snapToGrid);
    settings.setValue(QStringLiteral("GridSize"), gridMm);
}

} // namespace report
