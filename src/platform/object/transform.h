#pragma once
#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/object/object.h"

class GameObject;

// Where an object sits: local position, rotation (degrees about z) and scale relative to its parent.
// World values are computed through the parent chain; a negative x scale mirrors the children (facing).
class Transform : public Object {
public:
    GameObject* gameObject() const { return owner_; }

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) { localPosition_ = p; }
    // Read many times a frame per object; most objects have no parent.
    Vector3 position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }
    void SetPosition(Vector3 worldPosition);
    void Translate(Vector3 delta) { SetPosition(position() + delta); }

    Vector3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vector3 e) { localEuler_ = e; }
    float eulerZ() const;  // world rotation about z, degrees
    void SetEulerZ(float degrees);

    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) { localScale_ = s; }
    Vector3 lossyScale() const;

    // Local point of this transform to world space, and back.
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    // Grows whenever any transform changes parent: what is worked out from the hierarchy (UI
    // rectangles) can be kept until it moves on.
    static unsigned long long HierarchyVersion() { return hierarchyVersion_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_[static_cast<size_t>(index)]; }
    const std::vector<Transform*>& children() const { return children_; }
    // Direct child by name, or a "A/B" path below this transform; inactive children are found too.
    Transform* Find(const std::string& path) const;
    Transform* root();
    int GetSiblingIndex() const;
    void SetAsLastSibling();
    void SetAsFirstSibling();

private:
    friend class GameObject;
    friend class World;
    explicit Transform(GameObject* owner) : owner_(owner) {}
    void DetachFromParent();

    static inline unsigned long long hierarchyVersion_ = 0;
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{};
    Vector3 localEuler_{};
    Vector3 localScale_ = Vector3::one();
};
