#pragma once
#include "battle/pending_call.h"
#include "platform/behaviour.h"
#include "platform/object.h"

// The HUD's kill progress bar. For now its refreshes are only recorded.
class ProgressBar : public Behaviour {
public:
    static inline Ref<ProgressBar> Instance;

    void SetValues() { PendingCall("ProgressBar.SetValues"); }
    void ShakeIcon() { PendingCall("ProgressBar.ShakeIcon"); }

protected:
    void Start() override { Instance = this; }
};
