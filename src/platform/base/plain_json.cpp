/*
 * Parses a plain subset of JSON straight into a Json value. Parse answers nullopt both for
 * malformed text and for valid text outside the subset, so that answer alone does not prove the
 * text bad. A Reader holds one cursor that its methods move forward; Value picks the reader by the
 * first character and calls itself for members and elements. A false from any of them ends the
 * whole parse, so nothing rewinds the cursor or clears a half-filled result.
 */
#include "platform/base/plain_json.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace PlainJson {
namespace {
constexpr int MaxDepth = 200;  // deeper documents are left to the library

struct Reader {
    const char* p;
    const char* end;

    void SkipSpace() {
        while (p != end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) ++p;
    }
    bool Literal(const char* word, size_t n) {
        // The remaining length is tested first, so the view over n characters cannot run past the
        // end.
        if (static_cast<size_t>(end - p) < n || std::string_view(p, n) != std::string_view(word, n)) return false;
        p += n;
        return true;
    }
    static bool Digit(char c) { return c >= '0' && c <= '9'; }

    bool String(std::string& out) {
        ++p;  // the opening quote
        const char* start = p;
        while (p != end && *p != '"') {
            const auto c = static_cast<unsigned char>(*p);
            // Since a backslash ends the attempt, the quote that stops this loop is never an
            // escaped one, and the characters can be copied out unchanged.
            if (c < 0x20 || c >= 0x80 || c == '\\') return false;  // escapes and UTF-8: the library's
            ++p;
        }
        if (p == end) return false;
        out.assign(start, p);
        ++p;
        return true;
    }

    bool Number(Json& out) {
        const char* start = p;
        const bool negative = *p == '-';
        if (negative) ++p;
        if (p == end || !Digit(*p)) return false;
        // A leading zero ends the integer part. In "01" the cursor stops on the 1, which the
        // caller then refuses because it expects a comma, a closing bracket or the end.
        if (*p == '0') {
            ++p;
        } else {
            while (p != end && Digit(*p)) ++p;
        }
        bool whole = true;
        if (p != end && *p == '.') {
            whole = false;
            ++p;
            if (p == end || !Digit(*p)) return false;
            while (p != end && Digit(*p)) ++p;
        }
        if (p != end && (*p == 'e' || *p == 'E')) {
            whole = false;
            ++p;
            if (p != end && (*p == '+' || *p == '-')) ++p;
            if (p == end || !Digit(*p)) return false;
            while (p != end && Digit(*p)) ++p;
        }
        const size_t length = static_cast<size_t>(p - start);
        const size_t digits = length - (negative ? 1 : 0);
        if (whole && digits <= 18) {  // well inside 64 bits: no overflow to think of
            std::uint64_t v = 0;
            for (const char* q = start + (negative ? 1 : 0); q != p; ++q)
                v = v * 10 + static_cast<std::uint64_t>(*q - '0');
            // The stored number type follows the sign: 7 becomes an unsigned integer, -7 a signed
            // one.
            if (negative)
                out = -static_cast<std::int64_t>(v);  // "-0" is a signed zero integer, as the library has it
            else
                out = v;
            return true;
        }
        if (whole) return false;  // long integers may overflow: the library decides what they become
        char buffer[64];
        // One byte is kept for the terminator that strtod needs, so the longest number taken here
        // has 63 characters.
        if (length >= sizeof buffer) return false;
        std::string_view(start, length).copy(buffer, length);
        buffer[length] = '\0';
        char* stop = nullptr;
        const double d = std::strtod(buffer, &stop);
        // Overflow such as 1e999 comes back infinite and is refused. strtod also follows the C
        // locale's decimal point: where that is a comma, it stops at the dot in "1.5", and the
        // number is refused rather than cut to 1.
        if (stop != buffer + length || !std::isfinite(d)) return false;
        out = d;
        return true;
    }

    // Expects leading blanks to be skipped already. On success the cursor stands just past the
    // value.
    bool Value(Json& out, int depth) {
        if (p == end) return false;
        switch (*p) {
            case '{': {
                // The outermost container has depth 0, so 200 nested levels pass and the 201st is
                // refused.
                if (depth >= MaxDepth) return false;
                ++p;
                out = Json::object();
                SkipSpace();
                if (p != end && *p == '}') {
                    ++p;
                    return true;
                }
                std::string key;
                for (;;) {
                    // After a comma the loop demands another key, so the trailing comma in
                    // {"a":1,} is refused at the brace.
                    SkipSpace();
                    if (p == end || *p != '"' || !String(key)) return false;
                    SkipSpace();
                    if (p == end || *p != ':') return false;
                    ++p;
                    SkipSpace();
                    Json v;
                    if (!Value(v, depth + 1)) return false;
                    out[key] = std::move(v);  // a key met again takes the later value
                    SkipSpace();
                    if (p == end) return false;
                    if (*p == ',') {
                        ++p;
                        continue;
                    }
                    if (*p != '}') return false;
                    ++p;
                    return true;
                }
            }
            case '[': {
                if (depth >= MaxDepth) return false;
                ++p;
                out = Json::array();
                SkipSpace();
                if (p != end && *p == ']') {
                    ++p;
                    return true;
                }
                for (;;) {
                    SkipSpace();
                    Json v;
                    // A bracket right after a comma, as in [1,], reaches Value as the start of an
                    // element and is refused there.
                    if (!Value(v, depth + 1)) return false;
                    out.push_back(std::move(v));
                    SkipSpace();
                    if (p == end) return false;
                    if (*p == ',') {
                        ++p;
                        continue;
                    }
                    if (*p != ']') return false;
                    ++p;
                    return true;
                }
            }
            case '"': {
                std::string s;
                if (!String(s)) return false;
                out = std::move(s);
                return true;
            }
            case 't':
                // The value is set before the word is checked; if the word does not match, the
                // false result discards it.
                out = true;
                return Literal("true", 4);
            case 'f':
                out = false;
                return Literal("false", 5);
            case 'n':
                out = nullptr;
                return Literal("null", 4);
            default:
                return (*p == '-' || Digit(*p)) && Number(out);
        }
    }
};
}  // namespace

std::optional<Json> Parse(std::string_view text) {
    Reader r{text.data(), text.data() + text.size()};
    r.SkipSpace();
    Json out;
    if (!r.Value(out, 0)) return std::nullopt;
    r.SkipSpace();
    // Only blanks may follow the value: "1 2" is refused though its first number was read.
    if (r.p != r.end) return std::nullopt;
    return out;
}
}  // namespace PlainJson
