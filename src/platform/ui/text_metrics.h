#pragma once
#include <string>

// How the game's typeface (DejaVu Sans Bold, which every back end draws texts with) sets a line:
// the advance of each letter and where the capitals and the descenders reach, as shares of the
// font size. Taken from the font itself, so a box can be fitted to a text before anything is drawn
// and headless runs lay texts out exactly as drawn ones do.
namespace TextMetrics {
inline constexpr float CapHeight = 1493.0f / 2048;  // capitals' height, share of the font size
// A line is drawn as the font's line image (ascent 1901 + descent 483 units) centred on its middle,
// so from the middle the capitals reach up this far, the baseline sits this far down, and a
// descender (g, p, y, a comma) reaches this far down.
inline constexpr float CapTop = (1493.0f - (1901.0f + 483.0f) / 2 + 483.0f) / 2048;
inline constexpr float BaselineDown = ((1901.0f + 483.0f) / 2 - 483.0f) / 2048;
inline constexpr float DescenderDown = (1901.0f + 483.0f) / 2 / 2048;

// The advance of one character (a Unicode code point) as a share of the font size.
float Advance(unsigned codePoint);
// The width of a line (UTF-8, no newline and no markup) at `size`.
float LineWidth(const std::string& line, float size);
float LineWidth(const char* begin, const char* end, float size);
// Whether a line has letters that hang below the baseline.
bool HasDescender(const std::string& line);
}  // namespace TextMetrics
