// Fuzz target: the date-and-time parser that reads the clock option, the clock command and a
// world-time answer's "datetime". It accepts or refuses; it never crashes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/services/device_clock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (auto iso = DeviceClock::ParseIso(text)) {
        const CivilTime& t = iso->local;
        if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour < 0 || t.hour > 23) __builtin_trap();
    }
    return 0;
}
