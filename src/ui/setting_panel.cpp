/*
 * Slides the settings panel in and out and lets two switches turn music and sound on or off. The
 * state lives in GameInfo: a click only sets the value there, and the OnChanged handlers redraw
 * the icons, so a change made elsewhere shows here too. Awake draws the icons once and works out
 * the two resting places that later slides run between.
 */
#include "ui/setting_panel.h"

#include "core/game_info.h"
#include "platform/base/event_log.h"
#include "platform/object/game_object.h"
#include "platform/time/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

void SettingPanel::Awake() {
    if (settingButton) settingButton->onClick.Subscribe(this, &SettingPanel::OnSettingButtonClicked);
    if (musicBgButton) musicBgButton->onClick.Subscribe(this, &SettingPanel::OnMusicButtonClicked);
    if (soundButton) soundButton->onClick.Subscribe(this, &SettingPanel::OnSoundButtonClicked);
    DisplayBackgroundSound();
    DisplaySound();
    GameInfo::MusicBgOn.OnChanged.Subscribe(this, &SettingPanel::MusicBgOn_OnChanged);
    GameInfo::SoundOn.OnChanged.Subscribe(this, &SettingPanel::SoundOn_OnChanged);
    subscribed_ = true;
    if (panelContentImage) {
        Transform& body = panelContentImage->transform();
        float height = 0;
        if (auto* rt = panelContentImage->gameObject()->GetComponent<RectTransform>()) {
            rt->SyncTransform();  // the layout's place, before anything has moved it
            height = rt->rect().height;
        }
        AppearPoint = body.localPosition();
        // The hidden place is one panel height below the layout's: with y at 0 and a height of 300
        // it is -300. Without a RectTransform the height stays 0 and both places are the same.
        DisapperPoint = AppearPoint - Vector3{0, height, 0};
        body.SetLocalPosition(DisapperPoint);
    }
}

void SettingPanel::OnDestroy() {
    if (!subscribed_) return;
    GameInfo::MusicBgOn.OnChanged.Unsubscribe(this, &SettingPanel::MusicBgOn_OnChanged);
    GameInfo::SoundOn.OnChanged.Unsubscribe(this, &SettingPanel::SoundOn_OnChanged);
}

// A child named "icon" that has no Image is passed over, and the search ends at the button's own
// image. The result may be null, which both Display methods check.
Image* SettingPanel::IconOf(Button* button) {
    if (!button) return nullptr;
    // The icon drawn on the switch, or the switch's own image.
    for (Transform* c : button->transform().children())
        if (c->gameObject()->name() == "icon")
            if (auto* icon = c->gameObject()->GetComponent<Image>()) return icon;
    return button->gameObject()->GetComponent<Image>();
}

void SettingPanel::DisplayBackgroundSound() {
    if (Image* icon = IconOf(musicBgButton.get()))
        icon->sprite = GameInfo::MusicBgOn.Value() ? backgroundSoundOnSprite : backgroundSoundOffSprite;
}

void SettingPanel::DisplaySound() {
    if (Image* icon = IconOf(soundButton.get()))
        icon->sprite = GameInfo::SoundOn.Value() ? soundOnSprite : soundOffSprite;
}

void SettingPanel::MusicBgOn_OnChanged(bool) { DisplayBackgroundSound(); }
void SettingPanel::SoundOn_OnChanged(bool) { DisplaySound(); }

void SettingPanel::OnSettingButtonClicked() {
    const bool wasHidden = !isAppear_;
    // Flipped even when there is no panel body to move, so the state follows the clicks and not
    // the slide.
    isAppear_ = !isAppear_;
    if (!panelContentImage) return;
    // A click during a slide turns it round from wherever the body is.
    slide_.Kill();
    // Both targets are fixed points from Awake, not offsets from the present position, so
    // interrupted slides cannot add up to a drift.
    slide_ = DOLocalMove(panelContentImage->transform(), wasHidden ? AppearPoint : DisapperPoint, slideDuration)
                 .SetEase(easeType)
                 .SetUpdate(true)  // the battle's pause stops game time, not the panel
                 .SetLink(panelContentImage.get());
}

void SettingPanel::OnMusicButtonClicked() {
    // The icon is not touched here; it follows through MusicBgOn_OnChanged.
    GameInfo::MusicBgOn.SetValue(!GameInfo::MusicBgOn.Value());
    LogSwitches();
}

void SettingPanel::OnSoundButtonClicked() {
    GameInfo::SoundOn.SetValue(!GameInfo::SoundOn.Value());
    LogSwitches();
}

void SettingPanel::LogSwitches() {
    // Called after the new value is set, so the entry holds both switches as they stand after the
    // click.
    EventLog::Emit("settings", {{"music", GameInfo::MusicBgOn.Value()}, {"sound", GameInfo::SoundOn.Value()}});
}
