#pragma once
#include "platform/base/event_log_subscription.h"
#include "platform/base/json.h"
#include "platform/render/renderer.h"

// While the first-encounter freeze waits for its tap, the half of the screen to tap lights up and a
// hand taps a spot in it under "TAP", with chevrons leading out to it from the fighter; a tap on the
// other half answers with a small cross and "OTHER SIDE" instead of silence. It is the freeze's one
// hint (the enemy's tutorial panels stay empty holders). Pictures only: which taps count is the
// fighter's business.
class TapHint : public Renderer {
public:
    float WrongCueTime = 0.7f;  // seconds (real) the wrong-side cue stays
    int LabelLayer = 7;         // the hand and the letters: above every effect and the weather

    void Draw(DrawList& list) override;
    void OnRecord(const Json& line);  // the listener on the battle's record (public for tests)

    bool showing() const { return side_ != 0; }
    int side() const { return side_; }
    float wrongCue() const { return wrongLeft_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    int side_ = 0;         // the half to tap, 0 while no freeze waits
    int wrongSide_ = 0;    // the half last tapped in vain
    float wrongLeft_ = 0;  // seconds
    float pulse_ = 0;      // seconds (real) since the hint came up
    EventLogSubscription listener_;
};
