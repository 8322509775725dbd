/*
 * Builds a sound manager and a button with the click component by hand, presses the button twice
 * and counts the sound events that carry the click clip's name.
 */
#include "ui/coins/sound_click_button.h"

#include "audio/sound_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/object/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/event_capture.h"
#include "support/game_fixture.h"

using ClickCue = GameFixture;

TEST_F(ClickCue, EveryClickOfItsButtonPlaysTheClickCueOnce) {
    GameObject* go = GameObject::Create("SoundManager");
    auto* sm = go->AddComponent<SoundManager>();
    sm->playOneShotAudio = go->AddComponent<AudioSource>();
    sm->clickSound = AudioClip::Load("Sounds/clickSound");
    // Without a loaded clip there would be no name to compare with below, so the test stops here.
    ASSERT_TRUE(sm->clickSound);
    auto* rt = RectTransform::Create("someButton");
    rt->gameObject()->AddComponent<Image>();
    auto* button = rt->gameObject()->AddComponent<Button>();
    rt->gameObject()->AddComponent<SoundClickButton>();
    TickFrames(1);
    EventCapture events;
    button->Press();
    button->Press();
    int cues = 0;
    // Other sounds may be logged too, so events are matched by clip name. The two presses share a
    // frame and must still give two cues.
    for (const Json& s : events.Of("sound")) cues += s["clip"] == sm->clickSound->name() ? 1 : 0;
    EXPECT_EQ(cues, 2);
}
