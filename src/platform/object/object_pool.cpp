/*
 * Keeps recycled objects in lists keyed by template and hands them out again before building new
 * ones. Spawn takes the most recently returned live object or instantiates one and records its
 * slot, generation and key. Recycle uses that record to find the right list, and destroys objects
 * that have none. The record stays while an object is idle, so counts in use are worked out by
 * subtraction.
 */
#include "platform/object/object_pool.h"

#include <algorithm>

#include "platform/object/transform.h"

namespace {

struct Pool {
    std::vector<Ref<GameObject>> idle;
};

struct Pools {
    std::map<std::string, Pool> byTemplate;
    // Every object a pool made, by its slot, with the pool's key (the generation guards reuse).
    struct Made {
        uint32_t generation;
        std::string key;
    };
    std::map<uint32_t, Made> made;
    Ref<GameObject> holder;  // the "ObjectPool" scene object idle objects wait under
};

Pools& State() {
    static Pools pools;
    return pools;
}

std::string KeyOf(const Template& t) {
    if (!t.path.empty()) return t.path;
    // An unregistered template has no path; its address tells it apart while it lives.
    return "@" + std::to_string(reinterpret_cast<uintptr_t>(&t));
}

const Pools::Made* MadeBy(const GameObject* object) {
    if (!object) return nullptr;
    auto& made = State().made;
    // Slots are reused, so a matching index alone could be a later, unrelated object; the
    // generation must match too.
    auto it = made.find(object->SlotIndex());
    if (it == made.end() || it->second.generation != object->SlotGeneration()) return nullptr;
    return &it->second;
}

Transform* Holder() {
    Pools& s = State();
    // The holder can die with its scene, which empties the Ref, so it is created again on the next
    // use.
    if (!s.holder) s.holder = GameObject::Create("ObjectPool");
    return &s.holder->transform();
}

GameObject* TakeIdle(Pool& pool) {
    while (!pool.idle.empty()) {
        Ref<GameObject> ref = pool.idle.back();
        pool.idle.pop_back();
        GameObject* g = ref.get();
        if (g && !g->IsDestroying()) return g;  // dead ones went with their scene
    }
    return nullptr;
}

}  // namespace

GameObject* ObjectPool::Spawn(const Template& t, Vector3 position) {
    if (!t) return nullptr;
    Pools& s = State();
    const std::string key = KeyOf(t);
    Pool& pool = s.byTemplate[key];
    if (GameObject* g = TakeIdle(pool)) {
        // Unparented first, so the position below is stored directly as world space. Activation
        // comes last, after placement. Local scale and component fields are not touched here.
        g->transform().SetParent(nullptr, false);
        g->transform().SetPosition(position);
        g->transform().SetLocalEulerAngles(Vector3::zero());
        g->SetActive(true);
        return g;
    }
    GameObject* g = Instantiate(t, position, nullptr);
    if (!g) return nullptr;
    if (s.made.size() > 4096)  // forget objects that died with their scenes
        for (auto it = s.made.begin(); it != s.made.end();)
            it = Object::Resolve(it->first, it->second.generation) ? std::next(it) : s.made.erase(it);
    g->transform().SetLocalEulerAngles(Vector3::zero());
    // Assignment replaces the entry of a dead object that had the same slot.
    s.made[g->SlotIndex()] = Pools::Made{g->SlotGeneration(), key};
    return g;
}

void ObjectPool::Recycle(GameObject* object) {
    if (!object || object->IsDestroying()) return;
    const Pools::Made* made = MadeBy(object);
    if (!made) {
        Destroy(object);
        return;
    }
    Pool& pool = State().byTemplate[made->key];
    // A second entry for one object would let two Spawn calls hand it to two users at once.
    for (const auto& r : pool.idle)
        if (r.get() == object) return;  // already back
    object->SetActive(false);
    object->transform().SetParent(Holder(), false);
    pool.idle.emplace_back(object);
}

bool ObjectPool::IsPooled(const GameObject* object) { return MadeBy(object) != nullptr; }

int ObjectPool::IdleCount(const Template& t) {
    auto& pools = State().byTemplate;
    auto it = pools.find(KeyOf(t));
    if (it == pools.end()) return 0;
    int n = 0;
    for (const auto& r : it->second.idle)
        if (r && !r->IsDestroying()) ++n;
    return n;
}

int ObjectPool::SpawnedCount(const Template& t) {
    const std::string key = KeyOf(t);
    int total = 0;
    for (const auto& [slot, made] : State().made) {
        if (made.key != key) continue;
        // The cast holds because Spawn records nothing but GameObjects and the generation has to
        // match.
        auto* g = static_cast<GameObject*>(Object::Resolve(slot, made.generation));
        if (g && !g->IsDestroying()) ++total;
    }
    // Idle objects are still in the record: 5 alive with 2 idle gives 3 in use.
    return total - IdleCount(t);
}

void ObjectPool::Prewarm(const Template& t, int count) {
    std::vector<GameObject*> made;
    // All are spawned before the first is recycled; recycling inside this loop would hand the same
    // object back each time and build just one.
    for (int i = 0; i < count; ++i) made.push_back(Spawn(t));
    for (GameObject* g : made) Recycle(g);
}

// Objects still in use lose their record here, so a later Recycle destroys them.
void ObjectPool::Reset() {
    Pools& s = State();
    s.byTemplate.clear();
    s.made.clear();
    s.holder = nullptr;
}
