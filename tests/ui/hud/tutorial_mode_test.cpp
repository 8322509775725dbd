/*
 * Tests the tutorial overlay attached to an enemy: which side's panel it shows, how the hand and
 * the mark pulse, and what a change of side does. The fixture builds the enemy with a mark and an
 * inactive overlay holding two panels, and each test sets Side before activating the overlay,
 * because enabling it is what picks the panel. Side 1 belongs to panel 0 and side -1 to panel 1.
 */
#include "ui/hud/tutorial_mode.h"

#include <gtest/gtest.h>

#include "platform/object/game_object.h"
#include "platform/object/transform.h"
#include "platform/time/tweens.h"
#include "support/game_fixture.h"

namespace {
class TutorialHint : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        enemy = GameObject::Create("enemy");
        GameObject::Create("shadowGo", &enemy->transform());
        // Not handed to the component by any test; the overlay has to find it among the enemy's
        // children.
        mark = GameObject::Create("markSprite", &enemy->transform());
        // Inactive from the start, so that nothing is shown before the panels, the hands and the
        // side are set.
        hint = GameObject::Create("tutorialMode", &enemy->transform(), false);
        tutorial = hint->AddComponent<TutorialMode>();
        for (int i = 0; i < 2; ++i) {
            panels[i] = GameObject::Create("panel" + std::to_string(i), &hint->transform(), false);
            hands[i] = &GameObject::Create("hand", &panels[i]->transform())->transform();
            tutorial->TutorialPanels[static_cast<size_t>(i)] = panels[i];
            tutorial->TutorialHands[static_cast<size_t>(i)] = hands[i];
        }
    }
    GameObject* enemy = nullptr;
    GameObject* mark = nullptr;
    GameObject* hint = nullptr;
    TutorialMode* tutorial = nullptr;
    GameObject* panels[2] = {};
    Transform* hands[2] = {};
};

TEST_F(TutorialHint, ShowingTheOverlayShowsThePanelOfItsSideAndPulsesHandAndMark) {
    tutorial->Side = -1;
    hint->SetActive(true);
    EXPECT_FALSE(panels[0]->activeSelf());
    EXPECT_TRUE(panels[1]->activeSelf());
    EXPECT_EQ(tutorial->_mark.get(), mark);
    // One way of the pulse takes about 30 frames, so the scale is near 1.1 here and near 1.0 after
    // another 30.
    TickFrames(31);  // half a second: the pulse has reached 1.1
    EXPECT_NEAR(hands[1]->localScale().x, 1.1f, 0.01f);
    EXPECT_NEAR(mark->transform().localScale().x, 1.1f, 0.01f);
    TickFrames(30);  // and it comes back
    EXPECT_NEAR(hands[1]->localScale().x, 1.0f, 0.01f);
    hint->SetActive(false);
    // The panel itself is switched off, not merely hidden along with its parent.
    EXPECT_FALSE(panels[1]->activeSelf());
}

TEST_F(TutorialHint, ASideChangeHidesThePanelForHalfASecond) {
    tutorial->Side = 1;
    hint->SetActive(true);
    tutorial->TutorialModeSideChange();
    EXPECT_FALSE(panels[0]->activeSelf());
    // Half a second is 30 frames: the panel is still hidden after 25 and back after 35.
    TickFrames(25);
    EXPECT_FALSE(panels[0]->activeSelf());
    TickFrames(10);
    EXPECT_TRUE(panels[0]->activeSelf());
}

TEST_F(TutorialHint, TheThrowerTurnsTheHintToTheOtherSideShownOnTheNextEnable) {
    tutorial->Side = 1;
    hint->SetActive(true);
    // Side flips at once from 1 to -1, but both panels stay hidden. The new one appears when the
    // overlay is switched off and on again.
    tutorial->TutorialModeSideChangeForEnemy3();
    EXPECT_EQ(tutorial->Side, -1);
    EXPECT_FALSE(panels[0]->activeSelf());
    EXPECT_FALSE(panels[1]->activeSelf());
    hint->SetActive(false);
    hint->SetActive(true);
    EXPECT_TRUE(panels[1]->activeSelf());
}

TEST_F(TutorialHint, ATemplateWithoutPanelsGetsTheStandardHint) {
    GameObject* bare = GameObject::Create("tutorialMode", &enemy->transform(), false);
    auto* t = bare->AddComponent<TutorialMode>();
    t->Side = 1;
    // With no panels assigned, enabling the overlay builds both, then applies the usual rule, so
    // side 1 shows panel 0.
    bare->SetActive(true);
    ASSERT_TRUE(t->TutorialPanels[0]);
    ASSERT_TRUE(t->TutorialPanels[1]);
    EXPECT_TRUE(t->TutorialPanels[0]->activeSelf());
    EXPECT_FALSE(t->TutorialPanels[1]->activeSelf());
    EXPECT_TRUE(t->TutorialHands[0]);
}
}  // namespace
