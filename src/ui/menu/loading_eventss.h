#pragma once
#include <string>

#include "platform/object/behaviour.h"
#include "platform/object/message_receiver.h"
#include "platform/object/object.h"

class Animator;

// The loading curtain's two animation events. It sits on the curtain's animator, which every scene
// that leaves through the curtain carries (menu, battle, shop): trigger "On" closes the curtain, and
// at the moment it covers the screen the animation calls ALoadingChecking (load the scene LogicM's
// loading flags ask for) and APlaySound (the curtain's cue).
class LoadingEventss : public Behaviour, public MessageReceiver {
public:
    static inline Ref<LoadingEventss> Instance;  // the curtain of the loaded scene

    // The one call a scene needs to leave through the curtain: sets `flag` (one of LogicM's loading
    // flags, e.g. LogicM::isLoadingHomeShop), then closes this scene's curtain, whose event loads the
    // scene the flag names. Without a curtain in the scene the load starts at once.
    static void LoadThroughCurtain(bool& flag);

    // Animation events.
    void ALoadingChecking();
    void APlaySound();

    bool ReceiveMessage(const std::string& name) override;

    // What ALoadingChecking does: loads the scene the set loading flags name.
    static void LoadFlaggedScene();

    Ref<Animator> animator;  // the curtain; found on this object when unset

protected:
    void Awake() override;
    void OnDestroy() override;
};
