#pragma once
#include "placeholders/pending_call.h"
#include "platform/object/behaviour.h"
#include "platform/object/object.h"

// The coin bar that drops in at the top once the fight begins. Not built yet.
class TopUIDrop : public Behaviour {
public:
    static inline Ref<TopUIDrop> Instance;

    void Show() { PendingCall("TopUIDrop.Show"); }

protected:
    void Awake() override { Instance = this; }
};
