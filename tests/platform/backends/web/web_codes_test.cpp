/*
 * Compares the numbers the game gives its web key and pointer codes with those written in the
 * page's JavaScript. The script is read as text, not run: a helper finds the line holding a table
 * and collects its name and number pairs into a map. The test builds the same kind of map from the
 * C++ enums and expects the two to be equal.
 */
#include "platform/backends/web/web_codes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

namespace {
// The `Name: number` pairs of the table `table: { … }` in the page's JavaScript side.
std::map<std::string, int> PageTable(const std::string& table) {
    // The project root lies two levels above the scenario folder.
    const auto root = std::filesystem::path(SIDESTRIKE_SCENARIO_DIR).parent_path().parent_path();
    std::ifstream in(root / "src/platform/backends/web/sidestrike_web.js");
    EXPECT_TRUE(in) << "sidestrike_web.js not found";
    std::map<std::string, int> out;
    const std::regex pair("([A-Za-z]+): ([0-9]+)");
    for (std::string line; std::getline(in, line);) {
        // The table must open and close on one line, since pairs are taken from the matching line
        // alone.
        const auto at = line.find(table + ": {");
        if (at == std::string::npos) continue;
        // The 3 skips ": {", so for "WebKey" found at column 4 the body starts at column 13.
        const std::string body = line.substr(at + table.size() + 3);
        for (std::sregex_iterator m(body.begin(), body.end(), pair), end; m != end; ++m)
            out[(*m)[1]] = std::stoi((*m)[2]);
    }
    return out;
}
}  // namespace

// The page and the game pass keys and pointer events as numbers: both sides must number them alike.
TEST(WebCodes, ThePagesKeyAndPointerTablesNumberEveryCodeAsTheGameDoes) {
    const std::map<std::string, int> keys = {
        {"None", static_cast<int>(WebKey::None)},
        {"LeftArrow", static_cast<int>(WebKey::LeftArrow)},
        {"RightArrow", static_cast<int>(WebKey::RightArrow)},
        {"UpArrow", static_cast<int>(WebKey::UpArrow)},
        {"DownArrow", static_cast<int>(WebKey::DownArrow)},
        {"Escape", static_cast<int>(WebKey::Escape)},
        {"Space", static_cast<int>(WebKey::Space)},
        {"Enter", static_cast<int>(WebKey::Enter)},
    };
    // Whole maps are compared, so a name present on one side alone fails too; a code added to the
    // page's table must also be added here.
    EXPECT_EQ(PageTable("WebKey"), keys);
    const std::map<std::string, int> pointers = {
        {"Down", static_cast<int>(WebPointer::Down)},
        {"Move", static_cast<int>(WebPointer::Move)},
        {"Up", static_cast<int>(WebPointer::Up)},
        {"Cancel", static_cast<int>(WebPointer::Cancel)},
    };
    EXPECT_EQ(PageTable("WebPointer"), pointers);
}
