#pragma once
#include <vector>

#include "battle/battle_street.h"
#include "platform/base/event_log_subscription.h"
#include "platform/base/json.h"
#include "platform/base/math.h"
#include "platform/render/renderer.h"

// What the slotted skills look like in the street, each its own picture, big and plain enough to
// read on a phone: the Shield's blue bubble round the fighter (a second ring while it stops two) and
// a flash where it throws an enemy back; Rage's flames and the longer reach marked on the ground;
// Freeze's ice round every held enemy; Thunder's bolts onto the felled; Magnet's horseshoe over the
// fighter with coins streaming in. It reads the battle's record and BattleSkills, and changes
// nothing the fight counts. Its clocks are real time.
class SkillFx : public Renderer {
public:
    float CharacterScale = BattleStreet::CharacterDrawScale;  // effects sit where the drawings are
    float BoltTime = 0.5f;                                    // seconds of a Thunder's bolts
    float BlockTime = 0.4f;                                   // seconds of a block's flash
    float MagnetTime = 0.9f;                                  // seconds of a Magnet's pull

    void Draw(DrawList& list) override;
    // The record's line just logged (the listener; public so tests can feed lines).
    void OnRecord(const Json& line);

    int liveEffects() const { return static_cast<int>(effects_.size()); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // A short-lived picture at a world point.
    struct Effect {
        enum class Kind { Bolt, Block, Magnet };
        Kind kind = Kind::Bolt;
        Vector2 at;
        int side = 1;
        float age = 0;   // seconds (real)
        float life = 0;  // seconds (real)
    };
    void DrawShield(DrawList& list, Vector2 feet, int charges) const;
    void DrawRage(DrawList& list, Vector2 feet, float reach) const;
    void DrawIce(DrawList& list) const;
    void DrawEffect(DrawList& list, const Effect& fx, Vector2 feet, float top) const;

    std::vector<Effect> effects_;
    float clock_ = 0;  // seconds (real), for the pulses
    EventLogSubscription listener_;
};
