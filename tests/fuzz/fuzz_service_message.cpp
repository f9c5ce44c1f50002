// The message of a JSON error answer.
#include "weather/Protocol.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString message = ExtractServiceMessage(text);
    // An extracted message may never be longer than the answer text it came from; a longer one
    // traps and counts as a crash.
    if (message.size() > text.size()) {
        __builtin_trap();
    }
    return 0;
}
