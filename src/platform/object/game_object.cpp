/*
 * Creates game objects, hands them to the world that owns them, and tells it when a change may
 * alter which components are running. SetActive, a change of parent and Attach all end in the
 * world's sync, which delivers the hooks. The searches walk the trees under the world's roots and
 * return only active objects that are not being destroyed.
 */
#include "platform/object/game_object.h"

#include "platform/object/world.h"

GameObject::GameObject(std::string name, bool active)
    : name_(std::move(name)), activeSelf_(active), transform_(new Transform(this)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, Transform* parent, bool active) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(name, active));
    GameObject* g = owned.get();
    // The world takes ownership here, so the raw pointer had to be read first.
    World::Get().Register(std::move(owned));
    if (parent) g->transform_->SetParent(parent, false);
    return g;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->transform_->parent() ? g->transform_->parent()->gameObject() : nullptr)
        if (!g->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // The flag must already be changed, since the sync recomputes activity from it; children whose
    // own flag is off stay inactive.
    World::Get().SyncTree(this);
}

void GameObject::OnHierarchyChanged(bool wasActiveInHierarchy) {
    // Transform::SetParent samples the old state before detaching; moving between two active
    // parents therefore triggers no hooks.
    if (wasActiveInHierarchy != activeInHierarchy()) World::Get().SyncTree(this);
}

void GameObject::Attach(std::unique_ptr<Behaviour> component) {
    // Both back pointers must be set before World::Added, which may run Awake and OnEnable at
    // once.
    component->gameObject_ = this;
    component->transform_ = transform_.get();
    Behaviour* raw = component.get();
    components_.push_back(std::move(component));
    // Drops remembered lookups, misses included, so those hooks can already find the new
    // component.
    ComponentsChanged();
    World::Get().Added(raw);
}

GameObject* GameObject::Find(const std::string& path) {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (GameObject* root : World::Get().Roots()) {
        // A root has no parent, so its own flag alone decides whether it is active.
        if (root->destroying_ || !root->activeSelf_ || root->name_ != head) continue;
        if (slash == std::string::npos) return root;
        Transform* t = root->transform_->Find(path.substr(slash + 1));
        // Transform::Find also returns inactive children, hence the check; on failure the next
        // root with the same name is tried.
        if (t && !t->gameObject()->destroying_ && t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
    // Not a root path: any active object with that name.
    if (slash == std::string::npos) return FirstActive([&path](const GameObject& g) { return g.name_ == path; });
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    return FirstActive([&tag](const GameObject& g) { return g.tag_ == tag; });
}

GameObject* GameObject::FirstActive(const std::function<bool(const GameObject&)>& matches) {
    // Depth first in hierarchy order, so the first match is the one a reader of the scene sees first.
    for (GameObject* root : World::Get().Roots()) {
        std::vector<Transform*> stack{&root->transform()};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            GameObject* g = t->gameObject();
            // Skipping here also drops the whole subtree, as its children are never pushed.
            if (g->destroying_ || !g->activeInHierarchy()) continue;
            if (matches(*g)) return g;
            // Pushed in reverse because the stack pops the last entry first: children A, B go on
            // as B, A and A is visited first.
            for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
        }
    }
    return nullptr;
}

void Destroy(GameObject* object, float delay) {
    if (object) World::Get().RequestDestroy(object, delay);
}

void Destroy(Behaviour* component) {
    if (component) World::Get().RequestDestroy(component);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    object->transform().SetParent(nullptr);
    // Kept objects are roots; mark the whole tree so unloading skips it.
    std::vector<Transform*> stack{&object->transform()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        // Unloading tests this flag on roots only, so a child's own mark counts once it is
        // detached and becomes a root.
        t->gameObject()->dontDestroyOnLoad_ = true;
        for (Transform* c : t->children()) stack.push_back(c);
    }
}
