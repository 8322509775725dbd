#pragma once
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/driver/driver_commands.h"
#include "platform/driver/script.h"

// Runs one driver script line the way the driver does, checked through the command table and then
// carried out, for commands that take no frames of their own (ads, net, clock). Returns "" or the
// line's error. A command that asks for frames fails the test.
class NoFramesDriver : public DriverControl {
public:
    void Step() override { ADD_FAILURE() << "the command ran a frame"; }
    void Advance(double) override { ADD_FAILURE() << "the command advanced time"; }
    void TapAt(Vector2) override { ADD_FAILURE() << "the command tapped"; }
    void DragAlong(Vector2, Vector2) override { ADD_FAILURE() << "the command dragged"; }
    [[noreturn]] void Quit() override { throw std::logic_error("the command quit"); }
};

inline std::string RunDriverLine(const std::string& line) {
    std::vector<ScriptCommand> parsed;
    std::string error;
    if (!ParseScript(line, parsed, error)) return error;
    if (parsed.size() != 1) return "not one command: " + line;
    const DriverCommand* command = DriverCommands::Find(parsed[0].name);
    if (!command || !command->run) return "not carried out in this build: " + parsed[0].name;
    NoFramesDriver driver;
    return command->run(driver, parsed[0]);
}
