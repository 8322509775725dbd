/*
 * Turns input feeds into short text and back. The text holds only the fields its kind uses, not
 * the kind itself, so ReadFeed needs the code passed alongside and must read the fields in the
 * order FeedText writes them.
 */
#include "platform/replay/replay_codes.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace ReplayCodes {

std::string Number(float v) {
    char b[32];
    // Nine significant digits are enough for any finite float to read back as the same value;
    // fewer could shift a replayed position.
    std::snprintf(b, sizeof b, "%.9g", static_cast<double>(v));
    return b;
}

std::string FeedText(const InputFeed& f) {
    switch (f.kind) {
        case InputFeed::Kind::Down:
        case InputFeed::Kind::Move:
        case InputFeed::Kind::Up:
            return Number(f.position.x) + " " + Number(f.position.y);
        case InputFeed::Kind::Touch:
            return std::to_string(f.finger) + " " + std::to_string(static_cast<int>(f.phase)) + " " +
                   Number(f.position.x) + " " + Number(f.position.y);
        case InputFeed::Kind::KeyDown:
        case InputFeed::Kind::KeyUp:
            return std::to_string(static_cast<int>(f.key));
    }
    return "";
}

std::optional<InputFeed> ReadFeed(char code, const std::string& text) {
    InputFeed f;
    // The code is cast unchecked; one that matches no case falls through the switch to the final
    // nullopt.
    f.kind = static_cast<InputFeed::Kind>(code);
    std::istringstream in(text);
    std::string rest;
    switch (f.kind) {
        case InputFeed::Kind::Down:
        case InputFeed::Kind::Move:
        case InputFeed::Kind::Up:
            // A successful read into `rest` means text is left over, so "1 2 3" is refused rather
            // than taken as 1, 2.
            if (!(in >> f.position.x >> f.position.y) || (in >> rest)) return std::nullopt;
            return f;
        case InputFeed::Kind::Touch: {
            int phase = 0;
            if (!(in >> f.finger >> phase >> f.position.x >> f.position.y) || (in >> rest) || phase < 0 ||
                phase > static_cast<int>(TouchPhase::Canceled))
                return std::nullopt;
            f.phase = static_cast<TouchPhase>(phase);
            return f;
        }
        case InputFeed::Kind::KeyDown:
        case InputFeed::Kind::KeyUp: {
            int key = 0;
            // Zero and Count are both refused, so the cast below only sees values strictly between
            // them.
            if (!(in >> key) || (in >> rest) || key <= 0 || key >= static_cast<int>(KeyCode::Count))
                return std::nullopt;
            f.key = static_cast<KeyCode>(key);
            return f;
        }
    }
    return std::nullopt;
}

}  // namespace ReplayCodes
