#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

class TWeatherForecast;

// Base of the objects that can copy themselves into another of their kind.
class TPersistent {
public:
    virtual ~TPersistent() = default;
    virtual QString ClassName() const = 0;
    // Copies this object into Dest; raises AssignmentError when Dest is of another kind or null.
    virtual void AssignTo(TPersistent* Dest) const;

protected:
    TPersistent() = default;
    TPersistent(const TPersistent&) = default;
    TPersistent& operator=(const TPersistent&) = default;
    [[noreturn]] void RaiseAssignError(const TPersistent* Dest) const;
};

// A number with its unit, read-only for callers; the weather component fills it.
class TMeasuredValue : public TPersistent {
public:
    QString ClassName() const override { return QStringLiteral("TMeasuredValue"); }

    double Value() const { return FValue; }
    const QString& Units() const { return FUnits; }
    double Max() const { return FMax; }
    double Min() const { return FMin; }
    // The value with APrecision decimals in the user's locale, a blank and the unit, trimmed.
    QString Text(quint8 APrecision) const;

    void Clear();
    void AssignTo(TPersistent* Dest) const override;

private:
    friend class TWeatherForecast;
    friend class TWeatherConditions;
    friend struct WeatherTestAccess;
    double FValue = 0;
    QString FUnits;
    double FMax = 0;
    double FMin = 0;
};

// The conditions of one reading: the current weather or one forecast day.
class TWeatherConditions : public TPersistent {
public:
    TWeatherConditions() = default;
    TWeatherConditions(const TWeatherConditions&) = delete;
    TWeatherConditions& operator=(const TWeatherConditions&) = delete;

    QString ClassName() const override { return QStringLiteral("TWeatherConditions"); }

    const TMeasuredValue& Temperature() const { return FTemp; }
    const TMeasuredValue& Pressure() const { return FPress; }
    const TMeasuredValue& WindSpeed() const { return FWindSpeed; }
    const QString& WindDirection() const { return FWindDir; }
    const QString& WindText() const { return FWindText; }
    const TMeasuredValue& Precipitations() const { return FPrecs; }
    const TMeasuredValue& Humidity() const { return FHum; }
    const TMeasuredValue& Cloudiness() const { return FClouds; }
    const QString& Text() const { return FText; }
    const QDateTime& Timestamp() const { return FTimestamp; }
    const QString& WeatherIcon() const { return FIcon; }
    const QString& WeatherCode() const { return FCode; }

    void Clear();
    void AssignTo(TPersistent* Dest) const override;

private:
    friend class TWeatherForecast;
    friend struct WeatherTestAccess;
    TMeasuredValue FPress;
    TMeasuredValue FTemp;
    TMeasuredValue FHum;
    TMeasuredValue FPrecs;
    TMeasuredValue FWindSpeed;
    QString FWindDir;
    TMeasuredValue FClouds;
    QString FWindText;
    QString FText;
    QString FIcon;
    QString FCode;
    QDateTime FTimestamp;
};
