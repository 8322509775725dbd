/*
 * Reads the command line into a ServerOptions that starts from the defaults, and holds the usage
 * text. Arguments are taken left to right, flags alone and the other options with the value after
 * them, and the first problem fills `error` and ends the reading. The choice of database is
 * checked once everything is read. On an error the options read so far are still returned, so
 * callers must look at `error` first.
 */
#include "server/server_options.h"

#include <cstdlib>

const char* const ServerUsage =
    "usage: sidestrike-server (--data DIR | --database postgresql://USER@HOST:PORT/DB) [options]\n"
    "  --data DIR            keep the scores in DIR/scores.db (SQLite, made when missing)\n"
    "  --database URL        keep them in a PostgreSQL database instead\n"
    "  --host ADDRESS        listen on ADDRESS (default 127.0.0.1)\n"
    "  --port N              listen on port N (default 8733; 0 takes any free port)\n"
    "  --verifiers N         runs played back at once, each in a process of its own (default 2; 0: only\n"
    "                        take requests)\n"
    "  --verify-seconds S    longest a run may take to play back (default 20)\n"
    "  --http-threads N      requests served at once (default 32)\n"
    "  --max-body BYTES      largest run accepted (default 1048576)\n"
    "  --runs-per-minute N   runs one player may send a minute (default 20)\n"
    "  --answer-within S     seconds a request waits for its run to be played back (default 30)\n"
    "  --lease S             seconds a taken run is held before another process may take it (default 60)\n"
    "  --version, --help\n";

namespace {

// The whole text must be a number, so "20x" fails because `end` stops at the x. The range test is
// negated so that NaN, for which both comparisons are false, is refused too. `out` is left alone
// on failure.
bool ReadNumber(const std::string& text, double low, double high, double& out) {
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !(value >= low && value <= high)) return false;
    out = value;
    return true;
}

}  // namespace

ServerOptions ParseServerOptions(const std::vector<std::string>& args, std::string& error) {
    ServerOptions options;
    error.clear();
    for (size_t i = 0; i < args.size() && error.empty(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help") {
            options.Help = true;
            continue;
        }
        if (arg == "--version") {
            options.Version = true;
            continue;
        }
        // Past this point an argument needs a value after it. A trailing "--port" is told so,
        // while a trailing "scores" is called unknown.
        if (i + 1 >= args.size()) {
            error = arg.rfind("--", 0) == 0 ? arg + " needs a value" : "unknown argument " + arg;
            break;
        }
        const std::string& value = args[++i];
        double number = 0;
        // "2.5" passes the range test but is cut to 2, which differs, and is refused. The range is
        // tested first so that the cast only sees numbers that fit. After a failed read `number`
        // is still 0, and the error ends the loop.
        auto whole = [&](double low, double high) {
            if (!ReadNumber(value, low, high, number) || number != static_cast<double>(static_cast<int64_t>(number)))
                error = arg + " takes a whole number from " + std::to_string(static_cast<int64_t>(low)) + " to " +
                        std::to_string(static_cast<int64_t>(high));
            return static_cast<int64_t>(number);
        };
        auto seconds = [&](double low, double high) {
            if (!ReadNumber(value, low, high, number)) error = arg + " takes seconds from " + std::to_string(low);
            return number;
        };
        if (arg == "--data")
            options.DataDir = value;
        else if (arg == "--database")
            options.DatabaseUrl = value;
        else if (arg == "--host")
            options.Host = value;
        else if (arg == "--port")
            options.Port = static_cast<int>(whole(0, 65535));
        else if (arg == "--verifiers")
            options.Verifiers = static_cast<int>(whole(0, 256));
        else if (arg == "--http-threads")
            options.HttpThreads = static_cast<int>(whole(2, 1024));
        else if (arg == "--max-body")
            options.MaxBody = static_cast<size_t>(whole(1, 1 << 30));
        else if (arg == "--runs-per-minute")
            options.RunsPerMinute = static_cast<int>(whole(1, 1000000));
        else if (arg == "--answer-within")
            options.AnswerWithinSeconds = seconds(0, 3600);
        else if (arg == "--verify-seconds")
            options.VerifySeconds = seconds(0.1, 3600);
        else if (arg == "--lease")
            options.LeaseSeconds = seconds(0.1, 86400);
        else
            error = "unknown option " + arg;
    }
    // --help and --version must work alone, so they skip the demand for a database.
    if (error.empty() && !options.Help && !options.Version) {
        // The two emptiness tests are equal both when neither option was given and when both were,
        // so one comparison refuses either case.
        if (options.DataDir.empty() == options.DatabaseUrl.empty())
            error = "give either --data DIR or --database postgresql://…";
        else if (!options.DatabaseUrl.empty() && options.DatabaseUrl.rfind("postgresql://", 0) != 0 &&
                 options.DatabaseUrl.rfind("postgres://", 0) != 0)
            error = "--database takes a postgresql:// address";
    }
    return options;
}
