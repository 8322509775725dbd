/*
 * Tracks which colliders touch and tells the behaviours on both objects when a contact begins or
 * ends. Colliders add themselves to a shared list when built and leave it when destroyed. Step
 * tests the active ones pair by pair, compares the result with the contacts kept from the previous
 * step, and sends the differences through Notify. Contacts are stored as slot and generation keys,
 * not pointers, so they can outlast the colliders.
 */
#include "platform/object/physics2d.h"

#include <algorithm>
#include <vector>

#include "platform/base/log.h"
#include "platform/object/game_object.h"
#include "platform/object/world.h"

namespace {
// Generation in the high half, slot in the low half: slot 5 at generation 2 gives
// 0x0000000200000005. FromKey splits it again and yields nullptr once the object has died.
uint64_t Key(const Object* o) { return (static_cast<uint64_t>(o->SlotGeneration()) << 32) | o->SlotIndex(); }

Object* FromKey(uint64_t k) {
    return Object::Resolve(static_cast<uint32_t>(k & 0xFFFFFFFFu), static_cast<uint32_t>(k >> 32));
}

}  // namespace

Collider2D::Collider2D() { Physics2D::Colliders().push_back(this); }

Collider2D::~Collider2D() {
    auto& all = Physics2D::Colliders();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

std::vector<Collider2D*>& Physics2D::Colliders() {
    // Never destroyed: colliders still alive in the world at exit unregister after statics are gone.
    static auto* all = new std::vector<Collider2D*>();
    return *all;
}

// The scale keeps its sign, so a mirrored object mirrors its offset: Offset.x 0.5 at scale -2
// shifts by -1. Rotation is not applied.
Vector2 Collider2D::WorldCentre() const {
    Vector3 s = transform().lossyScale();
    Vector3 p = transform().position();
    return {p.x + Offset.x * s.x, p.y + Offset.y * s.y};
}

Vector2 Collider2D::WorldHalfExtents() const {
    Vector3 s = transform().lossyScale();
    // A circle takes its radius from the x scale alone. Extents stay positive under mirroring:
    // Size.x 2 at scale -3 gives 3.
    if (Radius > 0) return {Radius * std::fabs(s.x), Radius * std::fabs(s.x)};
    return {Size.x * 0.5f * std::fabs(s.x), Size.y * 0.5f * std::fabs(s.y)};
}

bool Collider2D::Overlaps(const Collider2D& o) const {
    Vector2 a = WorldCentre(), b = o.WorldCentre();
    Vector2 ea = WorldHalfExtents(), eb = o.WorldHalfExtents();
    if (Radius > 0 && o.Radius > 0) {
        float r = ea.x + eb.x;
        return Vector2::Distance(a, b) <= r;
    }
    // With at least one box, a circle counts as its bounding square. Edges that just touch
    // overlap.
    return std::fabs(a.x - b.x) <= ea.x + eb.x && std::fabs(a.y - b.y) <= ea.y + eb.y;
}

void Physics2D::Notify(Collider2D* self, Collider2D* other, bool enter) {
    auto comps = self->gameObject()->GetComponents<Behaviour>();
    // Hooks can destroy or disable components, so each is held by Ref and checked again just
    // before its call.
    std::vector<Ref<Behaviour>> refs(comps.begin(), comps.end());
    for (auto& r : refs) {
        Behaviour* b = r.get();
        if (!b || !b->isActiveAndEnabled()) continue;
        // A failing hook is logged and the other contacts are still delivered.
        try {
            if (enter)
                b->OnTriggerEnter2D(other);
            else
                b->OnTriggerExit2D(other);
        } catch (const std::exception& e) {
            Log::Error(std::string(enter ? "OnTriggerEnter2D" : "OnTriggerExit2D") + " of \"" + b->name() +
                       "\" failed: " + e.what());
        }
    }
}

std::set<std::pair<uint64_t, uint64_t>>& Physics2D::Contacts() {
    static std::set<std::pair<uint64_t, uint64_t>> c;
    return c;
}

void Physics2D::Step() {
    std::vector<Collider2D*> live;
    for (Collider2D* c : Colliders())
        if (c->isActiveAndEnabled()) live.push_back(c);
    auto& contacts = Contacts();
    std::set<std::pair<uint64_t, uint64_t>> now;
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> entered;
    for (size_t i = 0; i < live.size(); ++i)
        for (size_t j = i + 1; j < live.size(); ++j) {
            Collider2D* a = live[i];
            Collider2D* b = live[j];
            if (!a->isTrigger && !b->isTrigger) continue;
            if (a->gameObject() == b->gameObject() || !a->Overlaps(*b)) continue;
            // By value: std::minmax of two temporaries would hand back references to dead values.
            uint64_t ka = Key(a), kb = Key(b);
            // Smaller key first, so a pair has one identity whichever collider comes first in the
            // list.
            std::pair<uint64_t, uint64_t> key = ka < kb ? std::make_pair(ka, kb) : std::make_pair(kb, ka);
            now.insert(key);
            if (!contacts.count(key)) entered.emplace_back(a, b);
        }
    std::vector<std::pair<uint64_t, uint64_t>> exited;
    for (auto& k : contacts)
        if (!now.count(k)) exited.push_back(k);
    // Stored before any hook runs; the hooks below work from the local entered and exited lists.
    contacts = std::move(now);
    for (auto& [a, b] : entered) {
        if (a && b) Notify(a, b, true);
        // Checked again because the first hook may have destroyed either collider.
        if (a && b) Notify(b, a, true);
    }
    for (auto& [ka, kb] : exited) {
        auto* a = dynamic_cast<Collider2D*>(FromKey(ka));
        auto* b = dynamic_cast<Collider2D*>(FromKey(kb));
        // A disabled collider still resolves, so its partner gets the exit; if either one was
        // destroyed, neither side is told.
        if (a && b) {
            Notify(a, b, false);
            Notify(b, a, false);
        }
    }
}

// No exits are sent, and pairs still overlapping count as new contacts in the next Step.
void Physics2D::Reset() { Contacts().clear(); }
