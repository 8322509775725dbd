/*
 * Turns the command-line words into an AppOptions record and holds the one record the running
 * program shares. Parse walks the words once, writes each recognised option into the caller's
 * record and stops at the first bad one with an error line. Numbers and service URLs are checked
 * on the way, while file, folder and scene names are stored as given. PrefsProblem is asked
 * separately because it looks at the disk, and it works from the two prefs fields Parse has set.
 */
#include "platform/app/app_options.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "platform/services/http_client.h"

namespace {
// Reads text such as "1280x720" into w and h, leaving both untouched unless the whole text is
// accepted.
bool ParseScreen(const std::string& v, int& w, int& h) {
    auto x = v.find('x');
    if (x == std::string::npos) return false;
    char* end = nullptr;
    long pw = std::strtol(v.c_str(), &end, 10);
    // The first number must end exactly at the 'x', so "12a0x720" fails here. For "x720" nothing
    // is read and the end still sits at the 'x', so the width is 0 and the range check below
    // refuses it.
    if (end != v.c_str() + x) return false;
    long ph = std::strtol(v.c_str() + x + 1, &end, 10);
    // The range is checked while the values are still long: strtol answers an overflow with the
    // largest or smallest long, which is refused here, so the casts to int lose nothing.
    if (*end != '\0' || pw < 64 || ph < 64 || pw > 16384 || ph > 16384) return false;
    w = static_cast<int>(pw);
    h = static_cast<int>(ph);
    return true;
}
}  // namespace

AppOptions& AppOptions::Current() {
    static AppOptions options;
    return options;
}

const char* AppOptions::Usage() {
    return "Usage: sidestrike [options]\n"
           "  --headless         run without a window or audio device, fixed 1/60 s frames\n"
           "  --render           with --headless: draw frames offscreen (for screenshots)\n"
           "  --script FILE      run the script commands below from FILE (- = stdin)\n"
           "  --events FILE      write the event log to FILE (- = stdout)\n"
           "  --prefs FILE       use FILE as the save file\n"
           "  --seed N           seed the random generator\n"
           "  --seconds S        stop after S seconds of game time\n"
           "  --scene NAME       start in scene NAME\n"
           "  --screen WxH       screen size in pixels (default 1920x1080 headless, 1280x720 window)\n"
           "  --autoplay         let the built-in player fight\n"
           "  --clock ISO        start the device clock at this local time (2026-12-23T18:30:00)\n"
           "  --assets DIR       read the game's assets from DIR\n"
           "  --world-time URL   ask this world-time service for the date (http or https)\n"
           "  --record FILE      write the run (its seed, store and every input) to FILE as a replay\n"
           "  --replay FILE      play the run recorded in FILE; a window shows it with pause (space),\n"
           "                     2x and 4x speed (2, 4, 1) and exit (escape)\n"
           "  --scores URL       report to and show the leaderboards of this score server (http or https)\n"
           "  --debug-overlay    show the debug overlay\n"
           "  --verbose          print every log line on stderr too; in a window, log the frame times\n"
           "                     (median, 99th percentile, longest) at the end\n"
           "  --version          print the version and exit\n"
           "  --help             print this help and exit\n";
}

// Expects the words without the program's name, since the first one is already matched as an
// option. An option given twice keeps its last value, and on failure `out` keeps what earlier
// words set. --help does not end the walk, so a bad word after it still fails.
bool AppOptions::Parse(const std::vector<std::string>& args, AppOptions& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next word as the value and moves i onto it, so the loop's own step then passes
        // both. The word is taken whatever it looks like: "--script --verbose" names a script
        // called "--verbose".
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless")
            out.headless = true;
        else if (a == "--render")
            out.render = true;
        else if (a == "--autoplay")
            out.autoplay = true;
        else if (a == "--debug-overlay")
            out.debugOverlay = true;
        else if (a == "--verbose")
            out.verbose = true;
        else if (a == "--help" || a == "-h")
            out.help = true;
        else if (a == "--version")
            out.version = true;
        else if (a == "--script") {
            if (!value(out.script)) return false;
        } else if (a == "--events") {
            if (!value(out.events)) return false;
        } else if (a == "--prefs") {
            if (!value(out.prefs)) return false;
            // Lets PrefsProblem tell an empty name that was given from no option at all.
            out.prefsGiven = true;
        } else if (a == "--scene") {
            if (!value(out.scene)) return false;
        } else if (a == "--clock") {
            if (!value(out.clock)) return false;
        } else if (a == "--record") {
            if (!value(out.record)) return false;
        } else if (a == "--replay") {
            if (!value(out.replay)) return false;
        } else if (a == "--assets") {
            if (!value(out.assets)) return false;
        } else if (a == "--world-time") {
            if (!value(out.worldTime)) return false;
            if (!Http::IsValidUrl(out.worldTime)) {
                error = "--world-time needs an http or https URL, got \"" + out.worldTime + "\"";
                return false;
            }
        } else if (a == "--scores") {
            if (!value(out.scores)) return false;
            if (!Http::IsValidUrl(out.scores)) {
                error = "--scores needs an http or https URL, got \"" + out.scores + "\"";
                return false;
            }
        } else if (a == "--seed") {
            if (!value(v)) return false;
            char* end = nullptr;
            unsigned long long s = 0;
            // strtoull sets errno on overflow but does not clear it on success, so a leftover
            // ERANGE would refuse a good seed. The result alone cannot tell, because the largest
            // value is itself a valid seed.
            errno = 0;
            s = std::strtoull(v.c_str(), &end, 10);
            // strtoull accepts a minus sign and wraps, so without the sign test "-1" would become
            // 18446744073709551615.
            if (v.empty() || *end != '\0' || v[0] == '-' || v[0] == '+' || errno == ERANGE) {
                error = "--seed needs a whole number from 0 to 18446744073709551615, got \"" + v + "\"";
                return false;
            }
            out.seed = s;
        } else if (a == "--seconds") {
            if (!value(v)) return false;
            char* end = nullptr;
            // strtod also reads "nan", and the range tests below are written negated to refuse it,
            // since comparing it with anything gives false.
            double s = std::strtod(v.c_str(), &end);
            // A billion seconds is past any run; infinity would end it at once.
            if (v.empty() || *end != '\0' || !(s >= 0) || !(s <= 1e9)) {
                error = "--seconds needs a number of seconds from 0 to 1e9, got \"" + v + "\"";
                return false;
            }
            out.seconds = s;
        } else if (a == "--screen") {
            if (!value(v)) return false;
            if (!ParseScreen(v, out.screenWidth, out.screenHeight)) {
                error = "--screen needs WIDTHxHEIGHT (64 to 16384 each), got \"" + v + "\"";
                return false;
            }
        } else {
            error = "unknown option \"" + a + "\" (see --help)";
            return false;
        }
    }
    return true;
}

std::string AppOptions::PrefsProblem() const {
    if (!prefsGiven) return "";
    if (prefs.empty()) return "--prefs needs a file name, got \"\"";
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error-code form reports failure without throwing. A link that leads nowhere counts as
    // absent, so it is accepted like a new file.
    const fs::file_status status = fs::status(prefs, ec);
    if (!fs::exists(status) || fs::is_regular_file(status)) return "";  // a new store or an old one
    const char* kind = fs::is_directory(status)        ? "a folder"
                       : fs::is_character_file(status) ? "a character device"
                       : fs::is_block_file(status)     ? "a block device"
                       : fs::is_fifo(status)           ? "a pipe"
                       : fs::is_socket(status)         ? "a socket"
                                                       : "not a regular file";
    return "--prefs \"" + prefs + "\" is " + kind + ", not a save file";
}
