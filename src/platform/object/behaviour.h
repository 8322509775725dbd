#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/object/object.h"
#include "platform/time/routine.h"

class GameObject;
class Transform;
class Collider2D;

// The base of every component. The engine calls the hooks in this order:
//   Awake      once, when the object is first active (at once, or when first activated)
//   OnEnable   each time it becomes enabled and active (right after Awake the first time)
//   Start      once, before its first Update (at the start of the next frame's update pass)
//   Update     every frame, in creation order; then routines resume; then the engine systems
//   LateUpdate every frame after all updates; then end-of-frame routines
//   OnDisable  each time it stops being enabled and active (also before OnDestroy); stops its routines
//   OnDestroy  once, at the end of the frame in which Destroy was called (only if it was awoken)
// OnTriggerEnter2D/Exit2D run when colliders begin or stop touching, after LateUpdate.
// Inside a scene or template build every hook is held back until the build is complete, so authored
// fields are set before Awake.
class Behaviour : public Object {
public:
    ~Behaviour() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const { return *transform_; }
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return onEnabled_; }

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

protected:
    Behaviour() = default;
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The engine's own Update and LateUpdate do nothing but note that the behaviour has none, so the
    // frame stops calling it (most components of a crowd have neither). Overrides never call them.
    virtual void Update() { noUpdate_ = true; }
    virtual void LateUpdate() { noLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}

private:
    friend class World;
    friend class GameObject;
    friend class Physics2D;

    GameObject* gameObject_ = nullptr;
    // The object's own transform, made with it and never replaced: read many times a frame per figure.
    Transform* transform_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool onEnabled_ = false;  // OnEnable delivered and OnDisable not yet
    bool started_ = false;
    bool destroying_ = false;
    bool destroyed_ = false;  // OnDestroy delivered
    bool pendingActivation_ = false;
    bool noUpdate_ = false;      // has no Update of its own
    bool noLateUpdate_ = false;  // has no LateUpdate of its own
    // Whether it is on the World's pass lists (not started; Update; LateUpdate). A behaviour that is
    // not enabled leaves them at the end of the frame and comes back, in creation order, when enabled.
    bool inUnstarted_ = false, inUpdaters_ = false, inLateUpdaters_ = false;
    std::uint64_t order_ = 0;  // creation order among all behaviours
    std::vector<std::shared_ptr<RoutineState>> routines_;
};
