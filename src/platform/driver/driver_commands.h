#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/base/json.h"
#include "platform/driver/driver_control.h"
#include "platform/driver/script.h"

// One script command of the driver (headless or in a window), as one entry: the script check, the run loop,
// `--help` and the README's command list all read it from the table below.
struct DriverCommand {
    // Checks one line before anything runs and may fill in the parsed parts (`until`'s event).
    // Returns "" or one line saying what is wrong with it.
    using Check = std::function<std::string(ScriptCommand& line)>;
    // Carries the line out; returns "" or one line saying why it failed.
    using Run = std::function<std::string(DriverControl& driver, const ScriptCommand& line)>;

    std::string name;
    std::vector<std::string> usage;  // the argument forms after the name ("left|right", "X Y"); "" for none
    std::string summary;             // what it does, one line for --help and the README
    Check check;
    Run run;
    bool restIsOneArgument = false;  // the rest of the line, '#' and blanks included, is one argument
    // What it sets is an answer from outside the game (an ad's outcome, the network's answer, the
    // device clock): a replay records the line with its step and runs it again there.
    bool replayed = false;
};

// The table of every script command, filled by registrars at start-up. Commands that the design's
// script names but a subsystem carries out (ads, net, clock, autoplay) are reserved by the driver,
// so a build without that subsystem still accepts their lines and ignores them.
class DriverCommands {
public:
    static void Register(int order, DriverCommand command);
    static void Reserve(const std::string& name);

    // The registered entry, or null: an unknown or a reserved but unclaimed command.
    static const DriverCommand* Find(const std::string& name);
    static bool IsReserved(const std::string& name);
    // Every registered entry in ascending order.
    static std::vector<const DriverCommand*> All();
    // Reserved names no subsystem in this build has claimed.
    static std::vector<std::string> Unclaimed();

    // The command list as `--help` prints it.
    static std::string Help();

    // Sees every `replayed` command just before it runs (its name and words). One at a time.
    static void SetReplayedObserver(std::function<void(const ScriptCommand&)> observer);
    static void NotifyReplayed(const ScriptCommand& line);
    // An event the driver itself logs (`click`): a replay, which runs no driver, logs it again at
    // the same point. The observer sees the event's name and fields.
    static void EmitOwnEvent(const char* event, Json fields);
    static void SetOwnEventObserver(std::function<void(const std::string& event, const Json& fields)> observer);
};

// `static const DriverCommandRegistrar registrar(60, {"ads", {"finished|skipped"}, "…", check, run});`
// registers an entry at start-up; order places it in --help and the README.
struct DriverCommandRegistrar {
    DriverCommandRegistrar(int order, DriverCommand command) { DriverCommands::Register(order, std::move(command)); }
};

// `static const DriverCommandReservation reserved({"ads", "net"});` — see DriverCommands.
struct DriverCommandReservation {
    explicit DriverCommandReservation(std::initializer_list<const char*> names) {
        for (const char* n : names) DriverCommands::Reserve(n);
    }
};
