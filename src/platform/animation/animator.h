#pragma once
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/object/behaviour.h"
#include "platform/object/event.h"
#include "platform/object/object.h"
#include "platform/render/colorable.h"
#include "platform/time/easing.h"

class GameObject;
class Transform;

// Animators advance in a world system after the tweens and before the camera.

// One key of a float channel: the value at `time`, and the curve towards the next key.
struct AnimatorKey {
    float time = 0;  // seconds from the start of the state
    float value = 0;
    Ease ease = Ease::Linear;  // shape of the way to the next key
};

// A float property animated by a state: keys evaluated over the state's time and handed to a setter.
// Before the first key the first value holds, after the last key the last value.
struct AnimatorChannel {
    std::string name;                  // for messages only ("alpha", "scaleX")
    std::vector<AnimatorKey> keys;     // in ascending time
    std::function<void(float)> apply;  // writes the value; guard targets that can die (see Channels)

    float Evaluate(float time) const;
};

// A named moment inside a state that calls the operation `function` on the animator object's
// behaviours (every component implementing MessageReceiver).
struct AnimatorEvent {
    float time = 0;  // seconds from the start of the state
    std::string function;
};

// A state of an animator: a clip of channels and events that plays for `length` seconds, then holds
// its last frame or loops.
struct AnimatorState {
    std::string name;
    float length = 0;  // seconds; 0 means "up to the last key or event"
    bool loop = false;
    float speed = 1;  // playback rate of this state
    std::vector<AnimatorChannel> channels;
    std::vector<AnimatorEvent> events;

    AnimatorState& AddChannel(std::string channelName, std::function<void(float)> apply, std::vector<AnimatorKey> keys);
    AnimatorState& AddEvent(float time, std::string function);
    float Length() const;  // the effective length, seconds
};

// A condition of a transition on one parameter.
struct AnimatorCondition {
    enum class Kind { Trigger, IsTrue, IsFalse };
    Kind kind = Kind::Trigger;
    std::string parameter;
};

// A way from one state to another: taken when every condition holds and, with an exit time, once the
// current state has played that far (normalised: 1 = its full length; for loops the fraction of the
// current loop). The switch is immediate. Triggers it uses are consumed.
struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    bool canTransitionToSelf = false;  // from any state: may also restart `to` while it plays
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of `from`

    AnimatorTransition& WhenTrigger(std::string trigger);
    AnimatorTransition& WhenBool(std::string parameter, bool value);
    AnimatorTransition& ExitTime(float normalized);
    AnimatorTransition& ToSelf(bool allowed = true);
};

// A small state machine authored in code that animates properties of its object. Parameters are
// triggers (set until a transition consumes them or ResetTrigger) and booleans. The first state
// added is the initial one; Rebind goes back to it with every parameter at its default.
// It plays after routines, in game time (or real time with updateMode UnscaledTime).
//
//     auto* a = curtain->AddComponent<Animator>();
//     a->AddState("Idle").AddChannel("alpha", Channels::Alpha(image), {{0, 0}});
//     a->AddState("Close").AddChannel("alpha", Channels::Alpha(image), {{0, 0}, {0.4f, 1}})
//         .AddEvent(0.4f, "ALoadingChecking").AddEvent(0.4f, "APlaySound");
//     a->AddTransition("Idle", "Close").WhenTrigger("On");
//     a->AddTransition("Close", "Idle").ExitTime(1);
//     a->SetTrigger("On");
class Animator : public Behaviour {
public:
    enum class UpdateMode { Normal, UnscaledTime };

    // Authoring.
    AnimatorState& AddState(const std::string& name);
    AnimatorTransition& AddTransition(const std::string& from, const std::string& to);
    AnimatorTransition& AddAnyStateTransition(const std::string& to);
    void AddTrigger(const std::string& name);
    void AddBool(const std::string& name, bool defaultValue = false);

    // Parameters; an unknown name is a warning and does nothing.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    bool HasParameter(const std::string& name) const;

    // Back to the initial state at its start, parameters at their defaults, its first frame applied.
    void Rebind();

    const std::string& CurrentStateName() const;
    bool IsInState(const std::string& state) const { return CurrentStateName() == state; }
    float StateTime() const { return stateTime_; }  // seconds into the current state (loops included)
    float NormalizedTime() const;                   // 1 per full length played

    // Raised with the state's name whenever a state is entered (Rebind and Play included).
    Event<const std::string&> OnStateEntered;

    UpdateMode updateMode = UpdateMode::Normal;
    float speed = 1;  // playback rate of the whole animator

    // Engine: one step of `delta` seconds (the animator system calls it every frame).
    void Step(float delta);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    struct Parameter {
        bool isTrigger = false;
        bool value = false;
        bool defaultValue = false;
    };
    AnimatorState* Find(const std::string& name);
    const AnimatorState* Current() const;
    void Enter(int index);
    void ApplyPose(const AnimatorState& s, float time);
    void FireEvents(const AnimatorState& s, float from, float to, bool includeFrom);
    void SendEvent(const std::string& function);
    bool Holds(const AnimatorTransition& t) const;
    bool TryTransition();
    Parameter* Declared(const std::string& name);
    const Parameter* Declared(const std::string& name) const;
    void EnsureStarted();

    std::deque<AnimatorState> states_;  // deque: references handed out stay valid
    std::deque<AnimatorTransition> transitions_;
    std::map<std::string, Parameter> parameters_;
    int current_ = -1;     // index into states_
    float stateTime_ = 0;  // seconds
    bool registered_ = false;
};

// Ready-made channel setters. Each holds a safe reference, so a channel of a destroyed target
// simply stops writing.
namespace Channels {
std::function<void(float)> Alpha(Colorable* colorable);
std::function<void(float)> Scale(Transform& transform);  // x and y together
std::function<void(float)> LocalX(Transform& transform);
std::function<void(float)> LocalY(Transform& transform);
std::function<void(float)> RotationZ(Transform& transform);
std::function<void(float)> Active(GameObject* object);  // > 0.5 active
}  // namespace Channels
