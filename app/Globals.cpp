/*
 * Definitions of the shared globals, each starting zero or empty.
 */
#include "app/Globals.h"

namespace app {

QString AppPath;
QString CurrentPlace;

TForecastBuffer ForecastBuffer;

qint16 PollHour1 = 0;
qint16 PollHour2 = 0;
qint16 PollHour3 = 0;

} // namespace app
