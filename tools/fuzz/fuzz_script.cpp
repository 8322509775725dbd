// Fuzz target: the driver script reader and its command checks (the whole command table of the
// game). A script is accepted or refused with one line naming it; it never crashes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/driver/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<ScriptCommand> script;
    std::string error;
    if (!ParseScript(text, script, error) && error.rfind("script line ", 0) != 0) __builtin_trap();
    return 0;
}
