#pragma once
#include <string>
#include <vector>

#include "battle/battle_street.h"
#include "platform/base/event_log_subscription.h"
#include "platform/base/json.h"
#include "platform/object/object.h"
#include "platform/render/renderer.h"

class SkeletonAnimation;

// What a blow looks like: it reads the battle's record of strikes, hits, kills, misses and the
// fighter's fall, and answers with pictures only (a held frame, a white flash on the struck enemy,
// a spark with streaks, "KO", "MISS" and a whiff, a vignette while time runs slow, a defeat beat).
// Nothing here changes a timing or a position the fight counts: the held frame is drawn, the
// animations and the clock run on underneath. Its own clocks are real time.
class ImpactFx : public Renderer {
public:
    int HitStopFrames = 4;      // frames the fighter's and the struck enemy's pictures hold
    float FlashTime = 0.16f;    // seconds of the white flash on a struck enemy
    float SparkTime = 0.28f;    // seconds of the spark and its streaks
    float LabelTime = 0.8f;     // seconds a "KO" or "MISS" stays
    float VignetteRate = 3.5f;  // how fast the slow-motion vignette eases in and out, per second
    // The characters' drawScale: effects sit where the drawing is.
    float CharacterScale = BattleStreet::CharacterDrawScale;
    float DustTime = 0.5f;  // seconds of the dust kicked up at a struck enemy's feet
    int LabelLayer = 7;     // "KO", "MISS" and "DEFEAT": above every effect and the weather

    void Draw(DrawList& list) override;
    // The line of the record just logged (the listener; public so tests can feed lines).
    void OnRecord(const Json& line);

    float vignette() const { return vignette_; }
    float defeat() const { return defeat_; }
    int liveEffects() const { return static_cast<int>(effects_.size()); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // A short-lived picture at a world point; `kind` picks how it is drawn.
    struct Effect {
        enum class Kind { Spark, Ko, Miss, Dust };
        Kind kind = Kind::Spark;
        float x = 0, y = 0;
        int dir = 1;     // the blow's direction along x
        float age = 0;   // seconds (real)
        float life = 0;  // seconds (real)
    };
    void Strike(bool knockBack);
    void DrawEffect(DrawList& list, const Effect& fx) const;
    void DrawLabel(DrawList& list, const Effect& fx) const;
    SkeletonAnimation* StruckEnemy(bool dead, int side) const;

    std::vector<Effect> effects_;
    Ref<SkeletonAnimation> flashed_;  // the enemy whose flash is fading
    float flashLeft_ = 0;             // seconds
    float vignette_ = 0;              // 0..1
    float defeat_ = 0;                // 0..1, grows after the fighter falls
    bool fallen_ = false;
    EventLogSubscription listener_;
};
