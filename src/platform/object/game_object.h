#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/object/behaviour.h"
#include "platform/object/object.h"
#include "platform/object/transform.h"

// A thing in the scene: a name, a tag, an active flag, a transform and components.
// Objects are owned by the world; they die through Destroy (deferred to the end of the frame).
class GameObject : public Object {
public:
    // A new object in the current scene, optionally under `parent`, active unless said otherwise.
    static GameObject* Create(const std::string& name, Transform* parent = nullptr, bool active = true);
    // First active object with that name; "A/B" finds child B of a root object A.
    static GameObject* Find(const std::string& path);
    static GameObject* FindWithTag(const std::string& tag);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    int layer = 0;  // draw and hit-test group, free for the game to use

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool IsDestroying() const { return destroying_; }
    bool keptAcrossLoads() const { return dontDestroyOnLoad_; }

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Behaviour, T>, "components derive from Behaviour");
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        // Layout, input and drawing ask the same objects for the same types every frame; a failed
        // dynamic_cast walks the whole class tree, so answers (misses too) are remembered until the
        // component list changes.
        const std::type_info* key = &typeid(T);
        for (const auto& e : lookup_)
            if (e.type == key) return static_cast<T*>(e.component);
        T* found = nullptr;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) {
                found = t;
                break;
            }
        lookup_.push_back({key, found});
        return found;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        if (!GetComponent<T>()) return out;  // the remembered miss spares the casts below
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
        return out;
    }
    // The components GetComponents would list, one by one, without making the list.
    template <class T, class F>
    void ForEachComponent(F&& f) const {
        if (!GetComponent<T>()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) f(t);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : transform_->children())
            if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g;
             g = g->transform_->parent() ? g->transform_->parent()->gameObject() : nullptr)
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Behaviour>>& components() const { return components_; }

    ~GameObject() override;

private:
    friend class World;
    friend class Transform;
    friend void DontDestroyOnLoad(GameObject* object);
    // The first active object not being destroyed, over every root tree, that `matches`.
    static GameObject* FirstActive(const std::function<bool(const GameObject&)>& matches);
    GameObject(std::string name, bool active);
    void Attach(std::unique_ptr<Behaviour> component);
    void OnHierarchyChanged(bool wasActiveInHierarchy);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (Transform* c : transform_->children()) c->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool destroying_ = false;
    bool dontDestroyOnLoad_ = false;
    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Behaviour>> components_;
    struct Lookup {
        const std::type_info* type;
        void* component;  // the T* found for that type, or null
    };
    mutable std::vector<Lookup> lookup_;  // cleared whenever components_ or their destroying flags change
    void ComponentsChanged() { lookup_.clear(); }
};

template <class T>
T* Behaviour::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Behaviour::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}

// Destroys an object (with its children) or one component at the end of this frame, or after
// `delay` seconds of game time. OnDisable and OnDestroy still run.
void Destroy(GameObject* object, float delay = 0);
void Destroy(Behaviour* component);
// Keeps a root object (and its children) alive when a new scene is loaded.
void DontDestroyOnLoad(GameObject* object);
