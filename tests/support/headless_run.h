#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/json.h"

// One finished run of the real `sidestrike` binary: exit code, output, the event log and the store
// it left behind.
struct HeadlessRun {
    int exitCode = -1;
    std::string out, err;
    std::vector<Json> events;  // every line of the --events file, parsed
    Json prefs;                // the store file as saved at the end (null when none was written)

    // The events called `name`, in the order logged.
    std::vector<Json> Of(const std::string& name) const;
};

// A scratch folder per test, so runs never touch the player's real store, and the one way every
// scenario test starts the binary: arguments are passed without a shell, so paths need no quoting.
class HeadlessSandbox {
public:
    HeadlessSandbox();  // named after the running test
    ~HeadlessSandbox();
    HeadlessSandbox(const HeadlessSandbox&) = delete;
    HeadlessSandbox& operator=(const HeadlessSandbox&) = delete;

    // Writes a file in the sandbox and returns its path.
    std::string Write(const std::string& name, const std::string& text) const;
    std::string Path(const std::string& name) const { return (dir / name).string(); }

    // Runs `sidestrike ARGS`. With `logAndStore` the run gets --events and --prefs files in the
    // sandbox (the store file is kept between runs of one sandbox; Write "prefs.json" to seed it).
    HeadlessRun Run(const std::vector<std::string>& args, bool logAndStore = true,
                    const std::string& stdinFile = "") const;

    std::filesystem::path dir;
};

// The options a scenario script asks for on its "#! args:" line, split into words.
std::vector<std::string> ScenarioArgs(const std::string& scriptPath);
// The path of tests/scenarios/NAME.
std::string ScenarioPath(const std::string& name);
// Runs tests/scenarios/NAME in a fresh sandbox with its "#! args:" and the given seed.
HeadlessRun PlayScenario(const std::string& name, int seed);
