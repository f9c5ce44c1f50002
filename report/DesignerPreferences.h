#pragma once

#include <QByteArray>

namespace report {

// The designer's own preferences, kept in the user's settings under the name "RBuilder",
// apart from anything the program stores.
struct DesignerPreferences {
    QByteArray geometry; // empty: 600 × 400, centred
    bool showGrid = true;
    bool snapToGrid = true;
    double gridMm = 2.0;

    static DesignerPreferences load();
    void save() const;
};

} // namespace report
