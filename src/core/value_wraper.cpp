/*
 * Deals with stored text that does not fit its wrapper: one function warns about unreadable
 * records, the other fits a JSON number into an int. Both remember the last text reported through
 * lastReported, so a repeated read stays quiet until a different bad text turns up.
 */
#include "core/value_wraper.h"

#include <cmath>
#include <limits>

#include "platform/base/log.h"

void ReportUnreadableValue(const std::string& saveKey, const std::string& storedText,
                           std::optional<std::string>& lastReported) {
    // Coin displays read every frame; one warning per bad text is enough to find the fault.
    if (lastReported && *lastReported == storedText) return;
    lastReported = storedText;
    constexpr size_t shown = 80;  // characters of the bad text quoted in the warning
    std::string quoted = storedText.substr(0, shown);
    if (storedText.size() > shown) quoted += "...";
    Log::Warning("ValueWraper: the text stored under \"" + saveKey + "\" is not a value record (\"" + quoted +
                 "\"); reading the default");
}

// The value must already be a JSON number, since get<double> throws on other types.
std::optional<int> StoredInt(const std::string& saveKey, const Json& value, const std::string& storedText,
                             std::optional<std::string>& lastReported) {
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    // The JSON library counts unsigned numbers as integers too, so they are excluded here and
    // tested separately.
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        long long i = value.get<long long>();
        if (i >= lo && i <= hi) return static_cast<int>(i);
    } else if (value.is_number_unsigned() && value.get<unsigned long long>() <= static_cast<unsigned long long>(hi)) {
        return static_cast<int>(value.get<unsigned long long>());
    }
    // Fractions and out-of-range integers arrive here: 3000000000 becomes 2147483647 and -2.7
    // becomes -2.
    double d = value.get<double>();
    if (std::isnan(d)) return std::nullopt;
    // The limits are tested before the cast because converting an out-of-range double to int is
    // undefined.
    int n = d <= lo   ? std::numeric_limits<int>::min()
            : d >= hi ? std::numeric_limits<int>::max()
                      : static_cast<int>(std::trunc(d));
    if (!lastReported || *lastReported != storedText) {
        lastReported = storedText;
        Log::Warning("ValueWraper: the number stored under \"" + saveKey + "\" (" + value.dump() +
                     ") is not an int; reading " + std::to_string(n));
    }
    return n;
}
