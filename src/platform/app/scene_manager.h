#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

// Scenes by name ("Splash", "MainMenu", "GamePlay", …), each a builder that creates the scene's
// objects. Loading replaces the current scene at the end of the frame; a background load completes
// one frame later. Unloading destroys every object not kept across loads.
class SceneManager {
public:
    using Builder = std::function<void()>;
    static void RegisterScene(const std::string& name, Builder build);
    static bool HasScene(const std::string& name);
    static std::vector<std::string> SceneNames();

    // Unknown names are logged as an error and change nothing.
    static void LoadScene(const std::string& name);
    // Completes a frame after the call; `isDone` of the returned operation turns true then.
    struct AsyncOperation {
        bool isDone = false;
        float progress = 0;  // 0 until loaded, then 1
    };
    static const AsyncOperation* LoadSceneAsync(const std::string& name);

    static const std::string& ActiveSceneName();

    // Engine hook: called by the world at the very end of a frame.
    static void ProcessPending();
    static void Reset();
};

// Registers a scene at start-up: `static const SceneRegistrar reg("GamePlay", &BuildGamePlay);`
struct SceneRegistrar {
    SceneRegistrar(const std::string& name, SceneManager::Builder build) {
        SceneManager::RegisterScene(name, std::move(build));
    }
};
