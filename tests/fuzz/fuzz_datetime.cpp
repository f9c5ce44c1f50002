// The XML Schema date-time reader.
#include "weather/AnswerValues.h"
#include "weather/WeatherErrors.h"

#include <cstddef>
#include <cstdint>

// ReadNumber runs only when ReadXmlDateTime returned without throwing; ReadInteger has its own
// try, so it is reached whatever the first two did.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        weather::ReadXmlDateTime(text);
        weather::ReadNumber(text);
    } catch (const ConversionError&) {
    }
    try {
        weather::ReadInteger(text);
    } catch (const ConversionError&) {
    }
    // ReadNumberLenient is outside any try, so any exception it throws escapes and ends the run as
    // a finding.
    weather::ReadNumberLenient(text);
    return 0;
}
