/*
 * Checks the widget tree that UiKit::CreateButton builds from a spec of named fields. Each test
 * creates a canvas root through the game fixture, passes one or more specs in, and reads the
 * result back from the returned Button: its own components for the key, and its children "icon"
 * and "caption" for what lies on it. Expected sizes are written as products of the key's height,
 * so each number shows the layout rule it comes from. The last test looks at the order of the
 * components, because the click cue has to be added ahead of the button.
 */
#include "scenes/ui_kit/button_def.h"

#include <gtest/gtest.h>

#include "platform/object/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/game_fixture.h"
#include "ui/coins/sound_click_button.h"

namespace {
using KitButtons = GameFixture;

// Returns nullptr when no child has that name, so the tests can use it to prove a child absent as
// well as present. The key itself must not be null.
RectTransform* Child(Button* key, const char* name) {
    Transform* t = key->transform().Find(name);
    return t ? t->gameObject()->GetComponent<RectTransform>() : nullptr;
}

TEST_F(KitButtons, AnIconAndACaptionSitSideBySideSizedByTheKeysHeightAndOnlyTheKeyTakesTaps) {
    RectTransform* root = Canvas::Create("Canvas", 0)->rectTransform();
    Button* key = UiKit::CreateButton(root, {.name = "nextButton",
                                             .sprite = "button",
                                             .icon = "icon_play",
                                             .caption = "NEXT",
                                             .at = {190, -150},
                                             .size = {340, 130}});
    ASSERT_NE(key, nullptr);
    auto* rt = key->GetComponent<RectTransform>();
    EXPECT_EQ(rt->anchoredPosition(), Vector2(190, -150));
    EXPECT_EQ(rt->sizeDelta(), Vector2(340, 130));
    EXPECT_EQ(key->GetComponent<Image>()->sprite, "button");

    RectTransform* icon = Child(key, "icon");
    ASSERT_NE(icon, nullptr);
    // Anchored to the middle of the key's left edge, so the x checked next is a distance from that
    // edge: 130 / 2 = 65.
    EXPECT_EQ(icon->anchorMin(), Vector2(0, 0.5f));
    EXPECT_FLOAT_EQ(icon->anchoredPosition().x, 65);  // half the height in from the left edge
    EXPECT_FLOAT_EQ(icon->sizeDelta().x, 130 * 0.52f);
    EXPECT_FALSE(icon->gameObject()->GetComponent<Image>()->raycastTarget);

    RectTransform* caption = Child(key, "caption");
    ASSERT_NE(caption, nullptr);
    Text* text = caption->gameObject()->GetComponent<Text>();
    EXPECT_EQ(text->text, "NEXT");
    // 130 * 0.3 gives a font size of 39. The caption's width leaves out 0.8 of the height for the
    // icon: 340 - 104 = 236.
    EXPECT_FLOAT_EQ(text->fontSize, 130 * 0.3f);
    // The caption starts right of the icon.
    EXPECT_FLOAT_EQ(caption->rect().width, 340 - 130 * 0.8f);
}

TEST_F(KitButtons, AKeyWithoutCaptionCentresItsIconAndAnInsetMakesTheIconFillTheKeyButItsMargin) {
    RectTransform* root = Canvas::Create("Canvas", 0)->rectTransform();
    Button* alone = UiKit::CreateButton(root, {.name = "homeButton", .icon = "icon_home"});
    RectTransform* icon = Child(alone, "icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->anchorMin(), Vector2(0.5f, 0.5f));
    // No size is given in this spec, so the expected lift of 130 * 0.06 = 7.8 rests on the default
    // height of a key.
    EXPECT_FLOAT_EQ(icon->anchoredPosition().y, 130 * 0.06f);
    EXPECT_EQ(Child(alone, "caption"), nullptr);

    Button* corner =
        UiKit::CreateButton(root, {.name = "pauseButton", .icon = "icon_pause", .size = {110, 110}, .iconInset = 22});
    RectTransform* glyph = Child(corner, "icon");
    ASSERT_NE(glyph, nullptr);
    // The inset is taken off on both sides: 110 - 2 * 22 = 66, instead of the 0.52 share of the
    // height that an icon gets without one.
    EXPECT_FLOAT_EQ(glyph->rect().width, 110 - 2 * 22);
    EXPECT_FLOAT_EQ(glyph->rect().height, 110 - 2 * 22);

    Button* plain = UiKit::CreateButton(root, {.name = "nextArrow", .sprite = "arrow_right"});
    EXPECT_EQ(plain->transform().childCount(), 0) << "no icon and no caption: the drawing is the key";
}

TEST_F(KitButtons, TheClickCueIsAddedBeforeTheButtonSoItHearsTheClickFirst) {
    RectTransform* root = Canvas::Create("Canvas", 0)->rectTransform();
    Button* cued = UiKit::CreateButton(root, {.name = "shopButton", .caption = "SHOP", .clickCue = true});
    const auto& components = cued->gameObject()->components();
    // Both start at -1, meaning not found. The two checks after the loop need both components: a
    // missing cue fails the first, and a missing button leaves -1, which no valid cue index is
    // below.
    int cue = -1, button = -1;
    for (size_t i = 0; i < components.size(); ++i) {
        if (dynamic_cast<SoundClickButton*>(components[i].get())) cue = static_cast<int>(i);
        if (dynamic_cast<Button*>(components[i].get())) button = static_cast<int>(i);
    }
    ASSERT_GE(cue, 0);
    EXPECT_LT(cue, button);
    // A spec that doesn't mention clickCue must give a key without the sound component.
    Button* quiet = UiKit::CreateButton(root, {.name = "quiet", .caption = "OK"});
    EXPECT_EQ(quiet->GetComponent<SoundClickButton>(), nullptr);
}
}  // namespace
