#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/driver/script.h"

// The one line a driver script that must not parse is refused with.
inline std::string ScriptErrorOf(const std::string& text) {
    std::vector<ScriptCommand> out;
    std::string error;
    EXPECT_FALSE(ParseScript(text, out, error)) << text;
    return error;
}
