// Bytes from the service, as each of the readers takes them.
#include "weather/Protocol.h"
#include "weather/WeatherErrors.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray body(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    TRequestRecord request;
    request.Units = size % 2 ? QStringLiteral("metric") : QStringLiteral("imperial");
    try {
#if defined(SKYLOOM_FUZZ_FIND)
        TCities places;
        weather::ReadLocationsAnswer(body, request, places);
#elif defined(SKYLOOM_FUZZ_WEATHER)
        TWeatherRecord record;
        weather::ReadWeatherAnswer(body, request, record);
#elif defined(SKYLOOM_FUZZ_THREEHOUR)
        TWeatherData days;
        weather::ReadThreeHourForecastAnswer(body, request, days);
#else
        TWeatherData days;
        weather::ReadForecastAnswer(body, request, days);
#endif
    } catch (const ConversionError&) {
        // A malformed number or date is a reported outcome, not a finding.
    }
    return 0;
}
