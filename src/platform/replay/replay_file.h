#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One thing that reached the game from outside during a run, stamped with the step it entered
// (Time::frameCount() of that step): a piece of input, a driver command that sets a service's
// answer, a change of the screen or of the background, or a read of the device clock.
struct ReplayEntry {
    long step = 0;
    char code = 'd';   // see docs/replay-format.md: d m u t k K (input), x (command), s, p, c, n
    std::string text;  // the code's words, as the file writes them
};

// What a kept run says it reached, as ReplayShelf::Keep was told: `kind` "level" (`number` the
// level, `score` its stars) or "endless" (`number` and `score` the wave). A score server holds it
// against what playing the run proves.
struct ReplayClaim {
    std::string kind;  // "" = no claim
    int number = 0;
    int score = 0;
};

// A recorded run: everything the game needs besides its own code to play it again exactly, and the
// rules its text form keeps. Read refuses a file that is not whole, not this format, from another
// game version, or that would start from a store no save could have written.
struct ReplayFile {
    static constexpr int FormatVersion = 1;
    static constexpr const char* Magic = "sidestrike-replay";
    static constexpr size_t MaxBytes = 1024 * 1024;  // no run comes near; a file past it is no replay

    std::string game;  // Application::version() of the game that played it
    unsigned long long seed = 0;
    std::string front = "headless";               // headless, window or page: what the services behaved as
    int screenWidth = 1920, screenHeight = 1080;  // at the start; later changes are `s` entries
    std::string scene;                            // the first scene ("" = the start scene)
    bool autoplay = false;                        // the built-in player fought (it is part of the game, not input)
    std::string clock;                            // --clock ("" = none)
    std::string worldTime;                        // --world-time ("" = the build's default)
    std::string storePath;                        // the store's file as the run named it (its `prefs_saved` events)
    bool storeExists = false;                     // there was a store at the start
    std::string store;                            // the store file's text at the start
    long steps = 0;                               // the last step the run played
    long watchFrom = 0;   // where a person watching starts (the run's scene); the steps before are played unseen
    std::string session;  // names the recording (random hex, made when it began); "" = none
    ReplayClaim claim;    // what the run says of its result, when it was kept at one
    std::vector<ReplayEntry> entries;  // in the order they happened

    std::string Write() const;
    // "" or one line naming what is wrong (the version, a missing end, a changed checksum, a store
    // entry out of range …); `out` is only filled when it is "".
    static std::string Read(const std::string& text, ReplayFile& out);
    // The same for a file on disk.
    static std::string Load(const std::string& path, ReplayFile& out);
    // Writes to a temporary file beside `path`, flushes it and renames it over `path`, as the store
    // saves; "" or why it failed.
    static std::string SaveAtomically(const std::string& path, const std::string& text);
};
