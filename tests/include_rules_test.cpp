/*
 * Reads the folder rules of src/include-rules.txt and holds the quoted includes of the source tree
 * to them. ParseRules turns the text into a map from folder to entries, Broken judges one pair of
 * file and header by that map, and Violations applies it to a whole list of files and their
 * includes. The first test walks the real src/ folder. The other two put fixed pairs to Broken, so
 * they test what the rules file says; their paths are plain strings and those files are not
 * opened.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Climbs two levels from the scenario folder, so /repo/tests/scenarios gives /repo/src. The macro
// must have no trailing slash, because parent_path() would then spend one step on dropping it.
fs::path SourceRoot() { return fs::path(SIDESTRIKE_SCENARIO_DIR).parent_path().parent_path() / "src"; }

// What one folder's line of src/include-rules.txt allows: each entry a folder or header, true when it
// allows and false when it takes back out.
using Entries = std::map<std::string, bool>;

// The rules as src/include-rules.txt writes them, by folder ("." for the files directly in src/).
struct IncludeRules {
    std::map<std::string, Entries> byFolder;
    std::vector<std::string> errors;  // lines that do not read as a rule
};

IncludeRules ParseRules(std::istream& in) {
    IncludeRules rules;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // A '#' starts a comment only in the first column. A line of blanks alone is not empty, so
        // it is reported as having no folder.
        if (line.empty() || line[0] == '#') continue;
        auto colon = line.find(':');
        if (colon == std::string::npos || colon == 0) {
            rules.errors.push_back("line " + std::to_string(number) + " has no \"folder:\"");
            continue;
        }
        std::string folder = line.substr(0, colon);
        // A repeated folder is an error, yet its entries are still merged into the first line's,
        // the later one winning where both name the same entry.
        if (rules.byFolder.count(folder))
            rules.errors.push_back("line " + std::to_string(number) + ": " + folder + " again");
        Entries& entries = rules.byFolder[folder];
        std::istringstream words(line.substr(colon + 1));
        std::string word;
        while (words >> word) {
            // The words "ui -ui/hud" become ui = true and ui/hud = false. The sign is stripped
            // before storing, so an entry has one verdict per folder, the last one written.
            bool allows = word[0] != '-';
            entries[allows ? word : word.substr(1)] = allows;
        }
    }
    return rules;
}

IncludeRules ReadRules() {
    std::ifstream in(SourceRoot() / "include-rules.txt");
    // Without the file the stream gives no lines and the rules come back empty, so each folder
    // then counts as having no line. ASSERT cannot be used here, since it needs a function
    // returning void.
    EXPECT_TRUE(in) << "src/include-rules.txt not found";
    return ParseRules(in);
}

// Whether `path` is `entry` or lies under it.
bool Covers(const std::string& entry, const std::string& path) {
    // The slash test keeps "ui" from covering "uikit/a.h", while "ui/hud/a.h" is covered. The size
    // test comes first so that path[entry.size()] is a real character.
    return path == entry ||
           (path.size() > entry.size() && path.compare(0, entry.size(), entry) == 0 && path[entry.size()] == '/');
}

std::string FolderOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

// The folder whose line a file in `folder` follows: its own or the nearest above it with a line;
// "." only for src/ itself. Empty when there is none.
std::string RuleFolderFor(const IncludeRules& rules, std::string folder) {
    // "." is looked up apart and never reached by climbing, so a top folder without a line does
    // not inherit the rules of the files directly in src/.
    if (folder == ".") return rules.byFolder.count(".") ? "." : "";
    while (true) {
        if (rules.byFolder.count(folder)) return folder;
        auto slash = folder.rfind('/');
        if (slash == std::string::npos) return "";
        // Drops the last part and tries again: "battle/fx" becomes "battle", which has no slash
        // left, so the next miss ends the search.
        folder.erase(slash);
    }
}

// Why `file` (relative to src/) may not include `header`, or empty when it may.
std::string Broken(const IncludeRules& rules, const std::string& file, const std::string& header) {
    std::string folder = FolderOf(file);
    // Headers of the file's own folder pass before any rule is looked up, even where the folder
    // has no line. A header written without a folder counts as lying in ".", not beside the
    // including file.
    if (FolderOf(header) == folder) return "";
    std::string ruleFolder = RuleFolderFor(rules, folder);
    if (ruleFolder.empty()) return folder + " has no line in src/include-rules.txt";
    // Everything under the folder of the line is allowed unless a longer entry takes it out.
    std::string decisive = ruleFolder != "." && Covers(ruleFolder, header) ? ruleFolder : "";
    bool allowed = !decisive.empty();
    // The longest covering entry decides, whatever its place on the line. If "platform:" holds
    // "-platform/driver", the header platform/driver/script.h starts out allowed by "platform" (8
    // characters) and is then taken out by the longer entry (15). The >= lets an entry of equal
    // length overrule the starting default, as when a folder's line names the folder itself.
    for (const auto& [entry, allows] : rules.byFolder.at(ruleFolder)) {
        if (Covers(entry, header) && entry.size() >= decisive.size()) {
            decisive = entry;
            allowed = allows;
        }
    }
    if (allowed) return "";
    std::string rule = "the line \"" + ruleFolder + ":\" of src/include-rules.txt";
    // Nothing covered the header, so the reason names the header's folder; otherwise it names the
    // entry that took it out.
    if (decisive.empty()) return FolderOf(header) + " is not among the folders " + rule + " allows";
    return decisive + " is taken out (\"-" + decisive + "\") by " + rule;
}

// Every #include "…" of a source file, with its line number.
std::vector<std::pair<int, std::string>> QuotedIncludes(const fs::path& file) {
    std::vector<std::pair<int, std::string>> out;
    std::ifstream in(file);
    std::string line;
    // Lines are read one by one without evaluating #if, so the includes of all build variants are
    // checked.
    for (int number = 1; std::getline(in, line); ++number) {
        auto hash = line.find_first_not_of(" \t");
        if (hash == std::string::npos || line[hash] != '#') continue;
        std::istringstream words(line.substr(hash + 1));
        std::string directive, quoted;
        words >> directive >> quoted;
        // Angle-bracket includes fail the quote test, and the size test drops an empty pair of
        // quotes.
        if (directive != "include" || quoted.size() < 3 || quoted.front() != '"') continue;
        // The search starts at 1 to pass the opening quote: in "a.h" the closing one is at index
        // 4, which leaves 3 characters.
        out.emplace_back(number, quoted.substr(1, quoted.find('"', 1) - 1));
    }
    return out;
}

using SourceFiles = std::vector<std::pair<std::string, std::vector<std::pair<int, std::string>>>>;

// One line per include that breaks the rules, as "src/file:line: includes "x": why"; a folder without
// a line is named once.
std::vector<std::string> Violations(const IncludeRules& rules, const SourceFiles& files) {
    std::vector<std::string> out;
    std::set<std::string> unruled;
    for (const auto& [file, includes] : files) {
        std::string folder = FolderOf(file);
        if (RuleFolderFor(rules, folder).empty()) {
            if (unruled.insert(folder).second)
                out.push_back("src/" + folder + "/ has no line in src/include-rules.txt");
            // The includes of such a folder are skipped, since Broken would give the same reason
            // for them over and over.
            continue;
        }
        for (const auto& [line, header] : includes) {
            std::string why = Broken(rules, file, header);
            if (!why.empty())
                out.push_back("src/" + file + ":" + std::to_string(line) + ": includes \"" + header + "\": " + why);
        }
    }
    return out;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    return text;
}

}  // namespace

TEST(IncludeRules, EveryQuotedIncludeUnderSrcIsAllowedByItsFoldersLine) {
    IncludeRules rules = ReadRules();
    EXPECT_TRUE(rules.errors.empty()) << "src/include-rules.txt: " << Joined(rules.errors);
    SourceFiles files;
    for (const auto& item : fs::recursive_directory_iterator(SourceRoot())) {
        auto ext = item.path().extension();
        if (!item.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        // generic_string() gives forward slashes on every platform, which FolderOf and Covers rely
        // on to split and match paths.
        files.emplace_back(fs::relative(item.path(), SourceRoot()).generic_string(), QuotedIncludes(item.path()));
    }
    // Directory iteration has no fixed order, so sorting keeps the report the same from run to
    // run.
    std::sort(files.begin(), files.end());
    // An empty walk would have no violations and pass, so a minimum number of files is demanded
    // first.
    ASSERT_GT(files.size(), 100u) << "the walk of src/ found too little";
    auto violations = Violations(rules, files);
    EXPECT_TRUE(violations.empty()) << Joined(violations);
}

TEST(IncludeRules, TheEngineKeepsOutGameCodeAndOnlyBackEndsIncludeABackEnd) {
    IncludeRules rules = ReadRules();
    // Keeps only the verdict. A folder without a line also counts as broken, so a true result does
    // not tell which reason applied.
    auto broken = [&](const std::string& file, const std::string& header) {
        return !Broken(rules, file, header).empty();
    };
    EXPECT_TRUE(broken("platform/object/world.cpp", "core/game_info.h"));
    EXPECT_TRUE(broken("platform/render/soft/soft_draw.cpp", "ui/hud/gameplay_ui.h"));
    EXPECT_TRUE(broken("platform/ui/button.cpp", "platform/backends/sdl/sdl_window.h"));
    EXPECT_TRUE(broken("platform/app/game_loop.cpp", "platform/driver/script.h"));
    EXPECT_TRUE(broken("platform/backends/web/web_page.cpp", "platform/backends/sdl/sdl_window.h"));
    EXPECT_TRUE(broken("platform/driver/script.cpp", "platform/backends/headless/headless_presenter.h"));
    EXPECT_FALSE(broken("platform/backends/sdl/sdl_window.cpp", "platform/render/soft/soft_draw.h"));
    EXPECT_FALSE(broken("platform/backends/headless/headless_driver.cpp", "platform/driver/script.h"));
    EXPECT_FALSE(broken("platform/services/http_client.cpp", "platform/driver/driver_commands.h"));
    // Both files share a folder, so this pair passes before the rules are consulted.
    EXPECT_FALSE(broken("platform/render/soft/soft_draw.cpp", "platform/render/soft/cover_mask.h"));
}

TEST(IncludeRules, TheGameStaysOffTheBackEndsAndCoreStandsOnTheEngineAlone) {
    IncludeRules rules = ReadRules();
    auto broken = [&](const std::string& file, const std::string& header) {
        return !Broken(rules, file, header).empty();
    };
    EXPECT_TRUE(broken("core/game_info.cpp", "battle/player.h"));
    EXPECT_TRUE(broken("core/game_info.cpp", "platform/backends/headless/headless_driver.h"));
    EXPECT_TRUE(broken("battle/player.cpp", "scenes/gameplay_hud.h"));
    EXPECT_TRUE(broken("shop/skin_manager.cpp", "platform/backends/sdl/sdl_window.h"));
    EXPECT_TRUE(broken("ui/coins/coin_text.cpp", "scenes/ui_builders.h"));
    EXPECT_TRUE(broken("art/art_icons.cpp", "core/game_info.h"));
    EXPECT_TRUE(broken("nowhere/new_file.cpp", "core/game_info.h")) << "a folder without a line is refused";
    EXPECT_FALSE(broken("core/game_info.cpp", "platform/object/world.h"));
    EXPECT_FALSE(broken("battle/scenery/street.cpp", "battle/player.h"));
    EXPECT_FALSE(broken("battle/fx/impact_fx.cpp", "boss/boss_controller.h")) << "a subfolder shares the line";
    EXPECT_FALSE(broken("scenes/ui_kit/button_def.cpp", "scenes/ui_builders.h"));
    EXPECT_FALSE(broken("scenes/gameplay_scene.cpp", "ui/hud/gameplay_ui.h"));
    // main.cpp follows the "." line, which allows nothing by default, so an entry there has to
    // cover the headless folder.
    EXPECT_FALSE(broken("main.cpp", "platform/backends/headless/headless_driver.h"));
    EXPECT_TRUE(broken("server/score_server.cpp", "platform/backends/sdl/sdl_window.h"));
    EXPECT_FALSE(broken("server/score_server.cpp", "platform/backends/headless/headless_driver.h"));
    EXPECT_FALSE(broken("server/score_server.cpp", "endless/endless_scene_controller.h"));
}
