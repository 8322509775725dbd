#pragma once
#include <array>

// When a player with a fixed reaction time presses the skills in the battle's slots: the moment for
// a slot is seen in one frame and its key goes down the reaction time later, if the moment still
// holds then and the slot takes the press. The moments: Shield and Thunder when an enemy will make
// contact within the reaction time and a little more; Freeze when the press would land while an
// enemy is within reach, short of contact (so its taps can follow), or when a crowd is close; Rage
// when an enemy comes close; Magnet once a wave when its enemies come on.
class ReactionSkills {
public:
    static constexpr float ContactLead = 0.25f;  // seconds (real) before a contact the press should land by
    static constexpr float Closeness = 15;       // world units: an enemy this near is close
    static constexpr int Crowd = 3;              // close enemies that call for a Freeze

    // Looks at the street once a frame. `now` is the player's own clock (seconds of real time);
    // returns the slot (0 to 2) whose key goes down in this frame, or -1.
    int Update(float now, float reaction);
    void Clear();

private:
    std::array<float, 3> dueAt_{{-1, -1, -1}};  // per slot; negative: no press pending
    bool streetEmptied_ = true;                 // no enemy stood since the last Magnet press
};
