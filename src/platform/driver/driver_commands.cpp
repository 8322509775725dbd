/*
 * Keeps one process-wide table of script commands and answers lookups, ordered listings and help
 * text from it. Static registrars fill it through Register and Reserve before it is read, and Help
 * is assembled from All and Unclaimed. Beside the table sit two independent observer slots, one
 * told of replayed command lines and one of events the driver logs itself.
 */
#include "platform/driver/driver_commands.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/base/event_log.h"

namespace {
struct Table {
    std::map<std::string, std::pair<int, DriverCommand>> entries;  // name -> (order, entry)
    std::set<std::string> reserved;
};
// The table is built on the first call, so a registrar in another source file can use it whatever
// order static objects are constructed in.
Table& T() {
    static Table t;
    return t;
}

constexpr size_t HelpColumn = 28;  // where summaries start, as the options' help lines them up

std::string Form(const DriverCommand& c, const std::string& args) {
    return args.empty() ? c.name : c.name + " " + args;
}
}  // namespace

// The name is copied first because moving the command away would leave nothing dependable to index
// by. Registering a name again replaces its earlier entry.
void DriverCommands::Register(int order, DriverCommand command) {
    std::string name = command.name;
    T().entries[name] = {order, std::move(command)};
}

void DriverCommands::Reserve(const std::string& name) { T().reserved.insert(name); }

// The pointer leads into a map node, so it stays valid while other commands are added.
const DriverCommand* DriverCommands::Find(const std::string& name) {
    auto it = T().entries.find(name);
    return it == T().entries.end() ? nullptr : &it->second.second;
}

bool DriverCommands::IsReserved(const std::string& name) { return T().reserved.count(name) > 0; }

std::vector<const DriverCommand*> DriverCommands::All() {
    std::vector<std::pair<int, const DriverCommand*>> ordered;
    for (const auto& [name, entry] : T().entries) ordered.emplace_back(entry.first, &entry.second);
    // The map yields names alphabetically and the sort is stable, so commands with equal order
    // stay in alphabetical order.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const DriverCommand*> out;
    for (const auto& [order, c] : ordered) out.push_back(c);
    return out;
}

std::vector<std::string> DriverCommands::Unclaimed() {
    std::vector<std::string> out;
    for (const auto& name : T().reserved)
        if (!Find(name)) out.push_back(name);
    return out;
}

std::string DriverCommands::Help() {
    std::string out = "Script commands (--script FILE; one a line, # starts a comment):\n";
    auto add = [&](const std::string& form, const std::string& summary) {
        std::string head = "  " + form;
        size_t shown = 0;  // characters on screen: UTF-8 continuation bytes take no room
        // The "…" in until's usage is three bytes but counts once: that form shows 25 characters,
        // so 3 blanks bring its summary to column 28.
        for (unsigned char ch : head) shown += (ch & 0xC0) != 0x80;
        if (summary.empty())
            out += head + "\n";
        else if (shown + 1 > HelpColumn)
            out += head + "\n" + std::string(HelpColumn, ' ') + summary + "\n";
        else
            out += head + std::string(HelpColumn - shown, ' ') + summary + "\n";
    };
    // Only the first usage form carries the summary. A command with an empty usage list would
    // print no line at all, which is why quit lists one empty form.
    for (const auto* c : All())
        for (size_t i = 0; i < c->usage.size(); ++i) add(Form(*c, c->usage[i]), i == 0 ? c->summary : "");
    for (const auto& name : Unclaimed()) add(name, "accepted and ignored: not in this build");
    return out;
}

namespace {
std::function<void(const ScriptCommand&)>& ReplayedObserver() {
    static std::function<void(const ScriptCommand&)> observer;
    return observer;
}
}  // namespace

void DriverCommands::SetReplayedObserver(std::function<void(const ScriptCommand&)> observer) {
    ReplayedObserver() = std::move(observer);
}
void DriverCommands::NotifyReplayed(const ScriptCommand& line) {
    if (ReplayedObserver()) ReplayedObserver()(line);
}

namespace {
std::function<void(const std::string&, const Json&)>& OwnEventObserver() {
    static std::function<void(const std::string&, const Json&)> observer;
    return observer;
}
}  // namespace

void DriverCommands::EmitOwnEvent(const char* event, Json fields) {
    // The observer has to come first, since the next line moves the fields into the log.
    if (OwnEventObserver()) OwnEventObserver()(event, fields);
    EventLog::Emit(event, std::move(fields));
}
void DriverCommands::SetOwnEventObserver(std::function<void(const std::string&, const Json&)> observer) {
    OwnEventObserver() = std::move(observer);
}
