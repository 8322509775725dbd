#pragma once
#include <mutex>
#include <string>
#include <typeinfo>

#include "platform/app/application.h"
#include "platform/base/log.h"
#include "platform/object/behaviour.h"
#include "platform/object/game_object.h"
#include "platform/object/object.h"
#include "platform/object/world.h"

namespace Qarvel::Patterns {

// Bookkeeping shared by every Singleton<T>: readable type names and a way back to the
// process-start state.
class SingletonRegistry {
public:
    // The full, readable name of a type ("WeaponManager", "Shop::Catalogue").
    static std::string TypeName(const std::type_info& type);
    // Registers a type's reset once; ResetAll forgets every instance and quitting flag (tests).
    static void Add(void (*reset)());
    static void ResetAll();
};

// A scene component found or created on demand and then kept across scene loads; the base of the
// data managers (T is the subclass). The first read of Instance adopts the live T of the loaded
// scenes, or makes an object "(singleton) <T>" that survives scene loads. Once the application quits
// (or the kept instance is destroyed) Instance reads as null and nothing is created again, so
// teardown code never resurrects a manager. Subclasses that override OnDestroy call this one.
template <class T>
class Singleton : public Behaviour {
public:
    static T* Instance() {
        if (applicationIsQuitting) {
            Log::Warning("[Singleton] Instance '" + SingletonRegistry::TypeName(typeid(T)) +
                         "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        std::lock_guard<std::recursive_mutex> guard(_lock);
        Hook();
        if (T* existing = _instance.get()) return existing;

        int count = 0;
        T* found = nullptr;
        for (Behaviour* b : World::Get().Behaviours()) {
            auto* t = dynamic_cast<T*>(b);
            // Live: its object is active and not being destroyed, whether or not it has woken yet
            // or is enabled.
            if (!t || t->gameObject()->IsDestroying() || !t->gameObject()->activeInHierarchy()) continue;
            if (!found) found = t;
            ++count;
        }
        _instance = found;
        if (count > 1) {
            Log::Error(
                "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening "
                "the scene might fix it.");
            return _instance.get();
        }
        if (!found) {
            std::string objectName = "(singleton) " + SingletonRegistry::TypeName(typeid(T));
            {
                // Instance already points at the new component when its Awake runs.
                World::BuildScope scope;
                GameObject* singleton = GameObject::Create(objectName);
                _instance = singleton->AddComponent<T>();
                DontDestroyOnLoad(singleton);
            }
            Log::Info("[Singleton] An instance of " + SingletonRegistry::TypeName(typeid(T)) + " was missing, so '" +
                      objectName + "' was created and kept to survive scene loads.");
        } else {
            Log::Info("[Singleton] Using instance already created: " + found->gameObject()->name());
        }
        return _instance.get();
    }

protected:
    // Any live instance hears the quit notice, even if nobody has read Instance yet.
    Singleton() { Hook(); }

    void OnDestroy() override {
        // The kept instance only dies when the process goes down; a scene-placed one that dies with
        // its scene is simply forgotten and found or made again on the next read.
        if (gameObject()->keptAcrossLoads()) applicationIsQuitting = true;
        if (_instance.get() == static_cast<T*>(this)) _instance = nullptr;
    }

private:
    static void Hook() {
        if (hooked_) return;
        hooked_ = true;
        SingletonRegistry::Add(&ResetStatics);
        Application::OnApplicationQuit.Subscribe(&applicationIsQuitting, [] { applicationIsQuitting = true; });
    }
    static void ResetStatics() {
        std::lock_guard<std::recursive_mutex> guard(_lock);
        _instance = nullptr;
        applicationIsQuitting = false;
        Application::OnApplicationQuit.Unsubscribe(&applicationIsQuitting);
        Application::OnApplicationQuit.Subscribe(&applicationIsQuitting, [] { applicationIsQuitting = true; });
    }

    static inline Ref<T> _instance;            // the one instance; empty until found or created
    static inline std::recursive_mutex _lock;  // recursive: T's Awake may read Instance
    static inline bool applicationIsQuitting = false;
    static inline bool hooked_ = false;  // quit handler and reset registered
};

}  // namespace Qarvel::Patterns
