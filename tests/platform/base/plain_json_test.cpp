#include "platform/base/plain_json.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
// Same document to the last detail: the dump tells 1 from 1.0 and signed from unsigned zero apart
// by the types it prints, and the parents the library keeps for its messages must be the same.
void ExpectSameAsLibrary(const std::string& text) {
    SCOPED_TRACE(text.substr(0, 80));
    const std::optional<Json> plain = PlainJson::Parse(text);
    ASSERT_TRUE(plain.has_value());
    const Json library = Json::parse(text);
    EXPECT_EQ(plain->dump(), library.dump());
    EXPECT_EQ(*plain, library);
    // A type fault deep inside names the same place.
    auto fault = [](const Json& j) {
        try {
            if (j.is_object() && j.contains("deep")) (void)j.at("deep").at(1).at("v").get<std::string>();
        } catch (const Json::exception& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    EXPECT_EQ(fault(*plain), fault(library));
}

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

TEST(PlainJson, ReadsWhatTheLibraryReads) {
    for (const char* text : {
             "{}",
             " [ ] ",
             "0",
             "-0",
             "-0.0",
             "17",
             "-17",
             "123456789012345678",
             "-123456789012345678",
             "1.0",
             "0.1",
             "-2.5e-3",
             "1E5",
             "6.02e+23",
             "3.4028235e38",
             "1e-320",
             "true",
             "false",
             "null",
             "\"\"",
             "\"a b ~ \x7f\"",
             "{\"a\": 1, \"b\": [1, 2.0, -3, {\"c\": null}], \"d\": {\"e\": \"f\"}}",
             "{\"k\": 1, \"k\": [2]}",
             "{\"deep\": [0, {\"v\": 5}]}",
             "\n\t\r [1,\n2 ,3 ]\n",
         })
        ExpectSameAsLibrary(text);
}

TEST(PlainJson, EveryRecordOfTheGameReadsAsTheLibraryReadsIt) {
    int files = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(SIDESTRIKE_ASSETS_DIR)) {
        if (e.path().extension() != ".json") continue;
        ++files;
        ExpectSameAsLibrary(ReadFile(e.path()));
    }
    EXPECT_GT(files, 50);
}

// Left to the library: what it rejects (so it can say why) and what this reader does not take on.
TEST(PlainJson, LeavesEverythingElseToTheLibrary) {
    for (const char* text : {
             "",
             "   ",
             "{",
             "[1,]",
             "{\"a\":1,}",
             "{\"a\" 1}",
             "{1: 2}",
             "01",
             "1.",
             ".5",
             "+1",
             "-",
             "1e",
             "1e400",
             "-1e400",
             "nul",
             "truex",
             "[1] [2]",
             "[1 2]",
             "\"open",
             "\"tab\there\"",
             "\"esc\\n\"",
             "\"\xc3\xa9\"",
             "\xef\xbb\xbf{}",
             "1234567890123456789",
             "18446744073709551616",
             "// note\n{}",
             "NaN",
         }) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(PlainJson::Parse(text).has_value());
    }
    std::string deep(500, '[');
    deep += std::string(500, ']');
    EXPECT_FALSE(PlainJson::Parse(deep).has_value());
}
