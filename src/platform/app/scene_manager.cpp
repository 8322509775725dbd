#include "platform/app/scene_manager.h"

#include <memory>

#include "platform/base/event_log.h"
#include "platform/base/log.h"
#include "platform/object/world.h"

namespace {
struct State {
    std::map<std::string, SceneManager::Builder> scenes;
    std::string active;
    std::string pending;
    int framesToWait = 0;
    // Callers hold these by pointer (often in an Until), so they live until Reset. Every operation
    // still waiting completes with the next load, including ones a later request superseded.
    std::vector<std::unique_ptr<SceneManager::AsyncOperation>> ops;
    std::vector<SceneManager::AsyncOperation*> waiting;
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
    S().pending = name;
    S().framesToWait = 0;
}

const SceneManager::AsyncOperation* SceneManager::LoadSceneAsync(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("SceneManager: no scene named \"" + name + "\"");
        return nullptr;
    }
    S().pending = name;
    S().framesToWait = 1;
    S().ops.push_back(std::make_unique<AsyncOperation>());
    S().waiting.push_back(S().ops.back().get());
    return S().ops.back().get();
}

const std::string& SceneManager::ActiveSceneName() { return S().active; }

void SceneManager::ProcessPending() {
    State& s = S();
    if (s.pending.empty()) return;
    if (s.framesToWait > 0) {
        --s.framesToWait;
        for (AsyncOperation* op : s.waiting) op->progress = 0.9f;
        return;
    }
    std::string name = std::move(s.pending);
    s.pending.clear();
    World::Get().DestroySceneObjects();
    s.active = name;
    {
        World::BuildScope scope;
        s.scenes[name]();
    }
    // A kept manager's later copy destroys itself in Awake; it goes now, not after a frame of play.
    World::Get().FlushDestroys();
    for (AsyncOperation* op : s.waiting) {
        op->progress = 1;
        op->isDone = true;
    }
    s.waiting.clear();
    EventLog::Emit("scene", {{"name", name}});
}

void SceneManager::Reset() {
    S().pending.clear();
    S().active.clear();
    S().framesToWait = 0;
    S().waiting.clear();
    S().ops.clear();
}
