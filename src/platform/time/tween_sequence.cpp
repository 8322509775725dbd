/*
 * Builds a sequence's timeline by laying pieces into the items of one shared state. Adopt first
 * claims a tween for the sequence; its span is then read once and fixes its slot, so later changes
 * to its delay or loops do not resize it. On an empty handle the building calls do nothing.
 */
#include "platform/time/tween_sequence.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/time/tween_state.h"

namespace {
// Takes a tween out of free play so only the sequence moves it; false when it cannot be a piece.
bool Adopt(TweenState& owner, const Tween& tween) {
    const auto& child = tween.state();
    if (!child) return false;
    if (child.get() == &owner || child->nested || !child->active) {
        Log::Warning(
            "Sequence: a tween that is finished, already in a sequence, or the sequence itself cannot be added");
        return false;
    }
    child->nested = true;
    if (child->loops < 0) {
        Log::Warning("Sequence: an endless tween inside a sequence plays once");
        // Left at -1, the piece's TotalDuration would be infinite and its end never reached.
        child->loops = 1;
    }
    return true;
}

}  // namespace

Sequence Sequence::Create() {
    auto s = std::make_shared<TweenState>();
    s->isSequence = true;
    TweenEngine::Register(s);
    return Sequence(Tween(s));
}

Sequence& Sequence::Append(const Tween& tween) {
    if (!state() || !Adopt(*state(), tween)) return *this;
    TweenState& s = *state();
    float span = tween.state()->Span();
    s.lastPieceAt = s.duration;
    s.items.push_back({s.duration, span, tween.state(), {}});
    s.duration += span;
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (!state()) return *this;
    // After appended pieces of 1 s and 0.5 s, lastPieceAt is 1 and duration 1.5; joining a 2 s
    // tween puts it at 1 and makes duration 3. Insert leaves lastPieceAt alone, so further joins
    // start there too.
    return Insert(state()->lastPieceAt, tween);
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
    if (!state() || !Adopt(*state(), tween)) return *this;
    TweenState& s = *state();
    at = std::max(0.0f, at);
    float span = tween.state()->Span();
    s.items.push_back({at, span, tween.state(), {}});
    s.duration = std::max(s.duration, at + span);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (state()) {
        // A Join after an interval starts together with the interval.
        state()->lastPieceAt = state()->duration;
        state()->duration += std::max(0.0f, seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (state()) state()->items.push_back({state()->duration, 0, nullptr, std::move(callback)});
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    if (!state()) return *this;
    at = std::max(0.0f, at);
    state()->items.push_back({at, 0, nullptr, std::move(callback)});
    // Lengthens the timeline so that a callback past the last piece is still reached.
    state()->duration = std::max(state()->duration, at);
    return *this;
}
