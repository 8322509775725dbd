/*
 * Gives each object a slot in a shared table at construction and frees it for reuse at
 * destruction.
 */
#include "platform/object/object.h"

namespace {
using Slot = Object::HandleSlot;
struct Table {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 is never used
    std::vector<uint32_t> free;
    int live = 0;
};
Table& T() {
    static Table t;
    return t;
}
}  // namespace

Object::Object() {
    Table& t = T();
    if (!t.free.empty()) {
        slot_ = t.free.back();
        t.free.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
        // Growing may move the storage, so the copy that Resolve reads is refreshed.
        slots_ = t.slots.data();
        slotCount_ = static_cast<uint32_t>(t.slots.size());
    }
    t.slots[slot_].object = this;
    generation_ = t.slots[slot_].generation;
    ++t.live;
}

Object::~Object() {
    Table& t = T();
    Slot& s = t.slots[slot_];
    s.object = nullptr;
    // Handles to the dead object stop matching, even after the slot is reused.
    ++s.generation;
    t.free.push_back(slot_);
    --t.live;
}

int Object::LiveCount() { return T().live; }
