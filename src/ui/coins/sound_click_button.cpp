/*
 * Subscribes to the click event of the Button on its own object and plays the sound manager's
 * click cue on each press; an object without a Button is left alone.
 */
#include "ui/coins/sound_click_button.h"

#include "audio/sound_manager.h"
#include "core/if_alive.h"
#include "platform/object/game_object.h"
#include "platform/ui/button.h"

void SoundClickButton::Awake() {
    mButton = GetComponent<Button>();
    if (mButton) mButton->onClick.Subscribe(this, &SoundClickButton::OnClick);
}

void SoundClickButton::OnDestroy() {
    if (mButton) mButton->onClick.Unsubscribe(this, &SoundClickButton::OnClick);
}

void SoundClickButton::OnClick() { IfAlive(&SoundManager::PlayClickSound); }
