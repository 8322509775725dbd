#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/app/resources.h"
#include "platform/base/math.h"
#include "platform/object/game_object.h"
#include "platform/object/object.h"

// Reuses objects built from templates, one pool per template, so short-lived effects and list rows
// are recycled instead of rebuilt. Idle objects wait deactivated under a scene object named
// "ObjectPool"; they die with the scene like everything else.
//
//   GameObject* fx = ObjectPool::Spawn(*Resources::LoadTemplate("Effects/Blood"), pos);
//   ObjectPool::Recycle(fx);        // back into its pool; an object from no pool is destroyed
class ObjectPool {
public:
    // An active instance of the template, reused when one is idle, else newly built; placed at
    // `position` (world) with no rotation, at the root of the scene.
    static GameObject* Spawn(const Template& t, Vector3 position);
    static GameObject* Spawn(const Template& t) { return Spawn(t, Vector3::zero()); }
    static GameObject* Spawn(const Template* t, Vector3 position) { return t ? Spawn(*t, position) : nullptr; }
    static GameObject* Spawn(const Template* t) { return Spawn(t, Vector3::zero()); }

    // Pooled objects go back (re-parented under the pool object, deactivated); anything else is
    // destroyed. Recycling an idle or dead object does nothing.
    static void Recycle(GameObject* object);

    static bool IsPooled(const GameObject* object);  // came from a pool (idle or in use)
    static int IdleCount(const Template& t);
    static int SpawnedCount(const Template& t);  // in use right now
    // Builds idle copies up front so the first spawns are cheap.
    static void Prewarm(const Template& t, int count);
    static void Reset();  // forgets every pool (tests; objects are left to the world)
};

// The same calls under the name the game's effects use.
struct ObjectPoolExtensions {
    static GameObject* Spawn(const Template& t, Vector3 position) { return ObjectPool::Spawn(t, position); }
    static GameObject* Spawn(const Template& t) { return ObjectPool::Spawn(t); }
    static GameObject* Spawn(const Template* t, Vector3 position) { return ObjectPool::Spawn(t, position); }
    static GameObject* Spawn(const Template* t) { return ObjectPool::Spawn(t); }
    static void Recycle(GameObject* object) { ObjectPool::Recycle(object); }
};
