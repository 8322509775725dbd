/*
 * Builds a throwaway asset folder for each test, points Resources at it and runs the real battle
 * scene on it. A test first writes the records it needs, then calls StartFight or EmptyStreet,
 * then places enemies, taps and ticks time by hand. Animation, bone and event names are shared
 * between the weapon record and the skeletons written here, so a name changed in one has to change
 * in the other. The resource root and the skeleton cache outlive a test, which is why both are put
 * back at the end.
 */
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "battle/enemy_base.h"
#include "battle/enemy_manager.h"
#include "battle/enemy_manager_data.h"
#include "battle/game_manager.h"
#include "battle/player.h"
#include "battle/slow_motion_manager.h"
#include "dev/autoplay.h"
#include "platform/animation/skeleton_data.h"
#include "platform/app/pref_store.h"
#include "platform/app/resources.h"
#include "platform/app/scene_manager.h"
#include "platform/app/screen.h"
#include "platform/base/json.h"
#include "platform/time/time.h"
#include "support/event_capture.h"
#include "support/game_fixture.h"

// A battle on small, known assets: stick skeletons whose animation lengths and events the tests
// rely on (strikes 0.4 s with "hit" at 0.18 s; the brute's hit 0.5 s; the thrower's reappearance
// 0.8 s with "throw" at 0.45 s; the banner 1.7 s), one weapon "0" of range 1.5 and strikes of
// distance 1.2, and wave settings written per test. The real scene builder and templates are used.
class BattleFixture : public GameFixture {
public:
    static constexpr float Frame = 1 / 60.f;

    // Every enemy kind counts as learned, so no tutorial hint holds a fight back.
    static void TutorialsDone() { PrefStore::SetString("TutorialMode", "123"); }

protected:
    void SetUp() override {
        // The base goes first; the root is then saved before it is replaced, so that TearDown can
        // restore it.
        GameFixture::SetUp();
        Autoplay::SetOn(false);
        savedRoot_ = Resources::Root();
        // mkdtemp writes the unique suffix into this buffer, so it must be a writable array and
        // not a literal. A folder of its own keeps tests that run at the same time apart.
        char tmpl[] = "/tmp/battle_assets_XXXXXX";
        root_ = mkdtemp(tmpl);
        // Opening a file for writing does not create missing folders, so they have to exist before
        // the first Write.
        for (const char* d : {"Skeletons", "Weapons", "Players", "Waves"})
            std::filesystem::create_directories(root_ / d);
        WriteSkeletons();
        Write("Weapons/0", Weapon("0", 1.5f, 1.2f));
        Write("Players/Default", Json{{"ID", "-1"}, {"SkinName", "default"}, {"InitLock", false}});
        Write("Players/Red", Json{{"ID", "Red"}, {"SkinName", "red"}, {"Price", 100}});
        WriteWave(1, Json{{"enemy01Min", 1}, {"enemy01Max", 2}, {"Max", 2}});
        Resources::SetRoot(root_.string());
        // Skeletons cached from another root under the same names would otherwise be used in place
        // of the ones just written.
        SkeletonData::ClearCache();
    }
    void TearDown() override {
        Autoplay::SetOn(false);
        // The world is taken down while its assets are still on disk; only then is the root
        // restored and the folder deleted.
        GameFixture::TearDown();
        Resources::SetRoot(savedRoot_);
        SkeletonData::ClearCache();
        std::error_code ec;
        // The error_code form reports a failed removal without throwing, so leftovers cannot fail
        // a test.
        std::filesystem::remove_all(root_, ec);
    }

    static Json Attack(const std::string& name, float distance) {
        return Json{{"Animation", name}, {"Distance", distance}};
    }
    // Only the weapon with id "0" starts unlocked. The range belongs to the weapon as a whole,
    // while the distance is given to all its attacks alike, the up and down strikes included. The
    // two trail positions are names of bones in the fighter's skeleton.
    static Json Weapon(const std::string& id, float range, float distance) {
        return Json{
            {"ID", id},
            {"Range", range},
            {"InitLock", id != "0"},
            {"Price", 500},
            {"TrailPosition1", "weapon"},
            {"TrailPosition2", "tip"},
            {"UsingTrailder", true},
            {"attackClips", {"clip_a", "clip_b"}},
            {"Animations",
             {{"Idle", "T/idle"},
              {"Deads", {"T/dead_1"}},
              {"Attacks",
               {Attack("T/attack_1", distance), Attack("T/attack_2", distance), Attack("T/attack_up", distance)}},
              {"UpAttack", Attack("T/attack_up", distance)},
              {"DownAttack", Attack("T/attack_down", distance)}}}};
    }
    const std::filesystem::path& AssetRoot() const { return root_; }
    // Takes a path without its extension and replaces the whole file. The stream closes at the end
    // of the statement, so the record can be read straight away.
    void Write(const std::string& path, const Json& j) { std::ofstream(root_ / (path + ".json")) << j.dump(2); }
    void WriteWave(int level, const Json& j) {
        char name[32];
        // Two digits with a leading zero: level 1 becomes "Waves/Wave01".
        std::snprintf(name, sizeof name, "Waves/Wave%02d", level);
        Write(name, j);
    }

    // Loads "GamePlay" and runs its first frame. Slow motion is switched off: these tests time the
    // fight in game seconds.
    void LoadBattle() {
        SceneManager::LoadScene("GamePlay");
        TickFrames(2);
        // Comes after the load because it looks for the manager inside the scene.
        NoSlowMotion();
    }
    // Slow motion is ended in three places: the component, the stored setting, and the time scale
    // in case a slowdown has already begun.
    static void NoSlowMotion() {
        if (auto* slow = FindObjectOfType<SlowMotionManager>()) slow->SetEnabled(false);
        PrefStore::SetInt("isSlow", 0);
        Time::SetTimeScale(1);
    }
    // Runs frames until the fight has begun (the banner's 1.7 s).
    void StartFight() {
        LoadBattle();
        // The banner's 1.7 s is 102 frames at 60 a second, so 200 leaves a wide margin and still
        // ends if the fight never starts.
        for (int i = 0; i < 200 && !(GameManager::Instance && GameManager::Instance->IsGameStarted); ++i) TickFrames(1);
        // A failed ASSERT leaves only this helper; the calling test goes on with its next
        // statement.
        ASSERT_TRUE(GameManager::Instance && GameManager::Instance->IsGameStarted);
    }
    // The fighter and the street with no waves running: enemies are placed by the test.
    void EmptyStreet() {
        // Has to be written before StartFight loads the scene. It replaces the record from SetUp,
        // and with both bounds at 0 no enemies come.
        WriteWave(1, Json{{"enemy01Min", 0}, {"enemy01Max", 0}, {"Max", 1}});
        StartFight();
    }
    // Both helpers dereference the scene's instances, so they are valid only once a battle is
    // loaded.
    static Player& P() { return *Player::Instance; }
    static EnemyManager& EM() { return *EnemyManager::Instance; }
    // An enemy of type code `code` standing still `distance` units from the fighter on `side`.
    static EnemyBase* Place(char code, int side, float distance, float speed = 0) {
        EnemyBase* e = EM().CreateEnemy(code, side, distance);
        // Hands the enemy its target, manager and speed; the default speed of 0 is what keeps it
        // where it was put.
        e->Setup(&P(), &EM(), speed);
        TickFrames(1);
        return e;
    }
    static void Tap(int side) {
        // Side -1 presses 100 in from the left edge, and any other value 100 in from the right,
        // whatever the screen's width.
        Input::PointerDown({side == -1 ? 100.f : Screen::width() - 100.f, 500});
        TickFrames(1);
        // Starts a new input frame, so that the press and the release do not fall into the same
        // one.
        Input::BeginFrame();
        Input::PointerUp({0, 0});
    }
    static void TickSeconds(float s) {
        // Adding a half rounds to the nearest frame, so a product just under a whole number is not
        // cut down by one: 0.45 s gives 27 frames.
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5f); i < n; ++i) {
            World::Get().Tick(Frame);
            // Follows each tick, so that input that is new in one frame is not taken as new again
            // in the next.
            Input::BeginFrame();
        }
    }

    EventCapture events;

private:
    static Json Bone(const std::string& name, const std::string& parent, float x = 0, float y = 0) {
        // A bone without a parent leaves the key out altogether, which makes it the root.
        Json b{{"name", name}, {"x", x}, {"y", y}};
        if (!parent.empty()) b["parent"] = parent;
        return b;
    }
    static Json Anim(float duration, const std::string& event = "", float at = 0) {
        // Turns the torso from 0 to 10 over the whole length, so any skeleton that uses this needs
        // a bone of that name. The event is added only when one is named, at the time given in
        // seconds.
        Json a{{"duration", duration}, {"bones", {{"torso", {{"rotate", {{0, 0}, {duration, 10}}}}}}}};
        if (!event.empty()) a["events"] = Json::array({Json::array({at, event})});
        return a;
    }
    void WriteSkeletons() {
        // One chain from the root through the torso to the weapon and its tip; the last two are
        // the trail's ends in Weapon().
        Json bones = {Bone("root", ""), Bone("body", "root", 0, 1), Bone("torso", "body", 0, 0.5f),
                      Bone("weapon", "torso", 0.5f, 0), Bone("tip", "weapon", 1, 0)};
        Json skins = {{"default", {{"palette", {{"skin", "#e0ac69"}}}}}, {"red", {{"palette", {{"skin", "#ff0000"}}}}}};
        // Holds each animation that Weapon() names. "pose" is an extra one that a test can give a
        // weapon as a different idle.
        Json fighter{{"name", "Fighter"},
                     {"bones", bones},
                     {"skins", skins},
                     {"events", {"hit"}},
                     {"animations",
                      {{"T/idle", Anim(1)},
                       {"T/attack_1", Anim(0.4f, "hit", 0.18f)},
                       {"T/attack_2", Anim(0.4f, "hit", 0.18f)},
                       {"T/attack_up", Anim(0.4f, "hit", 0.18f)},
                       {"T/attack_down", Anim(0.4f, "hit", 0.18f)},
                       {"T/dead_1", Anim(1)},
                       {"pose", Anim(1)}}}};
        Write("Skeletons/Fighter", fighter);
        // One set serves all three enemy kinds, so each has the full list of names, whichever of
        // them it plays.
        Json enemyAnims = {{"idle", Anim(1)},        {"run", Anim(0.5f)},      {"run_fast", Anim(0.4f)},
                           {"attack_1", Anim(0.4f)}, {"attack_2", Anim(0.4f)}, {"dead_1", Anim(0.8f)},
                           {"dead_2", Anim(0.8f)},   {"hit", Anim(0.5f)},      {"appear", Anim(0.8f, "throw", 0.45f)}};
        for (const char* n : {"Runner", "Brute", "Thrower"})
            Write(std::string("Skeletons/") + n,
                  Json{{"name", n}, {"bones", bones}, {"events", {"throw"}}, {"animations", enemyAnims}});
        // The torso is there because Anim() turns it, and the 1.7 s of "ready" is the wait that
        // StartFight sits through.
        Write("Skeletons/IntroBanner", Json{{"name", "IntroBanner"},
                                            {"bones", {Bone("root", ""), Bone("torso", "root")}},
                                            {"animations", {{"ready", Anim(1.7f)}, {"idle", Anim(1)}}}});
    }

    std::filesystem::path root_;
    std::string savedRoot_;
};
