#pragma once
#include "battle/player.h"
#include "platform/camera/camera_rig.h"
#include "platform/object/behaviour.h"
#include "platform/object/game_object.h"
#include "platform/object/world.h"

// Points the battle camera's rig at the fighter.
class CameraRigManager : public Behaviour {
public:
    Ref<CameraRig> cameraRig;  // on this object; taken when created

protected:
    void Awake() override { cameraRig = gameObject()->GetComponent<CameraRig>(); }
    void Start() override {
        Player* player = FindObjectOfType<Player>();
        if (player && cameraRig) cameraRig->AddCameraTarget(&player->transform(), 1, 1, 0, {0, 0});
    }
};
