#pragma once
#include <optional>
#include <string>
#include <vector>

// The command line, shared by the windowed game and the headless driver.
struct AppOptions {
    bool headless = false;
    bool render = false;  // headless: draw frames offscreen (screenshots)
    bool autoplay = false;
    bool debugOverlay = false;
    bool verbose = false;  // every log line on stderr; window: the frame-time distribution at the end
    bool help = false;
    bool version = false;
    std::string script;       // "-" = stdin
    std::string events;       // "-" = stdout
    std::string prefs;        // empty = the user's data folder
    bool prefsGiven = false;  // --prefs was on the command line (then `prefs` must name a file)
    std::string scene;        // empty = the start scene
    std::string clock;        // ISO 8601 local time the device clock starts at
    std::string assets;       // empty = the assets beside the program, else the build tree's
    std::string worldTime;    // scheme and host of the world-time service; empty = the build's default
    std::string scores;       // scheme and host[:port] of the score server; empty = the build's default
    std::optional<unsigned long long> seed;
    std::optional<double> seconds;  // stop after this much real game time
    std::string record;             // write the run to this file when it ends
    std::string replay;             // play the run of this file instead of a new one
    bool storeOpened = false;       // not an option: the store is open already (a replay's), Boot leaves it
    int screenWidth = 0;            // 0 = back end default (1920x1080 headless, 1280x720 windowed)
    int screenHeight = 0;

    // Parses argv. On a bad option returns false and sets `error` to one readable line.
    static bool Parse(const std::vector<std::string>& args, AppOptions& out, std::string& error);
    static const char* Usage();
    // Why the --prefs given cannot be the save file ("" when it can): an empty name, or something
    // that is there but is no regular file (a folder, a device, a pipe; a link is judged by what it
    // leads to). A save renames its file over that place, which must never replace such a thing.
    std::string PrefsProblem() const;

    // The options of the running program (set once by main).
    static AppOptions& Current();
};
