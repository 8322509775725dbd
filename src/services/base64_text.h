#pragma once
#include <optional>
#include <string>

// Bytes as base64 text (RFC 4648, padded), so a recorded run of any bytes fits a JSON string.
namespace Base64Text {
std::string Encode(const std::string& bytes);
std::optional<std::string> Decode(const std::string& text);  // nothing when it is not base64
}  // namespace Base64Text
