#include "ui/coins/sound_click_button.h"

#include "placeholders/sound_manager.h"
#include "platform/object/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/engine_fixture.h"
#include "support/event_capture.h"

using ClickCue = EngineFixture;

TEST_F(ClickCue, EveryClickOfItsButtonPlaysTheClickCueOnce) {
    GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    auto* rt = RectTransform::Create("someButton");
    rt->gameObject()->AddComponent<Image>();
    auto* button = rt->gameObject()->AddComponent<Button>();
    rt->gameObject()->AddComponent<SoundClickButton>();
    TickFrames(1);
    EventCapture events;
    button->Press();
    button->Press();
    int cues = 0;
    for (const Json& p : events.Of("pending")) cues += p["call"] == "SoundManager.PlayClickSound" ? 1 : 0;
    EXPECT_EQ(cues, 2);
}
