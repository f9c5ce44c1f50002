// A report template file as the history window loads it.
#include "report/ReportError.h"
#include "report/TemplateFormat.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    report::ReportLayout layout;
    try {
        layout = report::readTemplate(bytes);
    } catch (const report::TemplateError&) {
        return 0; // refused with a message: what a bad file should get
    }
    // Whatever the reader accepts, the designer saves again and the next print reads back: the
    // writer must take it (a ReportError here escapes and counts) and give back the same layout.
    if (!(report::readTemplate(report::writeTemplate(layout)) == layout)) {
        __builtin_trap();
    }
    return 0;
}
