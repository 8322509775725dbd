#pragma once
#include "platform/base/math.h"

class RectTransform;
class SettingPanel;

// Adds the settings button with its slide-out panel of two switches ("musicBgButton",
// "soundButton") and the key to the second page of options between them ("optionsButton", the
// page built by BuildOptionsPage; both made when the panel first slides out) to `parent`. The button ("settingButton")
// sits at `position` from the `anchor` corner; the panel rests just above it (`above`) or just below it, and hides by
// sliding down into its own masked slot.
SettingPanel* BuildSettingPanel(RectTransform* parent, Vector2 anchor, Vector2 position, bool above);
