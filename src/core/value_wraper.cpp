#include "core/value_wraper.h"

#include "platform/base/log.h"

void ReportUnreadableValue(const std::string& saveKey, const std::string& storedText,
                           std::optional<std::string>& lastReported) {
    // Coin displays read every frame; one warning per bad text is enough to find the fault.
    if (lastReported && *lastReported == storedText) return;
    lastReported = storedText;
    constexpr size_t shown = 80;  // characters of the bad text quoted in the warning
    std::string quoted = storedText.size() > shown ? storedText.substr(0, shown) + "..." : storedText;
    Log::Warning("ValueWraper: the text stored under \"" + saveKey + "\" is not a value record (\"" + quoted +
                 "\"); reading the default");
}
