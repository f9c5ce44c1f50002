// A version block from a program file.
#include "about/VersionTexts.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    about::readVersionTexts(QByteArrayView(data, static_cast<qsizetype>(size)));
    return 0;
}
