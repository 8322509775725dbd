/*
 * Starts the game binary as a child process and gathers what it leaves behind into a HeadlessRun.
 * PlayScenario turns a script's "#!" header lines into options and replacement assets, then hands
 * over to HeadlessSandbox::Run, which reads the event log and store back into memory. The result
 * therefore outlives the sandbox, whose folder is deleted with it.
 */
#include "support/headless_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/process.h"

namespace fs = std::filesystem;

std::vector<Json> HeadlessRun::Of(const std::string& name) const {
    std::vector<Json> found;
    for (const Json& e : events)
        if (e.value("event", "") == name) found.push_back(e);
    return found;
}

HeadlessSandbox::HeadlessSandbox() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "-" + info->name() : "run";
    // Parameterized tests have slashes in their names: "All/Duel" and "Wins/0" become
    // "All_Duel-Wins_0", one folder instead of nested ones.
    std::replace(name.begin(), name.end(), '/', '_');
    dir = fs::temp_directory_path() / ("sidestrike-" + std::to_string(getpid()) + "-" + name);
    // The name depends on process and test alone, so a second sandbox in the same test empties the
    // first one's folder; keep one alive at a time.
    fs::remove_all(dir);
    fs::create_directories(dir);
}

HeadlessSandbox::~HeadlessSandbox() {
    // With an error code the removal does not throw on a file system error, which in a destructor
    // would end the test program.
    std::error_code ec;
    fs::remove_all(dir, ec);
}

std::string HeadlessSandbox::Write(const std::string& name, const std::string& text) const {
    std::ofstream(dir / name, std::ios::binary) << text;
    return Path(name);
}

HeadlessRun HeadlessSandbox::Run(const std::vector<std::string>& args, bool logAndStore,
                                 const std::string& stdinFile) const {
    std::vector<std::string> argv{SIDESTRIKE_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    const std::string events = Path("events.jsonl"), prefs = Path("prefs.json");
    if (logAndStore) {
        // The store carries over between runs, but a log left by the last run must not be read as
        // this one's.
        fs::remove(events);
        argv.insert(argv.end(), {"--events", events, "--prefs", prefs});
    }
    ProcessResult p = RunProgram(argv, stdinFile);
    HeadlessRun r;
    r.exitCode = p.exitCode;
    r.out = std::move(p.out);
    r.err = std::move(p.err);
    if (logAndStore) {
        std::istringstream in(ReadFile(events));
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) r.events.push_back(Json::parse(line));
        // An unparsable store gives a discarded value, while a bad event line above throws.
        if (fs::exists(prefs)) r.prefs = Json::parse(ReadFile(prefs), nullptr, false);
    }
    return r;
}

std::vector<std::string> ScenarioArgs(const std::string& scriptPath) {
    std::istringstream in(ReadFile(scriptPath));
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("#! args:", 0) != 0) continue;
        // Eight is the length of the prefix. Words split at whitespace only, so quotes do not
        // group, and several such lines add up.
        std::istringstream words(line.substr(8));
        for (std::string w; words >> w;) out.push_back(w);
    }
    return out;
}

std::string ScenarioPath(const std::string& name) { return std::string(SIDESTRIKE_SCENARIO_DIR) + "/" + name; }

HeadlessRun PlayScenario(const std::string& name, int seed) {
    const std::string path = ScenarioPath(name);
    std::vector<std::string> args{"--headless", "--seed", std::to_string(seed)};
    for (const auto& a : ScenarioArgs(path)) args.push_back(a);
    args.insert(args.end(), {"--script", path});
    HeadlessSandbox box;
    // "#! asset: PATH JSON" lines: the run uses a copy of the assets with those records replaced.
    std::istringstream in(ReadFile(path));
    bool copied = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("#! asset:", 0) != 0) continue;
        std::string rest = line.substr(9);
        rest.erase(0, rest.find_first_not_of(' '));
        const auto blank = rest.find(' ');
        // Copied once, at the first asset line: copying again would fail on the files already
        // there.
        if (!copied) {
            std::filesystem::copy(SIDESTRIKE_ASSETS_DIR, box.dir / "assets", std::filesystem::copy_options::recursive);
            args.insert(args.end(), {"--assets", (box.dir / "assets").string()});
            copied = true;
        }
        // "#! asset: a/b {}" writes {} to assets/a/b.json; with no JSON after the path the file is
        // left empty.
        std::ofstream(box.dir / "assets" / (rest.substr(0, blank) + ".json"))
            << (blank == std::string::npos ? "" : rest.substr(blank + 1));
    }
    return box.Run(args);
}
