// What a user types into the place box, and the wind names the service sends.
#include "weather/SearchText.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString searched = weather::SearchTextFromInput(text);
    // Every character becomes at most two; nothing beyond the first 255 typed ones survives.
    if (searched.size() > 2 * weather::MaximumSearchTextLength) {
        __builtin_trap();
    }
    weather::TranslateWindText(text);
    return 0;
}
