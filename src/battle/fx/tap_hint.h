#pragma once
#include "platform/base/json.h"
#include "platform/render/renderer.h"

// While the first-encounter freeze waits for its tap, the half of the screen to tap lights up with
// a pulsing arrow and "TAP"; a tap on the other half answers with a small cross and "OTHER SIDE"
// instead of silence. Pictures only: which taps count is the fighter's business.
class TapHint : public Renderer {
public:
    float WrongCueTime = 0.7f;  // seconds (real) the wrong-side cue stays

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
    int listener_ = -1;
};
