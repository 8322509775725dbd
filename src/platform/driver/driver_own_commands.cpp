// The commands the driver carries out itself: time, input, waiting for events, store set-up,
// screenshots and quitting.
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "platform/app/game_loop.h"
#include "platform/app/pref_store.h"
#include "platform/app/presenter.h"
#include "platform/app/screen.h"
#include "platform/base/event_log.h"
#include "platform/driver/driver_commands.h"
#include "platform/input/input.h"
#include "platform/time/time.h"

namespace {
// Default stream formatting drops trailing zeros, so a time-out of 30 reads "30" in a message
// where std::to_string would give "30.000000".
std::string Trim(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// ScriptNumber writes straight into the command's seconds, so RunWait needs no parsing of its own.
// Negative and non-finite values are turned down here.
std::string CheckWait(ScriptCommand& c) {
    if (c.args.size() != 1 || !ScriptNumber(c.args[0], c.seconds)) return "wait needs one number of seconds (0 to 1e9)";
    return "";
}
std::string RunWait(DriverControl& driver, const ScriptCommand& c) {
    driver.Advance(c.seconds);
    return "";
}

// The parsed x and y are thrown away; this only proves that the words are numbers, and RunTap
// parses them again. A lone argument must be one of the two sides, so "tap 100" is refused.
std::string CheckTap(ScriptCommand& c) {
    const auto& a = c.args;
    double x, y;
    if (a.size() == 1 && (a[0] == "left" || a[0] == "right")) return "";
    if (a.size() == 2 && ScriptNumber(a[0], x) && ScriptNumber(a[1], y)) return "";
    return "tap needs left, right or X Y";
}
std::string RunTap(DriverControl& driver, const ScriptCommand& c) {
    const auto& a = c.args;
    if (a.size() == 1) {
        driver.TapAt(Input::SideCentre(a[0] == "left" ? -1 : 1));
        return "";
    }
    // The screen's size is known only once the run has started, so pixels are checked here.
    double x = 0, y = 0;
    // The results can be ignored because CheckTap accepted these same words. It also ruled out
    // negative values, which leaves only the upper bounds to test.
    ScriptNumber(a[0], x);
    ScriptNumber(a[1], y);
    // Pixels count from 0, so on a screen 1080 wide 1079 is the last whole column and 1080 is
    // already off it.
    if (x >= Screen::width() || y >= Screen::height())
        return "tap " + a[0] + " " + a[1] + ": off the " + std::to_string(Screen::width()) + "x" +
               std::to_string(Screen::height()) + " screen";
    driver.TapAt({static_cast<float>(x), static_cast<float>(y)});
    return "";
}

std::string CheckKey(ScriptCommand& c) {
    if (c.args.size() != 1 || !Input::KeyFromName(c.args[0]))
        return "key needs one of left, right, up, down, escape, space, enter, 1, 2, 3 or a letter a to z";
    return "";
}
std::string RunKey(DriverControl& driver, const ScriptCommand& c) {
    // Dereferencing without a test relies on CheckKey having found this same name before the
    // script ran.
    KeyCode k = *Input::KeyFromName(c.args[0]);
    // The key goes down before the step so that one whole frame runs with it held. Raising it
    // without a step in between would leave no frame that sees it down.
    Input::KeyDown(k);
    driver.Step();
    Input::KeyUp(k);
    driver.Step();  // as with taps: the release has its own frame
    return "";
}

std::string CheckClick(ScriptCommand& c) { return c.args.size() != 1 ? "click needs one widget name" : ""; }
// Widgets are looked up when the command runs, because whether one is active or visible depends on
// what the game has done by then. A missing widget and a non-interactable one give different
// messages, and in both cases nothing is logged or pressed.
std::string RunClick(DriverControl& driver, const ScriptCommand& c) {
    const std::string& name = c.args[0];
    auto at = WidgetQuery::FindClickable(name);
    if (!at) return "click " + name + ": no active, visible widget with that name";
    if (!WidgetQuery::IsInteractable(name)) return "click " + name + ": the widget is shown but not interactable";
    // Logged before the tap, so the click comes ahead of whatever the tap causes in the event log.
    DriverCommands::EmitOwnEvent("click", {{"name", name}});
    // The widget's y counts from the bottom of the screen while TapAt counts from the top. With a
    // height of 1920, y = 100 becomes 1819, and y = 0 becomes the last row, 1919.
    driver.TapAt({at->x, Screen::height() - 1 - at->y});
    return "";
}

// The number of arguments alone picks the form: two are taken as widget names even if they look
// like numbers, so "drag 10 20" passes here and RunDrag looks for widgets called 10 and 20.
std::string CheckDrag(ScriptCommand& c) {
    const auto& a = c.args;
    double v;
    if (a.size() == 2) return "";
    if (a.size() == 4 && ScriptNumber(a[0], v) && ScriptNumber(a[1], v) && ScriptNumber(a[2], v) &&
        ScriptNumber(a[3], v))
        return "";
    return "drag needs two widget names or X1 Y1 X2 Y2";
}
// Pixels from the top left of the widget's centre, or why there is none to drag from or to.
std::string DragPoint(const std::string& name, Vector2& out) {
    // Unlike click, a drag does not ask whether the widget is interactable; being found is enough.
    auto at = WidgetQuery::FindClickable(name);
    if (!at) return "drag " + name + ": no active, visible widget with that name";
    out = {at->x, Screen::height() - 1 - at->y};
    return "";
}
// Both end points are settled before DragAlong is called, so a bad second point fails the command
// without a press at the first.
std::string RunDrag(DriverControl& driver, const ScriptCommand& c) {
    const auto& a = c.args;
    Vector2 from, to;
    if (a.size() == 2) {
        // Each name is paired with the address of the point it fills, so one loop body serves both
        // ends and returns the first error.
        for (auto [name, point] : {std::pair{&a[0], &from}, std::pair{&a[1], &to}})
            if (std::string error = DragPoint(*name, *point); !error.empty()) return error;
    } else {
        double v[4];
        for (int i = 0; i < 4; ++i) ScriptNumber(a[static_cast<size_t>(i)], v[i]);
        // Goes by pairs: i = 0 tests the start and i = 2 the end, and the message quotes the pair
        // that is off the screen.
        for (int i = 0; i < 4; i += 2)
            if (v[i] >= Screen::width() || v[i + 1] >= Screen::height())
                return "drag " + a[static_cast<size_t>(i)] + " " + a[static_cast<size_t>(i) + 1] + ": off the " +
                       std::to_string(Screen::width()) + "x" + std::to_string(Screen::height()) + " screen";
        from = {static_cast<float>(v[0]), static_cast<float>(v[1])};
        to = {static_cast<float>(v[2]), static_cast<float>(v[3])};
    }
    driver.DragAlong(from, to);
    return "";
}

// Sorts the words into event, fields and time-out. "until level_end level=3 20" gives the event
// level_end, the field level = "3" and a time-out of 20 seconds.
std::string CheckUntil(ScriptCommand& c) {
    const auto& a = c.args;
    if (a.empty()) return "until needs an event name";
    c.event = a[0];
    for (size_t i = 1; i < a.size(); ++i) {
        auto eq = a[i].find('=');
        // The split is at the first '=', so a value may contain more of them, and a word that
        // starts with '=' has no key and is refused. A bare number counts only as the last word;
        // ScriptNumber stores it in the time-out as part of the test, which is why that branch is
        // empty.
        if (eq != std::string::npos && eq > 0) {
            c.fields[a[i].substr(0, eq)] = a[i].substr(eq + 1);
        } else if (i + 1 == a.size() && ScriptNumber(a[i], c.timeout)) {
        } else {
            return "until: \"" + a[i] + "\" is neither key=value nor a time-out in seconds";
        }
    }
    return "";
}
// Listens only while its `until` runs and keeps nothing but whether the event came, so an event
// from an earlier command never counts and memory stays the same however long a run is.
class EventWatch {
public:
    // The listener holds this object's address and a reference to the command. Copying is
    // therefore deleted, and the command must outlive the watch, as it does inside RunUntil.
    explicit EventWatch(const ScriptCommand& c) {
        id_ = EventLog::AddListener(
            [this, &c](const Json& line) { seen_ = seen_ || EventLineMatches(line, c.event, c.fields); });
    }
    // Runs on every way out of RunUntil, including when a step ends the run by throwing, so no
    // listener is left pointing at a dead object.
    ~EventWatch() { EventLog::RemoveListener(id_); }
    EventWatch(const EventWatch&) = delete;
    EventWatch& operator=(const EventWatch&) = delete;
    bool seen() const { return seen_; }

private:
    int id_ = 0;
    bool seen_ = false;
};
// The watch is set up before the first step, so events logged by the very first frame count.
std::string RunUntil(DriverControl& driver, const ScriptCommand& c) {
    EventWatch watch(c);
    double deadline = Time::realtimeAsDouble() + c.timeout;
    while (!watch.seen()) {
        // Reached only if the event has not come, so one logged in the last frame before the
        // deadline still succeeds. The small margin keeps rounding in the summed clock from adding
        // a frame. With a time-out of 0 the command fails without running any frame.
        if (Time::realtimeAsDouble() >= deadline - 1e-9) {
            std::string what = c.event;
            for (auto& [k, v] : c.fields) what += " " + k + "=" + v;
            return "until " + what + ": not logged within " + Trim(c.timeout) + " s";
        }
        driver.Step();
    }
    return "";
}

std::string CheckPref(ScriptCommand& c) {
    const auto& a = c.args;
    char* end = nullptr;
    // Three or more words are let through because a string value may have several; int and float
    // then insist on exactly three below.
    bool typed = a.size() >= 3 && (a[0] == "int" || a[0] == "float" || a[0] == "string");
    if (!(typed || (a.size() == 2 && a[0] == "delete"))) return "pref needs int|float|string KEY VALUE or delete KEY";
    if (a[0] == "int") {
        // Parsing into a long lets the range be tested: where long has 64 bits, 2147483648 is
        // refused here and never reaches std::stoi in RunPref, which would throw.
        long v = std::strtol(a[2].c_str(), &end, 10);
        if (a.size() != 3 || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return "pref int needs a whole number";
    } else if (a[0] == "float") {
        std::strtof(a[2].c_str(), &end);
        if (a.size() != 3 || *end != '\0') return "pref float needs a number";
    }
    return "";
}
// Scenario set-up: puts the store in a known state (coins, unlocked levels, ...).
std::string RunPref(DriverControl&, const ScriptCommand& c) {
    const auto& a = c.args;
    const std::string& key = a[1];
    if (a[0] == "int")
        PrefStore::SetInt(key, std::stoi(a[2]));
    else if (a[0] == "float")
        PrefStore::SetFloat(key, std::stof(a[2]));
    else if (a[0] == "string") {
        std::string text;
        // The value was split into words by the parser and is joined again with single blanks, so
        // a run of blanks inside it shrinks to one.
        for (size_t i = 2; i < a.size(); ++i) text += (i > 2 ? " " : "") + a[i];
        PrefStore::SetString(key, text);
    } else
        PrefStore::DeleteKey(key);
    return "";
}

std::string CheckScreenshot(ScriptCommand& c) { return c.args.size() != 1 ? "screenshot needs one file name" : ""; }
std::string RunScreenshot(DriverControl&, const ScriptCommand& c) {
    Presenter* p = GameLoop::presenter();
    // SavePng's text is handed on as the command's result, so an empty string means success and
    // anything else fails the script line.
    return p ? p->SavePng(c.args[0]) : "screenshot needs --render (frames are not drawn headless)";
}

std::string CheckQuit(ScriptCommand& c) { return c.args.empty() ? "" : "quit takes nothing more"; }
std::string RunQuit(DriverControl& driver, const ScriptCommand&) {
    driver.Quit();
    return "";  // not reached
}

// Constructing these objects is what puts the commands in the table. The leading number only sets
// the place in the listing; drag's 45 puts it between click at 40 and until at 50.
static const DriverCommandRegistrar waitCommand(
    10, {"wait", {"S"}, "advance S seconds of real time", &CheckWait, &RunWait});
static const DriverCommandRegistrar tapCommand(20,
                                               {"tap",
                                                {"left|right", "X Y"},
                                                "tap the centre of that screen half, or pixel X,Y from the top left",
                                                &CheckTap,
                                                &RunTap});
static const DriverCommandRegistrar keyCommand(
    30, {"key",
         {"left|right|up|down|escape|space|enter|1|2|3|a-z"},
         "press and release a key (escape is the phone's back key; a to z are letters)",
         &CheckKey,
         &RunKey});
static const DriverCommandRegistrar clickCommand(
    40, {"click",
         {"NAME"},
         "tap the centre of the active, visible widget NAME (Parent/Child narrows); fails if it is not "
         "interactable",
         &CheckClick,
         &RunClick});
static const DriverCommandRegistrar dragCommand(45, {"drag",
                                                     {"NAME NAME", "X1 Y1 X2 Y2"},
                                                     "press on the first widget or pixel, move over several frames to "
                                                     "the second, release there",
                                                     &CheckDrag,
                                                     &RunDrag});
static const DriverCommandRegistrar untilCommand(
    50, {"until",
         {"EVENT [k=v …] [S]"},
         "wait for EVENT (with those fields) logged from now on, failing after S s (default 30)",
         &CheckUntil,
         &RunUntil});
static const DriverCommandRegistrar screenshotCommand(
    100, {"screenshot", {"FILE"}, "save the frame as PNG (needs --render)", &CheckScreenshot, &RunScreenshot});
static const DriverCommandRegistrar quitCommand(110, {"quit", {""}, "end the run", &CheckQuit, &RunQuit});
// Since the rest of the line is not kept as one argument, a '#' ends even a string value. Being
// marked as replayed makes the line one that a replay records and runs again at the same step.
static const DriverCommandRegistrar prefCommand(120,
                                                {"pref",
                                                 {"int|float|string KEY VALUE", "delete KEY"},
                                                 "set up the store for a test (a string VALUE is the rest of the line)",
                                                 &CheckPref,
                                                 &RunPref,
                                                 /*restIsOneArgument=*/false,
                                                 /*replayed=*/true});

// Carried out by the ads, HTTP, device clock and autoplay subsystems, which register them.
static const DriverCommandReservation subsystemCommands({"ads", "net", "clock", "autoplay"});
}  // namespace
