/*
 * Runs state machines that drive values through keyed channels, fire named events and switch
 * states on parameters or exit times. Enabled animators join a shared registry, whose frame system
 * steps them. A step advances the state's time, fires the events it crossed, applies the channels
 * and last looks for a transition; Enter does the same for the first instant of a new state. Event
 * handlers may change the state in the middle of a step, so Step compares the current index with
 * the one it began with.
 */
#include "platform/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/object/game_object.h"
#include "platform/object/message_receiver.h"
#include "platform/object/transform.h"
#include "platform/object/world.h"
#include "platform/time/time.h"

namespace {
// Shared by all animators. It holds references that can go empty, not ownership.
struct Registry {
    std::vector<Ref<Animator>> animators;
    bool installed = false;  // its frame system, once per run
};
Registry& R() {
    static Registry r;
    return r;
}

void TickAnimators() {
    // Animators added during the steps are in the shared list but not in this copy, so they take
    // their first step on the next tick.
    auto list = R().animators;  // steps may enable or destroy animators
    for (auto& ref : list) {
        Animator* a = ref.get();
        // Disabled animators are skipped but stay in the list, so enabling one again needs no new
        // registration.
        if (!a || !a->isActiveAndEnabled()) continue;
        a->Step(a->updateMode == Animator::UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    }
    auto& all = R().animators;
    // Removes entries whose animator is gone, after the loop, when no step is using the list.
    all.erase(std::remove_if(all.begin(), all.end(), [](const Ref<Animator>& r) { return !r; }), all.end());
}

// CurrentStateName returns a reference, so the empty answer needs an object that outlives the
// call.
const std::string NoState;
}  // namespace

// Holds the first value before the first key and the last value after the last. Between keys the
// earlier key's ease shapes the segment: with keys at 1 s and 3 s, a time of 1.5 s gives f = 0.25.
// The keys must be in time order, which AddChannel sees to.
float AnimatorChannel::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const AnimatorKey& a = keys[i];
        const AnimatorKey& b = keys[i + 1];
        // Strictly less, so when two inner keys share a time the later one takes over exactly
        // there, which makes a jump.
        if (time < b.time) {
            float span = b.time - a.time;
            float f = span > 0 ? (time - a.time) / span : 1.0f;
            return a.value + (b.value - a.value) * Easing::Evaluate(a.ease, f);
        }
    }
    return keys.back().value;
}

AnimatorState& AnimatorState::AddChannel(std::string channelName, std::function<void(float)> apply,
                                         std::vector<AnimatorKey> keys) {
    // A stable sort keeps keys of equal time in the order given; that order decides which way a
    // jump goes.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const AnimatorKey& a, const AnimatorKey& b) { return a.time < b.time; });
    channels.push_back({std::move(channelName), std::move(keys), std::move(apply)});
    return *this;
}

AnimatorState& AnimatorState::AddEvent(float time, std::string function) {
    events.push_back({std::max(0.0f, time), std::move(function)});
    return *this;
}

// An explicit length wins. Otherwise the state lasts until its latest key or event: channels
// ending at 0.5 and 0.8 with an event at 1.0 give 1.0. A state with none of these has length 0.
float AnimatorState::Length() const {
    if (length > 0) return length;
    float end = 0;
    for (const auto& c : channels)
        if (!c.keys.empty()) end = std::max(end, c.keys.back().time);
    for (const auto& e : events) end = std::max(end, e.time);
    return end;
}

AnimatorTransition& AnimatorTransition::WhenTrigger(std::string trigger) {
    conditions.push_back({AnimatorCondition::Kind::Trigger, std::move(trigger)});
    return *this;
}
AnimatorTransition& AnimatorTransition::WhenBool(std::string parameter, bool value) {
    conditions.push_back(
        {value ? AnimatorCondition::Kind::IsTrue : AnimatorCondition::Kind::IsFalse, std::move(parameter)});
    return *this;
}
// A multiple of the state's length: 0.9 on a state of 2 s means 1.8 s. Values above 1 work as
// well, since state time is not wrapped; 2 waits for two passes of a loop.
AnimatorTransition& AnimatorTransition::ExitTime(float normalized) {
    hasExitTime = true;
    exitTime = std::max(0.0f, normalized);
    return *this;
}

AnimatorTransition& AnimatorTransition::ToSelf(bool allowed) {
    canTransitionToSelf = allowed;
    return *this;
}

// The order of calls matters for the first state only: it is the one entered at the start and by
// Rebind.
AnimatorState& Animator::AddState(const std::string& name) {
    states_.emplace_back();
    states_.back().name = name;
    return states_.back();
}

AnimatorTransition& Animator::AddTransition(const std::string& from, const std::string& to) {
    transitions_.emplace_back();
    transitions_.back().from = from;
    transitions_.back().to = to;
    return transitions_.back();
}

// An empty `from` is the mark for any state, which TryTransition tests for.
AnimatorTransition& Animator::AddAnyStateTransition(const std::string& to) { return AddTransition("", to); }

void Animator::AddTrigger(const std::string& name) { parameters_[name] = Parameter{true, false, false}; }
void Animator::AddBool(const std::string& name, bool defaultValue) {
    parameters_[name] = Parameter{false, defaultValue, defaultValue};
}

// Parameters named in transition conditions count as declared, so authoring need not repeat them.
Animator::Parameter* Animator::Declared(const std::string& name) {
    auto it = parameters_.find(name);
    if (it != parameters_.end()) return &it->second;
    for (const auto& t : transitions_)
        for (const auto& c : t.conditions)
            if (c.parameter == name) {
                // The first condition that names the parameter fixes whether it is a trigger or a
                // bool. It starts out false.
                bool trigger = c.kind == AnimatorCondition::Kind::Trigger;
                return &(parameters_[name] = Parameter{trigger, false, false});
            }
    return nullptr;
}

const Animator::Parameter* Animator::Declared(const std::string& name) const {
    return const_cast<Animator*>(this)->Declared(name);
}

void Animator::SetTrigger(const std::string& name) {
    Parameter* p = Declared(name);
    if (!p || !p->isTrigger) {
        Log::Warning("Animator '" + gameObject()->name() + "': no trigger named '" + name + "'");
        return;
    }
    // Stays set until a transition that uses it is taken, or until ResetTrigger or Rebind clears
    // it, so a trigger set too early is remembered.
    p->value = true;
}

void Animator::ResetTrigger(const std::string& name) {
    Parameter* p = Declared(name);
    if (!p || !p->isTrigger) {
        Log::Warning("Animator '" + gameObject()->name() + "': no trigger named '" + name + "'");
        return;
    }
    p->value = false;
}

void Animator::SetBool(const std::string& name, bool value) {
    Parameter* p = Declared(name);
    if (!p || p->isTrigger) {
        Log::Warning("Animator '" + gameObject()->name() + "': no bool named '" + name + "'");
        return;
    }
    p->value = value;
}

// An unknown name or a trigger reads as false, without a warning.
bool Animator::GetBool(const std::string& name) const {
    const Parameter* p = Declared(name);
    return p && !p->isTrigger && p->value;
}

bool Animator::HasParameter(const std::string& name) const { return Declared(name) != nullptr; }

void Animator::Rebind() {
    // Parameters are reset before the state is entered, so values that handlers set during Enter
    // are kept.
    for (auto& [name, p] : parameters_) p.value = p.defaultValue;
    if (!states_.empty()) Enter(0);
}

const std::string& Animator::CurrentStateName() const {
    const AnimatorState* s = Current();
    return s ? s->name : NoState;
}

// Grows past 1 as a state loops or holds its end. A state without length counts as finished, so an
// exit time of up to 1 is met at once.
float Animator::NormalizedTime() const {
    const AnimatorState* s = Current();
    if (!s) return 0;
    float len = s->Length();
    return len > 0 ? stateTime_ / len : 1.0f;
}

// Before the start this already answers with the first state, although its pose and events have
// not been applied.
const AnimatorState* Animator::Current() const {
    if (current_ >= 0) return &states_[static_cast<size_t>(current_)];
    return states_.empty() ? nullptr : &states_.front();
}

// Also called from Step, so an animator whose states are added after Awake still starts.
void Animator::EnsureStarted() {
    if (current_ < 0 && !states_.empty()) Enter(0);
}

void Animator::Awake() { EnsureStarted(); }

void Animator::OnEnable() {
    // OnEnable can run many times; without this flag the animator would be listed twice and
    // stepped twice per frame.
    if (registered_) return;
    registered_ = true;
    Registry& r = R();
    if (!r.installed) {
        World::Get().InstallSystem(FrameSystem::Animators, TickAnimators);
        r.installed = true;
    }
    r.animators.emplace_back(this);
}

void Animator::OnDestroy() { registered_ = false; }

// Index and time are set first, so handlers called from here see the new state. The pose comes
// before the events, and events at time 0 fire here because the steps that follow exclude their
// starting point.
void Animator::Enter(int index) {
    current_ = index;
    stateTime_ = 0;
    const AnimatorState& s = states_[static_cast<size_t>(index)];
    ApplyPose(s, 0);
    FireEvents(s, 0, 0, true);
    OnStateEntered.Raise(s.name);
}

void Animator::ApplyPose(const AnimatorState& s, float time) {
    for (const auto& c : s.channels)
        if (c.apply) c.apply(c.Evaluate(time));
}

// Events of `s` at state times in (from, to], or [from, to] with includeFrom; times are within one
// pass of the state.
void Animator::FireEvents(const AnimatorState& s, float from, float to, bool includeFrom) {
    std::vector<std::string> due;  // handlers may change the animator; collect first
    for (const auto& e : s.events) {
        // Shifted a hair earlier, so an event at 0.5 s fires on the frame whose float sum of
        // deltas lands just short of 0.5, and still only once.
        float t = std::max(0.0f, e.time - 1e-5f);
        if ((t > from || (includeFrom && t >= from)) && t <= to) due.push_back(e.function);
    }
    // The whole collected list is sent, even if an early handler switches to another state.
    for (const auto& f : due) SendEvent(f);
}

void Animator::SendEvent(const std::string& function) {
    GameObject* g = gameObject();
    // Held as references because a handler may destroy a component that has yet to be asked; its
    // entry then reads as null and is skipped. Every receiver gets the event, not just the first
    // to handle it.
    std::vector<Ref<Behaviour>> components;
    for (Behaviour* b : g->GetComponents<Behaviour>()) components.emplace_back(b);
    bool handled = false;
    for (auto& ref : components)
        if (auto* receiver = dynamic_cast<MessageReceiver*>(ref.get()))
            if (receiver->ReceiveMessage(function)) handled = true;
    if (!handled) Log::Warning("Animator '" + g->name() + "': no behaviour handles the event '" + function + "'");
}

// The exit time and all conditions must hold together. A condition whose kind does not match the
// parameter, such as a trigger tested as a bool, fails.
bool Animator::Holds(const AnimatorTransition& t) const {
    // The small margin lets a time whose float sum falls just short of the exit time count as
    // reached.
    if (t.hasExitTime && NormalizedTime() + 1e-5f < t.exitTime) return false;
    if (!t.hasExitTime && t.conditions.empty()) return false;  // would fire at once, every frame
    for (const auto& c : t.conditions) {
        const Parameter* p = Declared(c.parameter);
        if (!p) return false;
        switch (c.kind) {
            case AnimatorCondition::Kind::Trigger:
                if (!p->isTrigger || !p->value) return false;
                break;
            case AnimatorCondition::Kind::IsTrue:
                if (p->isTrigger || !p->value) return false;
                break;
            case AnimatorCondition::Kind::IsFalse:
                if (p->isTrigger || p->value) return false;
                break;
        }
    }
    return true;
}

bool Animator::TryTransition() {
    const std::string& now = CurrentStateName();
    // Transitions from any state take precedence over those of the current state.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& t : transitions_) {
            bool any = t.from.empty();
            if (any != (pass == 0)) continue;
            // An any-state transition into the state already playing is passed over unless
            // allowed; otherwise a bool that stays true would restart that state on every step.
            if (any ? (t.to == now && !t.canTransitionToSelf) : t.from != now) continue;
            if (!Holds(t)) continue;
            int target = -1;
            for (size_t i = 0; i < states_.size(); ++i)
                if (states_[i].name == t.to) target = static_cast<int>(i);
            if (target < 0) {
                Log::Warning("Animator '" + gameObject()->name() + "': no state named '" + t.to + "'");
                continue;
            }
            // Only the transition taken uses up its triggers. They are cleared before Enter, so a
            // trigger set by a handler during entry survives for a later step.
            for (const auto& c : t.conditions)
                if (c.kind == AnimatorCondition::Kind::Trigger)
                    if (Parameter* p = Declared(c.parameter)) p->value = false;
            Enter(target);
            // One transition per call; within each pass the one added first wins.
            return true;
        }
    return false;
}

void Animator::Step(float delta) {
    EnsureStarted();
    if (current_ < 0) return;
    // Remembered to notice a handler that moved the animator on. The remaining events, the pose
    // and the transition check of the old state are then dropped, since Enter has already posed
    // the new one.
    int entered = current_;
    const AnimatorState& s = states_[static_cast<size_t>(current_)];
    float prev = stateTime_;
    // Time never runs backwards: a negative speed holds the state where it is.
    stateTime_ += std::max(0.0f, delta * speed * s.speed);
    float len = s.Length();
    if (len > 0 && s.loop) {
        // Every pass crossed in this step fires its events (a long frame may cross several).
        long first = static_cast<long>(std::floor(prev / len));
        long last = static_cast<long>(std::floor(stateTime_ / len));
        for (long k = first; k <= last && k - first < 64 && current_ == entered; ++k) {
            float base = static_cast<float>(k) * len;
            // With a length of 1, going from 0.9 to 2.1 covers (0.9, 1], then [0, 1], then [0,
            // 0.1]. Passes after the first include their start so that events at time 0 fire on
            // each loop; for the first pass Enter or an earlier step has done so.
            FireEvents(s, std::max(prev - base, 0.0f), std::min(stateTime_ - base, len),
                       k > first && prev < base + 1e-9f);
        }
        if (current_ == entered) ApplyPose(s, std::fmod(stateTime_, len));
    } else {
        // Once the end has been reached no more events fire, while the last pose is still applied
        // on each step.
        if (len > 0 && prev < len) FireEvents(s, prev, std::min(stateTime_, len), false);
        if (current_ == entered) ApplyPose(s, std::min(stateTime_, len));
    }
    // Checked last, so parameters set by this step's event handlers can already cause a
    // transition.
    if (current_ == entered) TryTransition();
}

namespace {
// Wraps a write so that it does nothing once the transform is gone; channels may therefore outlive
// their targets.
std::function<void(float)> OnTransform(Transform& t, const std::function<void(Transform&, float)>& write) {
    Ref<Transform> ref(&t);
    return [ref, write](float v) {
        if (Transform* tr = ref.get()) write(*tr, v);
    };
}
}  // namespace

std::function<void(float)> Channels::Alpha(Colorable* colorable) {
    // A Colorable need not be an Object. If it is one, its reference tells when it has been
    // destroyed; if not, the bare pointer is used and must stay valid as long as the channel.
    Object* object = dynamic_cast<Object*>(colorable);
    Ref<Object> ref(object);
    bool tracked = object != nullptr;
    return [colorable, ref, tracked](float a) {
        if (!colorable || (tracked && !ref)) return;
        // Reads the present colour each time, so a tint set elsewhere is kept and only alpha
        // changes.
        Color c = colorable->GetColor();
        c.a = a;
        colorable->SetColor(c);
    };
}
std::function<void(float)> Channels::Scale(Transform& transform) {
    return OnTransform(transform, [](Transform& t, float v) {
        Vector3 s = t.localScale();
        // Uniform in x and y; z keeps its present value.
        t.SetLocalScale({v, v, s.z});
    });
}
std::function<void(float)> Channels::LocalX(Transform& transform) {
    return OnTransform(transform, [](Transform& t, float v) {
        // Reads the position back on each write, so LocalX and LocalY channels can drive the same
        // transform together.
        Vector3 p = t.localPosition();
        p.x = v;
        t.SetLocalPosition(p);
    });
}
std::function<void(float)> Channels::LocalY(Transform& transform) {
    return OnTransform(transform, [](Transform& t, float v) {
        Vector3 p = t.localPosition();
        p.y = v;
        t.SetLocalPosition(p);
    });
}
std::function<void(float)> Channels::RotationZ(Transform& transform) {
    return OnTransform(transform, [](Transform& t, float v) {
        Vector3 e = t.localEulerAngles();
        e.z = v;
        t.SetLocalEulerAngles(e);
    });
}
std::function<void(float)> Channels::Active(GameObject* object) {
    Ref<GameObject> ref(object);
    return [ref](float v) {
        // A channel carries floats, so the switch lies at one half: 0.5 is still off, and a ramp
        // from 0 to 1 turns the object on just past that value.
        if (GameObject* g = ref.get()) g->SetActive(v > 0.5f);
    };
}
