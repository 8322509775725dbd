/*
 * Converts positions, rotations and scales between local and world space by walking the parent
 * chain, and edits that chain. Nothing is cached, so a change to a parent shows in its children at
 * the next read. SetParent is the central operation: it reads world values, relinks the child
 * lists, restores those values if asked, and then lets the owner update its active state.
 */
#include "platform/object/transform.h"

#include <algorithm>

#include "platform/object/game_object.h"

namespace {
// Most transforms are not turned: cos ±0 is 1 and sin ±0 is ±0 exactly, so those skip the library.
void CosSin(float radians, float& c, float& s) {
    if (radians == 0) {
        c = 1;
        s = radians;
        return;
    }
    c = std::cos(radians);
    s = std::sin(radians);
}

// Scales, then rotates, then offsets. With p (1, 0), scale 2, 90 degrees and offset (5, 0), the
// point becomes (2, 0), then (0, 2), then (5, 2).
Vector3 Apply(Vector3 p, Vector3 scale, float degrees, Vector3 offset) {
    float r = degrees * Mathf::Deg2Rad;
    float c, s;
    CosSin(r, c, s);
    float x = p.x * scale.x, y = p.y * scale.y;
    return {offset.x + x * c - y * s, offset.y + x * s + y * c, offset.z + p.z * scale.z};
}
}  // namespace

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = Apply(local, localScale_, localEuler_.z, localPosition_);
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Undoes TransformPoint in reverse order, outermost parent first: (5, 2) from the example in
    // Apply becomes (0, 2), then (2, 0), then (1, 0).
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = p - localPosition_;
    float r = -localEuler_.z * Mathf::Deg2Rad;
    float c, s;
    CosSin(r, c, s);
    Vector3 q{p.x * c - p.y * s, p.x * s + p.y * c, p.z};
    // A zero scale cannot be inverted, so that axis reads as 0 instead of dividing by zero.
    auto div = [](float v, float d) { return d == 0 ? 0.0f : v / d; };
    return {div(q.x, localScale_.x), div(q.y, localScale_.y), div(q.z, localScale_.z)};
}

void Transform::SetPosition(Vector3 worldPosition) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
}

float Transform::eulerZ() const {
    float z = localEuler_.z;
    // A plain sum of the chain's angles, not wrapped: 270 under 180 gives 450.
    for (Transform* p = parent_; p; p = p->parent_) z += p->localEuler_.z;
    return z;
}

void Transform::SetEulerZ(float degrees) { localEuler_.z = degrees - (parent_ ? parent_->eulerZ() : 0.0f); }

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
    return s;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    ++hierarchyVersion_;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // World values and the active state must be read before detaching, while the old parent chain
    // still defines them.
    Vector3 world = position();
    float rot = eulerZ();
    Vector3 scale = lossyScale();
    bool wasActive = owner_->activeInHierarchy();
    DetachFromParent();
    ++hierarchyVersion_;
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // Without this the local values stay as they are, so the object moves into the new parent's
    // space.
    if (worldPositionStays) {
        SetPosition(world);
        SetEulerZ(rot);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        // A world scale of 2 under a parent scaled by 4 gives a local 0.5; where the parent's
        // scale is 0, the world value is kept as the local one.
        auto div = [](float v, float d) { return d == 0 ? v : v / d; };
        localScale_ = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
    }
    // Comes last because it may run hooks, which then see the final parent and placement.
    owner_->OnHierarchyChanged(wasActive);
}

Transform* Transform::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->owner_->name() != head) continue;
        if (slash == std::string::npos) return c;
        // A dead end does not stop the search: with two children named A, "A/B" also tries the
        // second.
        if (Transform* deeper = c->Find(path.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

int Transform::GetSiblingIndex() const {
    // Roots have no sibling list here, so they report 0.
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    auto& s = parent_->children_;
    // Erasing first keeps this transform in the list once and leaves the order of the others
    // unchanged.
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    s.push_back(this);
}

void Transform::SetAsFirstSibling() {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    s.insert(s.begin(), this);
}
