/*
 * Cues without arguments go through PendingCall, which logs nothing but the call's name; a
 * one-shot logs its clip and volume as well. Callers reach the component through a static
 * reference that it fills in when it wakes.
 */
#pragma once
#include <string>

#include "placeholders/pending_call.h"
#include "platform/object/behaviour.h"
#include "platform/base/event_log.h"
#include "platform/object/object.h"

// Every music and sound cue of the game by name. Not built yet: each cue is only recorded.
class SoundManager : public Behaviour {
public:
    // Empty until Awake has run, so cues can be asked for only after that.
    static inline Ref<SoundManager> Instance;

    void PauseMusic() { PendingCall("SoundManager.PauseMusic"); }
    void ResumeMusic() { PendingCall("SoundManager.ResumeMusic"); }
    void PlayReadyGo1() { PendingCall("SoundManager.PlayReadyGo1"); }
    void PlayReadyGo2() { PendingCall("SoundManager.PlayReadyGo2"); }
    void PlayEnemyBackgroundMusic() { PendingCall("SoundManager.PlayEnemyBackgroundMusic"); }
    void PlayBossBackgroundMusic() { PendingCall("SoundManager.PlayBossBackgroundMusic"); }
    void PlayWinGame() { PendingCall("SoundManager.PlayWinGame"); }
    void PlayLoseGame() { PendingCall("SoundManager.PlayLoseGame"); }
    void PlayPlayerDead() { PendingCall("SoundManager.PlayPlayerDead"); }
    void PlayEnemyDead() { PendingCall("SoundManager.PlayEnemyDead"); }
    void PlayClickSound() { PendingCall("SoundManager.PlayClickSound"); }
    void CoinPickup() { PendingCall("SoundManager.CoinPickup"); }
    // Emits its event directly because PendingCall cannot carry arguments.
    void PlayOneShot(const std::string& clip, float volume) {
        EventLog::Emit("pending", Json{{"call", "SoundManager.PlayOneShot"}, {"clip", clip}, {"volume", volume}});
    }

protected:
    // If several are created, the one that woke last is the one found.
    void Awake() override { Instance = this; }
};
