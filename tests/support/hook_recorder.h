#pragma once
#include <string>
#include <vector>

#include "platform/object/behaviour.h"
#include "platform/object/game_object.h"
#include "platform/object/world.h"

// A behaviour that writes "Tag:Hook" into a shared journal for every hook the engine calls, so a
// test can compare the exact order of hooks across several objects.
class HookRecorder : public Behaviour {
public:
    static inline std::vector<std::string> journal;  // cleared by each test that reads it

    std::string Tag = "?";

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { journal.push_back(Tag + ":" + hook); }
};

// Adds a recorder tagged `tag` to `object`. The build scope holds its Awake/OnEnable back until the
// tag is set; they still run before this returns (or when an enclosing build ends).
inline HookRecorder* AddRecorder(GameObject* object, const std::string& tag) {
    World::BuildScope scope;  // tag set before Awake
    auto* r = object->AddComponent<HookRecorder>();
    r->Tag = tag;
    return r;
}
