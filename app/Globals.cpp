#include "Globals.h"

QString AppPath;
QString CurrentPlace;

std::array<QString, ForecastSlots> ForecastDates{};
std::array<double, ForecastSlots> ForecastMinTemp{};
std::array<double, ForecastSlots> ForecastMaxTemp{};
std::array<double, ForecastSlots> ForecastPrecip{};

qint16 PollHour1 = 0;
qint16 PollHour2 = 0;
qint16 PollHour3 = 0;
