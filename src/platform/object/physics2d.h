#pragma once
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "platform/base/math.h"
#include "platform/object/behaviour.h"

// An axis-aligned box (or, with Radius > 0, a circle) that reports contacts to the behaviours on
// its object through OnTriggerEnter2D / OnTriggerExit2D. Contacts are only reported when at least
// one of the two colliders is a trigger. Size and Offset scale with the object's world scale.
class Collider2D : public Behaviour {
public:
    Vector2 Size{1, 1};  // world units, before scale
    Vector2 Offset{0, 0};
    float Radius = 0;  // > 0 makes it a circle
    bool isTrigger = true;

    Collider2D();
    ~Collider2D() override;

    Vector2 WorldCentre() const;
    Vector2 WorldHalfExtents() const;
    bool Overlaps(const Collider2D& other) const;
};

// Finds beginning and ending contacts once per frame (after LateUpdate).
class Physics2D {
public:
    static void Step();
    static void Reset();

private:
    friend class Collider2D;
    // Every collider alive, in creation order: the step looks only at these, not at every behaviour.
    static std::vector<Collider2D*>& Colliders();
    static void Notify(Collider2D* self, Collider2D* other, bool enter);
    static std::set<std::pair<uint64_t, uint64_t>>& Contacts();
};
