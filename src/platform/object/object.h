#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The root of everything the engine can destroy (game objects and their components). Each one owns a
// slot in a generational table, which is what Ref<T> points at: when the object dies the slot's
// generation moves on and every Ref to it reads as empty.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t SlotIndex() const { return slot_; }
    uint32_t SlotGeneration() const { return generation_; }

    // Looks a slot up; nullptr when the object in it has died since the handle was taken. Inline:
    // every Ref read comes through here, millions of times in a long run.
    static Object* Resolve(uint32_t index, uint32_t generation) {
        if (index == 0 || index >= slotCount_) return nullptr;
        const HandleSlot& s = slots_[index];
        return s.generation == generation ? s.object : nullptr;
    }
    static int LiveCount();

    struct HandleSlot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };

private:
    // The table's storage as last grown (constant-initialised, so valid before any constructor).
    static inline const HandleSlot* slots_ = nullptr;
    static inline uint32_t slotCount_ = 0;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

// A safe reference to something that can die: reads as empty once its object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    Ref& operator=(T* p) {
        Reset(p);
        return *this;
    }

    T* get() const {
        if (!ptr_) return nullptr;
        return Object::Resolve(index_, generation_) ? ptr_ : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    // Exact overloads for each pointer form, so `ref == ptr` never competes with the conversion to T*.
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return get() == o.get();
    }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    void Reset(T* p) {
        ptr_ = p;
        if (p) {
            const Object* o = p;  // T must derive from Object
            index_ = o->SlotIndex();
            generation_ = o->SlotGeneration();
        }
    }
    T* ptr_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};
