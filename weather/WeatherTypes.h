#pragma once

#include "weather/RequestFailure.h"

#include <QDateTime>
#include <QString>
#include <QVector>
#include <QtGlobal>

// Unit system the service answers in; the ordinal is the position in the settings panel's list.
enum class TUnits : quint8 { Metric, Imperial };

// Language of the service's descriptive texts, in the order of the settings panel's list.
enum class TLanguage : quint8 {
    English,
    Russian,
    Italian,
    Spanish,
    Ukrainian,
    German,
    Portuguese,
    Romanian,
    Polish,
    Finnish,
    Dutch,
    French,
    Bulgarian,
    Swedish,
    ChineseTraditional,
    ChineseSimplified,
    Turkish,
    Croatian,
    Catalan,
};
inline constexpr int LanguageCount = 19;

// One reported quantity. A date-time of "zero" is an invalid QDateTime.
struct TValue {
    QString Name;
    QString Code;
    double Value = 0;
    double Min = 0;
    double Max = 0;
    QString Units;
    QString Icon;
};

struct TTemperature {
    TValue Value;
    double Night = 0;
    double Eve = 0;
    double Morn = 0;
};

struct TWind {
    TValue Speed;
    TValue Direction;
};

struct TCity {
    qint64 ID = 0;
    QString Name;
    double Lon = 0;
    double Lat = 0;
    QString Country;
    QDateTime Sunrise;
    QDateTime Sunset;
};

struct TWeatherRecord {
    TCity City;
    TTemperature Temp;
    TValue Humidity;
    TValue Pressure;
    TWind Wind;
    TValue Clouds;
    TValue Visibility;
    TValue Precipitation;
    TValue Weather;
    QDateTime TimeStamp;
    QDateTime _MoonPhaseTime;
    QString _MoonPhaseText;
    qint32 _MoonPhase = 0;
};

using TCities = QVector<TCity>;
using TWeatherData = QVector<TWeatherRecord>;

// Parameters of one request and the text of its last failure.
struct TRequestRecord {
    QString Key;
    QString Location;
    QString Lang;
    QString Units;
    quint8 NumberOfDays = 0;
    QString ErrorMessage;
    weather::RequestFailure Failure; // what kind of failure ErrorMessage describes
};
