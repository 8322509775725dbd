#pragma once
#include <string>

// The "n0" number format of coin amounts: the whole number with comma group separators and no
// decimals (1234567 -> "1,234,567", -1500 -> "-1,500").
std::string FormatN0(long long value);
