#pragma once
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/object/object.h"
#include "platform/time/easing.h"
#include "platform/time/tween.h"

// Engine: everything a tween or sequence is, shared by its handles and the tween system. Only the
// tween sources use it; game code goes through Tween / Sequence.
struct TweenState {
    // Settings.
    float delay = 0;     // seconds before it starts
    float duration = 0;  // seconds of one loop (sequences: their timeline length)
    int loops = 1;       // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    bool ignoreTimeScale = false;
    bool relative = false;
    std::vector<Ref<Object>> targets;  // the tween dies when any of these dies

    // A tweener: takes start values, then applies progress.
    std::function<void(bool relative)> setup;
    std::function<void(float eased, float linear)> apply;

    // A sequence: pieces on a timeline.
    struct Item {
        float at = 0;    // seconds into the timeline
        float span = 0;  // seconds the piece lasts (0 for callbacks)
        std::shared_ptr<TweenState> tween;
        std::function<void()> callback;
    };
    bool isSequence = false;
    std::vector<Item> items;
    float lastPieceAt = 0;   // where the last appended piece begins (Join adds there)
    float seqTime = 0;       // timeline time last rendered
    int seqLoop = 0;         // loop index last rendered
    bool seqAtStart = true;  // nothing rendered since the start of the current loop

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // Run state.
    bool nested = false;  // part of a sequence: only the sequence moves it
    bool active = true;   // false once killed or completed
    bool complete = false;
    bool paused = false;
    bool setupDone = false;
    bool started = false;      // delay over, OnStart delivered
    bool nestedEnded = false;  // nested: OnComplete delivered for the current pass
    long createdFrame = 0;
    double elapsed = 0;  // seconds since it began playing, delay included
    float position = 0;  // seconds into the loops (after the delay) last rendered
    int completedLoops = 0;

    float TotalDuration() const {
        return loops < 0 ? std::numeric_limits<float>::infinity() : duration * static_cast<float>(loops);
    }
    // The length of this tween as a piece of a sequence (endless loops count once).
    float Span() const { return delay + duration * static_cast<float>(loops < 0 ? 1 : loops); }
};

namespace TweenEngine {
// Registers a fresh state with the tween system (created in this frame, plays from the next).
void Register(const std::shared_ptr<TweenState>& state);
// Moves a nested tween to `position` seconds of its own timeline (delay included).
void SeekNested(TweenState& s, float position);
// True when a target of the tween (or of a piece of it) has died.
bool TargetDead(const TweenState& s);
// Every top-level tween in creation order (nested ones are left out once their frame has run).
std::vector<std::shared_ptr<TweenState>>& Live();
}  // namespace TweenEngine
