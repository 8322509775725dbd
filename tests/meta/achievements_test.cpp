/*
 * Drives the achievement panel of the menu from stored counters and checks the order of its rows,
 * its badge and its payments. Preferences are written first, then BuildMenu and Open run, so the
 * list is made from the values under test. Rows, Ids and Row read the live objects at each call
 * and so show the list as it stands after a claim. Claims are followed through the store, the coin
 * balance and the recorded events, which also give the order of the steps.
 */
#include "meta/achievements.h"

#include <set>
#include "meta/achiement_item.h"
#include "meta/achievemen_manager.h"
#include "meta/meta_fixture.h"
#include "platform/object/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace {
// The helpers go through widgets.achievements without a null check, so the tests call them only
// after BuildMenu().
class AchievementList : public MetaFixture {
protected:
    AchievemenManager& Manager() { return *widgets.achievements; }
    Achievements& Panel() { return *Manager().panel_Achi->GetComponent<Achievements>(); }
    // The rows in the order the list shows them.
    std::vector<AchiementItem*> Rows() {
        std::vector<AchiementItem*> rows;
        // Inactive children are skipped, so a row that is hidden after its claim also vanishes
        // from Ids() and Row().
        for (Transform* t : Panel().panel_AchiScroll->transform().children())
            if (t->gameObject()->activeSelf())
                if (auto* item = t->gameObject()->GetComponent<AchiementItem>()) rows.push_back(item);
        return rows;
    }
    std::vector<int> Ids() {
        std::vector<int> ids;
        for (AchiementItem* r : Rows()) ids.push_back(static_cast<int>(r->Id));
        return ids;
    }
    // Returns null for an id that is not on show, hence the asserts in the callers. A test that
    // follows a row past its claim must fetch the pointer beforehand.
    AchiementItem* Row(int id) {
        for (AchiementItem* r : Rows())
            if (static_cast<int>(r->Id) == id) return r;
        return nullptr;
    }
    void Open() {
        Manager().ShowAchievement();
        TickFrames(2);
    }
    // Counters: 57 kills, 12 wins, 5 double-coin videos with that achievement claimed already.
    static void Progress() {
        // Must run before BuildMenu(). The claimed flag of an achievement is stored under "Achi"
        // followed by its id, so the last line here marks row 5.
        PrefStore::SetInt("FIRSTTIME", 1);
        PrefStore::SetInt("KillEnemies", 57);
        PrefStore::SetInt("Wincount", 12);
        PrefStore::SetInt("DoubleCoins", 5);
        PrefStore::SetInt("Achi5", 1);
    }
};
}  // namespace

TEST_F(AchievementList, TheAuthoredListCoversEveryCounterWithAtLeastEightEntries) {
    auto list = MenuRewards::AuthoredAchievements();
    EXPECT_GE(list.size(), 8u);
    std::set<std::string> keys;
    for (const Achievement& a : list) {
        keys.insert(a.key);
        EXPECT_GT(a.money, 0);
        EXPECT_GT(a.totalProgress, 0);
    }
    // Comparing sets fails on a missing counter as well as on an unknown one. Several entries
    // share a counter, so at least eight entries reduce to these six keys.
    EXPECT_EQ(keys, (std::set<std::string>{"KillEnemies", "Wincount", "DoubleCoins", "MisteryBox", "EndlessWa",
                                           "WaveEndless"}));
}

TEST_F(AchievementList, ClaimableRowsComeFirstThenThoseInProgressThenTheClaimed) {
    Progress();
    BuildMenu();
    Open();
    // Rows 0 and 3 can be claimed, 1, 2, 4, 6, 7 and 8 are in progress, and 5 is claimed already.
    // Inside each group the ids ascend.
    EXPECT_EQ(Ids(), (std::vector<int>{0, 3, 1, 2, 4, 6, 7, 8, 5}));

    AchiementItem* reached = Row(0);  // 57 kills of 50: shown capped
    ASSERT_NE(reached, nullptr) << "no row 0 in the list";
    EXPECT_EQ(reached->text_infor->text, "Defeat <color=yellow>50/50</color> enemies");
    EXPECT_TRUE(reached->btn_Money->interactable);
    EXPECT_FALSE(reached->DoneAchi->activeSelf());
    EXPECT_EQ(reached->text_Money->text, "100");

    AchiementItem* going = Row(4);  // 12 wins of 25
    ASSERT_NE(going, nullptr) << "no row 4 in the list";
    EXPECT_EQ(going->text_infor->text, "Win <color=yellow>12/25</color> levels");
    EXPECT_FALSE(going->btn_Money->interactable);

    AchiementItem* claimed = Row(5);
    ASSERT_NE(claimed, nullptr) << "no row 5 in the list";
    // The button is off both for a claimed row and for one in progress, so this mark is what tells
    // a claimed row apart.
    EXPECT_TRUE(claimed->DoneAchi->activeSelf());
    EXPECT_FALSE(claimed->btn_Money->interactable);
}

TEST_F(AchievementList, TheBadgeCountsTheClaimableAfterASecondAndHidesWhenThereAreNone) {
    Progress();
    BuildMenu();
    // At 60 frames a second this is half a second; the 40 frames after it bring the total to 70,
    // just past the second.
    TickFrames(30);
    EXPECT_FALSE(Manager().RedCircle->activeSelf()) << "counted a second after the start";
    TickFrames(40);
    EXPECT_TRUE(Manager().RedCircle->activeSelf());
    EXPECT_EQ(Manager().Text_Achi->text, "2");
    int claimable = 0;
    for (const auto& e : events.Of("achievement"))
        if (e["action"] == "claimable") ++claimable;
    // One event for each of rows 0 and 3. A count that ran twice in these 70 frames would give
    // four.
    EXPECT_EQ(claimable, 2);

    // Starts over with a new menu. Progress() is not called again, so nothing is there to claim
    // and the badge must stay hidden.
    ResetGame();
    ResetServices();
    AppOptions::Current().headless = true;
    RunTimeLoader::LoadManagers();
    BuildMenu();
    TickFrames(70);
    EXPECT_FALSE(Manager().RedCircle->activeSelf());
    EXPECT_EQ(Manager().Text_Achi->text, "");
}

TEST_F(AchievementList, AClaimIsStoredThenPaidOnceAndTheRowLeavesTheList) {
    Progress();
    BuildMenu();
    Open();
    const int before = Coins();
    // Drops the events of the setup, so the lists below hold only what the claim caused.
    events.Clear();
    AchiementItem* row = Row(0);
    ASSERT_NE(row, nullptr) << "no row 0 in the list";
    row->btn_Money->Press();
    // Calls the handler directly, so the second tap reaches it even if the button no longer
    // reacts.
    row->OnClickMoney();  // a second tap before the row goes
    EXPECT_EQ(PrefStore::GetInt("Achi0"), 1);
    EXPECT_EQ(Coins() - before, 100);
    EXPECT_TRUE(row->DoneAchi->activeSelf());
    // The claim reaches the store before the coins do.
    std::vector<std::string> order;
    // Other preference writes are ignored, but a second write of either key would lengthen the
    // list and fail the comparison.
    for (const auto& e : events.lines)
        if (e["event"] == "pref" && (e["key"] == "Achi0" || e["key"] == "COIN_KEY")) order.push_back(e["key"]);
    EXPECT_EQ(order, (std::vector<std::string>{"Achi0", "COIN_KEY"}));
    std::vector<std::string> actions;
    for (const auto& e : events.Of("achievement")) actions.push_back(e["action"]);
    EXPECT_EQ(actions, (std::vector<std::string>{"claimed", "paid"}));

    TickFrames(60);  // the half-second pause and the row's animation
    EXPECT_FALSE(row->gameObject()->activeSelf());
    // Row 0 leaves at once, while row 5, claimed before the panel opened, stays at the end.
    EXPECT_EQ(Ids(), (std::vector<int>{3, 1, 2, 4, 6, 7, 8, 5}));
    EXPECT_EQ(Coins() - before, 100);
    EXPECT_EQ(Panel().TextCoin->text, std::to_string(Coins()));

    Manager().HideAchievement();
    // The badge is brought up to date when the panel closes, without waiting a frame: of the two
    // claimable rows only row 3 is left.
    EXPECT_EQ(Manager().Text_Achi->text, "1");
}

TEST_F(AchievementList, AClaimIsPaidEvenWhenThePanelClosesBeforeTheRowAnimates) {
    Progress();
    BuildMenu();
    Open();
    const int before = Coins();
    AchiementItem* third = Row(3);
    ASSERT_NE(third, nullptr) << "no row 3 in the list";
    third->btn_Money->Press();
    // Closes the panel before any frame has run, so the payment cannot depend on the row's
    // animation. The 90 frames that follow are more than the row needs when the panel stays open.
    Manager().panel_Achi->SetActive(false);
    TickFrames(90);
    EXPECT_EQ(Coins() - before, 50);
    EXPECT_EQ(PrefStore::GetInt("Achi3"), 1);
}

TEST_F(AchievementList, AClaimedAchievementComesBackLastWithItsMarkNextTime) {
    Progress();
    PrefStore::SetInt("Achi0", 1);
    BuildMenu();
    Open();
    // Row 0 now belongs to the claimed group and stands before row 5, as ids ascend there too.
    EXPECT_EQ(Ids(), (std::vector<int>{3, 1, 2, 4, 6, 7, 8, 0, 5}));
    AchiementItem* first = Row(0);
    ASSERT_NE(first, nullptr) << "no row 0 in the list";
    EXPECT_TRUE(first->DoneAchi->activeSelf());
    EXPECT_FALSE(first->btn_Money->interactable);
    EXPECT_EQ(Manager().CountClaimable(), 1);
}
