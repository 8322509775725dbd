#pragma once
#include "platform/base/math.h"
#include "platform/object/behaviour.h"
#include "platform/object/event.h"
#include "platform/object/object.h"

class Collider2D;
class SpriteRenderer;

// A falling element of the duel's second kind of input: it drops towards the bottom of the field
// and must be struck from its own side before it gets there. Self-contained: whoever places it
// gives it a side and a speed, strikes it and listens for the bottom.
class BossTapElement : public Behaviour {
public:
    static constexpr Color NORMAL_COLOR{1, 1, 1, 1};  // not used by the element
    static constexpr Color CORRECT_COLOR{0, 1, 0, 1};
    static constexpr Color FAIL_COLOR{1, 0, 0, 1};
    static Event<> OnCollisionBottom;  // an element reached the bottom; outlives scenes

    int Side() const { return side; }
    void SetSide(int value);  // the sprite is flipped exactly for +1
    float Speed() const { return speed_; }
    void SetSpeed(float value) { speed_ = value; }
    // Struck from `side`: the right side sends it flying off, the wrong one only turns it red.
    void TakeDamge(int side);

    Ref<SpriteRenderer> render;
    Vector3 direction{0, -1, 0};  // travel, in its own axes
    bool IsStop = false;
    int side = 0;  // -1 left, +1 right
    Ref<Transform> mTransform;

protected:
    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    void Colour(Color c);

    float speed_ = 0;  // world units per second of game time
};
