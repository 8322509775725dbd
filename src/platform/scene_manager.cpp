/*
 * Keeps named scene builders and switches between them in two stages. The load calls only record a
 * request; ProcessPending later destroys the old scene's objects, runs the new builder and reports
 * the change. All of it shares one static state.
 */
#include "platform/scene_manager.h"

#include <memory>

#include "platform/event_log.h"
#include "platform/log.h"
#include "platform/world.h"

namespace {
struct State {
    std::map<std::string, SceneManager::Builder> scenes;
    std::string active;
    std::string pending;
    int framesToWait = 0;
    std::unique_ptr<SceneManager::AsyncOperation> op;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void SceneManager::RegisterScene(const std::string& name, Builder build) { S().scenes[name] = std::move(build); }

bool SceneManager::HasScene(const std::string& name) { return S().scenes.count(name) > 0; }

std::vector<std::string> SceneManager::SceneNames() {
    std::vector<std::string> out;
    for (auto& [n, b] : S().scenes) out.push_back(n);
    return out;
}

void SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("SceneManager: no scene named \"" + name + "\"");
        return;
    }
    // A later request replaces one that is still pending.
    S().pending = name;
    S().framesToWait = 0;
}

const SceneManager::AsyncOperation* SceneManager::LoadSceneAsync(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("SceneManager: no scene named \"" + name + "\"");
        return nullptr;
    }
    S().pending = name;
    // The first ProcessPending only reports progress 0.9; the second one loads.
    S().framesToWait = 1;
    // Owned here, so the returned pointer is valid only until the next LoadSceneAsync or Reset.
    S().op = std::make_unique<AsyncOperation>();
    return S().op.get();
}

const std::string& SceneManager::ActiveSceneName() { return S().active; }

void SceneManager::ProcessPending() {
    State& s = S();
    if (s.pending.empty()) return;
    if (s.framesToWait > 0) {
        --s.framesToWait;
        if (s.op) s.op->progress = 0.9f;
        return;
    }
    // Taken out before the builder runs, so a load requested by the builder stays pending for the
    // next call.
    std::string name = std::move(s.pending);
    s.pending.clear();
    World::Get().DestroySceneObjects();
    s.active = name;
    {
        World::BuildScope scope;
        s.scenes[name]();
    }
    if (s.op) {
        s.op->progress = 1;
        s.op->isDone = true;
    }
    EventLog::Emit("scene", {{"name", name}});
}

// Registered scenes are kept.
void SceneManager::Reset() {
    S().pending.clear();
    S().active.clear();
    S().framesToWait = 0;
    S().op.reset();
}
