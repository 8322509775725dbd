#pragma once
#include "battle/pending_call.h"
#include "platform/behaviour.h"
#include "platform/object.h"

// The battle camera's follow, shakes and zoom. For now each operation is only recorded.
class CameraFollow : public Behaviour {
public:
    static inline Ref<CameraFollow> Instance;

    void StartFollow() { PendingCall("CameraFollow.StartFollow"); }
    void ShakeDead() { PendingCall("CameraFollow.ShakeDead"); }
    void ShakeDownForEnemy() { PendingCall("CameraFollow.ShakeDownForEnemy"); }
    void ShakeRecovery() { PendingCall("CameraFollow.ShakeRecovery"); }
    void ZoomIn() { PendingCall("CameraFollow.ZoomIn"); }

protected:
    void Awake() override { Instance = this; }
};
