/*
 * Turns a page's query string into command-line words: it is cut at each '&', name and value are
 * decoded apart, and the name must match a fixed table that also says whether a value follows. The
 * first bad pair ends the work with an error, leaving the words of earlier pairs in the output, so
 * the list counts only when the result is true.
 */
#include "platform/app/page_query.h"

#include <array>
#include <string_view>

namespace {
// Options the page takes, and whether each carries a value.
struct Allowed {
    std::string_view name;
    bool value;
};
constexpr std::array<Allowed, 8> AllowedOptions{{{"scene", true},
                                                 {"seed", true},
                                                 {"seconds", true},
                                                 {"clock", true},
                                                 {"autoplay", false},
                                                 {"verbose", false},
                                                 {"debug-overlay", false},
                                                 {"scores", true}}};

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool Decode(std::string_view in, std::string& out) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '+') {
            out += ' ';
        } else if (in[i] == '%') {
            // Both digits must lie inside the input: for "%4", i + 2 is 2, which equals the size,
            // so it is refused.
            if (i + 2 >= in.size()) return false;
            const int hi = Hex(in[i + 1]), lo = Hex(in[i + 2]);
            if (hi < 0 || lo < 0) return false;
            // "%41" gives 4 * 16 + 1 = 65, the letter A.
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += in[i];
        }
    }
    return true;
}
}  // namespace

bool PageQueryArgs(const std::string& query, std::vector<std::string>& args, std::string& error) {
    args.clear();
    std::string_view rest = query;
    if (!rest.empty() && rest.front() == '?') rest.remove_prefix(1);
    while (!rest.empty()) {
        // Cutting comes before decoding, so an escaped %26 or %3D stays part of a value instead of
        // splitting it.
        const size_t amp = rest.find('&');
        const std::string_view pair = rest.substr(0, amp);
        rest = amp == std::string_view::npos ? std::string_view{} : rest.substr(amp + 1);
        if (pair.empty()) continue;
        const size_t eq = pair.find('=');
        std::string name, value;
        // Without '=', eq is npos: the whole pair is the name and the value stays empty.
        if (!Decode(pair.substr(0, eq), name) ||
            (eq != std::string_view::npos && !Decode(pair.substr(eq + 1), value))) {
            error = "the page address has a broken escape in \"" + std::string(pair) + "\"";
            return false;
        }
        const Allowed* found = nullptr;
        for (const Allowed& a : AllowedOptions)
            if (a.name == name) found = &a;
        if (!found) {
            error =
                "the page address may set scene, seed, seconds, clock, autoplay, verbose, debug-overlay and scores, "
                "not \"" +
                name + "\"";
            return false;
        }
        args.push_back("--" + name);
        if (found->value) {
            if (value.empty()) {
                error = "the page address gives " + name + " no value";
                return false;
            }
            // Name and value stay separate words, so the value must directly follow its option.
            args.push_back(value);
        } else if (!value.empty() && value != "1" && value != "on") {
            // "autoplay", "autoplay=" and "autoplay=1" all set the flag; "autoplay=0" is refused,
            // since the bare word could only turn it on.
            error = "the page address's " + name + " takes no value (\"" + value + "\")";
            return false;
        }
    }
    return true;
}
