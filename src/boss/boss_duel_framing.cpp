#include "boss/boss_duel_framing.h"

#include "platform/camera/camera.h"
#include "platform/camera/camera_rig.h"
#include "platform/object/game_object.h"
#include "platform/time/tweens.h"

void BossDuelFraming::OnEnable() {
    if (done_ || !cameraRig) return;
    done_ = true;
    cameraRig->UpdateScreenSize(ScreenSize, Duration, Ease::InOutQuad);
    // The rig follows sideways only, so the height is set here: feet low on the screen.
    if (Camera* cam = cameraRig->GameCamera())
        DOMoveY(cam->transform(), GroundY + ScreenSize * (1 - 2 * GroundShare), Duration).SetEase(Ease::InOutQuad);
}
