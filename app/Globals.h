#pragma once

#include "weather/ForecastBuffer.h"

#include <QString>

// Data that the main window hands to the other windows. Zero and empty at start.

namespace app {

inline constexpr int ForecastSlots = TForecastBuffer::Size;

// Folder of the program file, with its trailing separator.
extern QString AppPath;
// The place that the last search by Enter, by the places list or by the poll was for.
extern QString CurrentPlace;

// The forecast shown last, one entry per day from today (ForecastDates, ForecastMinTemp,
// ForecastMaxTemp, ForecastPrecip).
extern TForecastBuffer ForecastBuffer;

// The whole hours of the day at which the saved places are polled.
extern qint16 PollHour1;
extern qint16 PollHour2;
extern qint16 PollHour3;

} // namespace app
