#pragma once
#include <string>

#include "platform/base/math.h"
#include "platform/object/behaviour.h"
#include "platform/object/object.h"
#include "platform/time/easing.h"
#include "platform/time/tween.h"

class Button;
class Image;

// The slide-out settings panel with its two switches, music and sound. The settings button slides
// the body in from below its resting place and out again; each switch flips its stored flag, and
// the icons follow the flags.
class SettingPanel : public Behaviour {
public:
    void OnSettingButtonClicked();
    void OnMusicButtonClicked();
    void OnSoundButtonClicked();
    void DisplayBackgroundSound();
    void DisplaySound();

    bool isAppear() const { return isAppear_; }

    Ref<Button> settingButton;
    Ref<Button> musicBgButton;  // its image shows the music state
    Ref<Button> soundButton;    // its image shows the sound state
    std::string soundOnSprite = "icon_sound";
    std::string soundOffSprite = "icon_sound_off";
    std::string backgroundSoundOffSprite = "icon_music_off";
    std::string backgroundSoundOnSprite = "icon_music";
    Ref<Image> panelContentImage;  // the body that slides
    Vector3 AppearPoint;           // the body's local position when shown: where it was authored
    Vector3 DisapperPoint;         // AppearPoint lowered by the body's height
    Ease easeType = Ease::OutBack;
    float slideDuration = 0.25f;  // seconds

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void MusicBgOn_OnChanged(bool on);
    void SoundOn_OnChanged(bool on);
    static void LogSwitches();
    static Image* IconOf(Button* button);

    bool isAppear_ = false;
    bool subscribed_ = false;
    Tween slide_;
};
