/*
 * Copies and clears the conditions objects. AssignTo copies only into an object of the matching
 * dynamic type and otherwise throws AssignmentError through RaiseAssignError. TWeatherConditions
 * copies its six measured values through their own AssignTo, then its strings and timestamp.
 */
#include "weather/WeatherConditions.h"

#include "weather/WeatherErrors.h"

#include <QLocale>

void TPersistent::AssignTo(TPersistent* Dest) const {
    RaiseAssignError(Dest);
}

void TPersistent::RaiseAssignError(const TPersistent* Dest) const {
    // A null Dest is named "nil" in the message.
    const QString target = Dest ? Dest->ClassName() : QStringLiteral("nil");
    throw AssignmentError(
        QStringLiteral("%1 kann nicht einem %2 zugewiesen werden").arg(ClassName(), target));
}

QString TMeasuredValue::Text(quint8 APrecision) const {
    QLocale locale;
    // Without group separators, 1013 stays "1013" even in locales that would write "1.013".
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const QString number = locale.toString(FValue, 'f', APrecision);
    // The trim drops the blank when there is no unit: 21.5 with an empty unit gives "21.5".
    return (number + QLatin1Char(' ') + FUnits).trimmed();
}

void TMeasuredValue::Clear() {
    FValue = 0;
    FUnits.clear();
    FMax = 0;
    FMin = 0;
}

void TMeasuredValue::AssignTo(TPersistent* Dest) const {
    auto* target = dynamic_cast<TMeasuredValue*>(Dest);
    if (!target) {
        // RaiseAssignError never returns, so the copy below never runs with a null target.
        RaiseAssignError(Dest);
    }
    target->FValue = FValue;
    target->FUnits = FUnits;
    target->FMax = FMax;
    target->FMin = FMin;
}

void TWeatherConditions::Clear() {
    for (TMeasuredValue* value : {&FPress, &FTemp, &FHum, &FPrecs, &FWindSpeed, &FClouds}) {
        value->Clear();
    }
    FWindDir.clear();
    FWindText.clear();
    FText.clear();
    FIcon.clear();
    FCode.clear();
    FTimestamp = QDateTime();
}

void TWeatherConditions::AssignTo(TPersistent* Dest) const {
    auto* target = dynamic_cast<TWeatherConditions*>(Dest);
    if (!target) {
        // Throws before any member is copied, so a rejected Dest is left untouched.
        RaiseAssignError(Dest);
    }
    FPress.AssignTo(&target->FPress);
    FTemp.AssignTo(&target->FTemp);
    FHum.AssignTo(&target->FHum);
    FPrecs.AssignTo(&target->FPrecs);
    FWindSpeed.AssignTo(&target->FWindSpeed);
    FClouds.AssignTo(&target->FClouds);
    target->FWindDir = FWindDir;
    target->FWindText = FWindText;
    target->FText = FText;
    target->FIcon = FIcon;
    target->FCode = FCode;
    target->FTimestamp = FTimestamp;
}
