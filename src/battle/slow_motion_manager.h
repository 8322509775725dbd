#pragma once
#include "battle/pending_call.h"
#include "platform/behaviour.h"
#include "platform/object.h"

// The battle's slow motion on kills. For now it only records each request.
class SlowMotionManager : public Behaviour {
public:
    static inline Ref<SlowMotionManager> Instance;

    void _SlowOnHit() { PendingCall("SlowMotionManager._SlowOnHit"); }

protected:
    void Start() override { Instance = this; }
};
