// A full-screen ad covers the game: while it shows nothing of the game moves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/json.h"
#include "support/headless_run.h"

namespace {
// An event without a time counts as -1, before anything that has one.
double Time(const Json& e) { return e.value("t", -1.0); }

// Returns the first event with this name, in recorded order, or null. An empty key matches on the
// name alone. The pointer leads into run.events, so the run must outlive it.
const Json* First(const HeadlessRun& run, const std::string& name, const std::string& key = "",
                  const std::string& value = "") {
    for (const Json& e : run.events)
        if (e.value("event", "") == name && (key.empty() || e.value(key, "") == value)) return &e;
    return nullptr;
}
}  // namespace

TEST(AdCover, TheEndlessButtonsInterstitialHoldsTheGameForAsLongAsItShows) {
    HeadlessRun run = PlayScenario("flow_the_endless_buttons_ad_holds_the_game_until_it_ends.script", 1);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json* click = First(run, "click", "name", "endlessButton");
    // The ad event is recorded when the ad ends, with its result, so the time from click to ad
    // covers the whole showing.
    const Json* ad = First(run, "ad", "placement", "video");
    ASSERT_TRUE(click && ad);
    EXPECT_GE(Time(*ad) - Time(*click), 6.0) << "the driver held the ad for six seconds";
    EXPECT_EQ(ad->value("result", ""), "finished");
    // Nothing the game does on its clocks comes between the click and the ad's end: no curtain,
    // no scene, no wave or enemy, no strike, death or dialog, and the driver's taps reach nothing.
    for (const Json& e : run.events) {
        // Both ends are left out: events at the very moment of the click or of the ad's end are
        // not held against the game.
        if (Time(e) <= Time(*click) || Time(e) >= Time(*ad)) continue;
        const std::string name = e.value("event", "");
        for (const char* moved : {"curtain", "scene", "endless_wave", "wave", "enemy_spawn", "strike", "miss",
                                  "player_dead", "dialog", "timescale"})
            EXPECT_NE(name, moved) << "under the ad: " << e.dump();
    }
    // The first wave of the whole run must come after the ad, so this also catches one that
    // started before the click.
    const Json* wave = First(run, "endless_wave");
    ASSERT_TRUE(wave) << "the run goes on after the ad";
    EXPECT_GT(Time(*wave), Time(*ad));
}

TEST(AdCover, MusicThePauseDialogStoppedStaysStoppedWhenItsInterstitialEnds) {
    HeadlessSandbox box;
    // The resume click is scripted a second after the ad event, leaving a gap in which music
    // wrongly started by the ad's end would show up as "resume@paused".
    const std::string script = box.Write("pause.script",
                                         "pref int FIRSTTIME 1\n"
                                         "pref string IsNew {\"value\":false}\n"
                                         "pref int PlayTimes 3\n"
                                         "until level_start 30\n"
                                         "wait 1\n"
                                         "ads finished 2\n"
                                         "click pauseButton\n"
                                         "until ad 5\n"
                                         "wait 1\n"
                                         "click resumeButton\n"
                                         "wait 0.5\n"
                                         "quit\n");
    HeadlessRun run = box.Run({"--headless", "--seed", "1", "--scene", "GamePlay", "--script", script});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Json* ad = First(run, "ad", "placement", "video");
    const Json* resume = First(run, "click", "name", "resumeButton");
    ASSERT_TRUE(ad && resume);
    std::vector<std::string> music;
    for (const Json& e : run.Of("music"))
        if (Time(e) > Time(*ad) - 2.5)
            music.push_back(e.value("action", "") + "@" + (Time(e) < Time(*resume) ? "paused" : "resumed"));
    // The whole list is compared, so a second pause or an extra resume fails the test just as a
    // missing one does.
    EXPECT_EQ(music, (std::vector<std::string>{"pause@paused", "resume@resumed"}))
        << "the dialog pauses the music, the ad finds it paused and leaves it so, resuming plays it";
}
