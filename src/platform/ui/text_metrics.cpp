/*
 * Works out how wide a line of text is from fixed advances alone, with no renderer involved.
 * LineWidth decodes the UTF-8 bytes one code point at a time, asks Advance for each one's share of
 * the font size, and scales the sum once at the end. Nothing is kept between calls.
 */
#include "platform/ui/text_metrics.h"

namespace {
// DejaVu Sans Bold's advances for ' ' to '~', in font units (2048 to the size).
constexpr unsigned short AsciiAdvance[95] = {
    713,  934,  1067, 1716, 1425, 2052, 1786, 627,  936,  936,  1071, 1716, 778,  850,  778,  748,  1425, 1425, 1425,
    1425, 1425, 1425, 1425, 1425, 1425, 1425, 819,  819,  1716, 1716, 1716, 1188, 2048, 1585, 1561, 1503, 1700, 1399,
    1399, 1681, 1714, 762,  762,  1587, 1305, 2038, 1714, 1741, 1501, 1741, 1577, 1475, 1397, 1663, 1585, 2259, 1579,
    1483, 1485, 936,  748,  936,  1716, 1024, 1024, 1382, 1466, 1214, 1466, 1389, 891,  1466, 1458, 702,  702,  1362,
    702,  2134, 1458, 1407, 1466, 1466, 1010, 1219, 979,  1458, 1335, 1892, 1321, 1335, 1192, 1458, 748,  1458, 1716};
constexpr float Units = 2048;
constexpr unsigned short DigitAdvance = 1425;  // for the letters the table does not hold

// The code point starting at `p` (advanced past it); a broken sequence reads as one unit.
unsigned NextCodePoint(const char*& p, const char* end) {
    const auto b = static_cast<unsigned char>(*p++);
    if (b < 0x80) return b;
    // The lead byte tells how many bytes follow, and the shifted mask strips its length bits: for
    // C3 97 one byte follows, C3 gives 3, and (3 << 6) | 0x17 is 0xD7, the × sign.
    const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    unsigned cp = b & (0x3F >> extra);
    // Stops at the end of the text or at a byte that is no continuation. That byte is left for the
    // next call, so a cut-off sequence does not swallow the letter after it.
    for (int i = 0; i < extra && p < end && (static_cast<unsigned char>(*p) & 0xC0) == 0x80; ++i)
        cp = (cp << 6) | (static_cast<unsigned char>(*p++) & 0x3F);
    return cp;
}
}  // namespace

float TextMetrics::Advance(unsigned cp) {
    if (cp >= 32 && cp < 127) return AsciiAdvance[cp - 32] / Units;
    switch (cp) {
        case 0x2026:
            return 2048 / Units;  // …
        case 0x00D7:
            return 1716 / Units;  // ×
        case 0x2013:
            return 1024 / Units;  // –
        case 0x2014:
            return 2048 / Units;  // —
        case 0x00B7:
            return 778 / Units;  // ·
        case 0x2022:
            return 1309 / Units;  // •
        default:
            return DigitAdvance / Units;
    }
}

float TextMetrics::LineWidth(const char* p, const char* end, float size) {
    float em = 0;
    while (p < end) em += Advance(NextCodePoint(p, end));
    // "10" at size 36 is 2 * 1425 / 2048 * 36, about 50.1.
    return em * size;
}

float TextMetrics::LineWidth(const std::string& line, float size) {
    return LineWidth(line.data(), line.data() + line.size(), size);
}

// Comparing single bytes is enough: in UTF-8 the bytes of longer sequences are 0x80 or above and
// cannot equal these ASCII letters.
bool TextMetrics::HasDescender(const std::string& line) {
    for (char c : line)
        if (c == 'g' || c == 'j' || c == 'p' || c == 'q' || c == 'y' || c == ',' || c == ';' || c == '(' || c == ')' ||
            c == '[' || c == ']' || c == '{' || c == '}' || c == '|' || c == '_' || c == 'Q' || c == 'J')
            return true;
    return false;
}
