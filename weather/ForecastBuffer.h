#pragma once

#include <QString>

#include <array>

// The forecast shown last, kept for the graph window: entry i is forecast day i. Entries past
// the days shown keep their values; all are empty and zero at start.
struct TForecastBuffer {
    static constexpr int Size = 17;
    std::array<QString, Size> ForecastDates;
    std::array<double, Size> ForecastMinTemp{};
    std::array<double, Size> ForecastMaxTemp{};
    std::array<double, Size> ForecastPrecip{};
    // The unit of the temperatures ("°C" or "F"); empty until a forecast was shown.
    QString TemperatureUnits;
};
