/*
 * Answers the score server's HTTP requests: health, new players, submitted runs and boards. A run
 * passes the token check, the empty-body check and the rate limit before it is stored as a job;
 * the handler then waits for the job's outcome and turns it into a status and JSON. The handlers
 * capture `this`, so the ScoreApi must outlive its use by the server it is mounted on. Exceptions
 * from a route and errors raised by the library end in the same error and reason shape.
 */
#include "server/score_api.h"

#include <httplib.h>

#include <nlohmann/json.hpp>
#include <utility>

#include "server/player_name.h"
#include "server/refusal_code.h"
#include "server/secrets.h"

namespace {

using Json = nlohmann::json;

constexpr size_t LongestPlayerRequest = 4096;  // bytes: {"name": …} is far shorter

void Answer(httplib::Response& res, int status, const Json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

void Refuse(httplib::Response& res, int status, const std::string& code, const std::string& reason) {
    Answer(res, status, Json{{"error", code}, {"reason", reason}});
}

Json EntryJson(const BoardEntry& entry) {
    return Json{{"rank", entry.Rank}, {"player", entry.Player}, {"name", entry.Name}, {"value", entry.Value}};
}

Json ScoresJson(const RunScores& scores) {
    return Json{{"kills", scores.Kills},
                {"best_wave", scores.BestWave},
                {"coins_earned", scores.CoinsEarned},
                {"wins", scores.Wins}};
}

// A whole number from `low` to `high` written in decimal and nothing else.
bool ReadWhole(const std::string& text, int64_t low, int64_t high, int64_t& out) {
    // At most 18 digits keeps the value under 10^18, so the int64_t arithmetic below cannot
    // overflow. Leading zeros pass: "007" reads as 7.
    if (text.empty() || text.size() > 18) return false;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value < low || value > high) return false;
    // Written only on success, so a failed read leaves the caller's default as it was.
    out = value;
    return true;
}

// Supplies the error word for answers that no route wrote; a status without a case becomes
// "error".
const char* StatusCode(int status) {
    switch (status) {
        case 400:
            return "bad_request";
        case 404:
            return "not_found";
        case 405:
            return "method_not_allowed";
        case 413:
            return "too_large";
        case 414:
            return "uri_too_long";
        default:
            return "error";
    }
}

}  // namespace

// Without a default, a compiler that checks switches can point out a new enumerator that has no
// case. A value outside the enum falls through to 400.
int RefusalStatus(RunRefusal refusal) {
    switch (refusal) {
        case RunRefusal::None:
            return 201;
        case RunRefusal::Malformed:
            return 400;
        case RunRefusal::Duplicate:
            return 409;
        case RunRefusal::UnknownVersion:
            return 415;
        case RunRefusal::NotReproducible:
        case RunRefusal::ClaimsExceedProof:
            return 422;
        case RunRefusal::Unavailable:
            return 503;
    }
    return 400;
}

// The store and queue are kept by reference, so both must outlive this object.
ScoreApi::ScoreApi(ScoreStore& store, VerificationQueue& queue, Limits limits)
    : store_(store), queue_(queue), limits_(limits), rate_(limits.RunsPerMinute) {}

void ScoreApi::Mount(httplib::Server& server) {
    server.Get("/v1/health", [this](const httplib::Request&, httplib::Response& res) {
        try {
            // The count comes from the store, so an exception there is answered as 503 here
            // instead of the general 500.
            Answer(res, 200, Json{{"status", "ok"}, {"queued", store_.QueuedCount()}});
        } catch (const std::exception&) {
            Answer(res, 503, Json{{"status", "database_unreachable"}});
        }
    });

    server.Post("/v1/players", [this](const httplib::Request& req, httplib::Response& res) {
        if (req.body.size() > LongestPlayerRequest)
            return Refuse(res, 413, "too_large", "a name is sent in a few bytes");
        // With exceptions off, bad JSON gives a discarded value, tested next; a throw would end as
        // a 500 instead of a 400.
        Json body = Json::parse(req.body, nullptr, false);
        if (body.is_discarded() || !body.is_object() || !body.contains("name") || !body["name"].is_string())
            return Refuse(res, 400, "malformed", "send {\"name\": \"…\"}");
        std::string name = body["name"].get<std::string>();
        std::string problem = PlayerNameProblem(name);
        if (!problem.empty()) return Refuse(res, 400, "bad_name", problem);
        NewPlayer player = store_.CreatePlayer(name);
        Answer(res, 201, Json{{"player", player.Id}, {"name", name}, {"token", player.Token}});
    });

    server.Post("/v1/runs", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string bearer = "Bearer ";
        std::string authorization = req.get_header_value("Authorization");
        std::optional<int64_t> player;
        // rfind from position 0 matches only at the start, so it is a prefix test. It is
        // case-sensitive: "bearer x" leaves `player` empty and is answered 401.
        if (authorization.rfind(bearer, 0) == 0) player = store_.Authenticate(authorization.substr(bearer.size()));
        if (!player) {
            res.set_header("WWW-Authenticate", "Bearer");
            return Refuse(res, 401, "bad_token", "send the player's token as Authorization: Bearer <token>");
        }
        // Tested before the rate limiter, so an empty request does not use up one of the player's
        // places in the minute.
        if (req.body.empty()) return Refuse(res, 400, "malformed", "the request carries no run");
        if (!rate_.Allow(*player)) {
            res.set_header("Retry-After", "60");
            return Refuse(res, 429, "too_many_runs",
                          "at most " + std::to_string(limits_.RunsPerMinute) + " runs a minute");
        }
        // Allow has already counted this request, so a resend that is answered 409 here still
        // takes a place in the minute.
        std::optional<int64_t> job = store_.Enqueue(*player, Secrets::Sha256Hex(req.body), req.body);
        if (!job) return Refuse(res, 409, "duplicate", "this run was sent before");
        // Told only after Enqueue has returned, so the job is already stored when the queue hears
        // of it.
        queue_.Queued();
        // The request's own HTTP thread waits here, for up to AnswerWithin (30 seconds by
        // default).
        JobOutcome outcome = queue_.Await(*job, limits_.AnswerWithin);
        // Not finished in time: the return comes before DeleteJob, so the job stays stored and can
        // still be worked on.
        if (outcome.State == JobState::Queued || outcome.State == JobState::Taken)
            return Answer(res, 202, Json{{"job", *job}, {"state", "queued"}});
        // The outcome is held in a local by now, so the answer below no longer needs the stored
        // job.
        store_.DeleteJob(*job);
        if (outcome.State == JobState::Credited)
            return Answer(res, 201, Json{{"run", outcome.Run}, {"credited", ScoresJson(outcome.Credited)}});
        if (outcome.State == JobState::Missing) return Refuse(res, 409, "duplicate", "this run was sent before");
        // For example, a run refused as ClaimsExceedProof is answered 422 with the error
        // "claims_exceed_proof".
        Refuse(res, RefusalStatus(outcome.Refusal), RefusalCode(outcome.Refusal), outcome.Reason);
    });

    server.Get(R"(/v1/boards/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
        const Board* board = FindBoard(req.matches[1]);
        if (!board) return Refuse(res, 404, "unknown_board", "no board is called " + std::string(req.matches[1]));
        int64_t top = 10, around = 0, span = 2;
        if (req.has_param("top") && !ReadWhole(req.get_param_value("top"), 0, limits_.LongestTop, top))
            return Refuse(res, 400, "bad_query", "top is a whole number up to " + std::to_string(limits_.LongestTop));
        if (req.has_param("span") && !ReadWhole(req.get_param_value("span"), 0, limits_.WidestSpan, span))
            return Refuse(res, 400, "bad_query", "span is a whole number up to " + std::to_string(limits_.WidestSpan));
        // The lower bound of 1 keeps 0 free to mean that no player was asked for. The 18-digit
        // limit in ReadWhole is tighter than the upper bound given here.
        if (req.has_param("around") && !ReadWhole(req.get_param_value("around"), 1, INT64_MAX / 2, around))
            return Refuse(res, 400, "bad_query", "around is a player's id");
        Json body{{"board", board->Name}, {"top", Json::array()}};
        for (const BoardEntry& entry : store_.Top(*board, top)) body["top"].push_back(EntryJson(entry));
        if (around != 0) {
            if (!store_.PlayerExists(around)) return Refuse(res, 404, "unknown_player", "no such player");
            std::vector<BoardEntry> lines = store_.Around(*board, around, span);
            body["around"] = Json::array();
            // Stays null when none of the lines is the player's own, which sets a known player
            // without a line apart from an unknown one, answered 404.
            body["player"] = nullptr;
            for (const BoardEntry& entry : lines) {
                body["around"].push_back(EntryJson(entry));
                if (entry.Player == around) body["player"] = EntryJson(entry);
            }
        }
        Answer(res, 200, body);
    });

    // Answers the library makes itself (no route, body too large) get the same JSON shape.
    server.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
        // The library also calls this for refusals the routes wrote themselves; without this test
        // their code and reason would be overwritten.
        if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        Refuse(res, res.status, StatusCode(res.status), res.status == 413 ? "the run is larger than allowed" : "");
        return httplib::Server::HandlerResponse::Handled;
    }));
    server.set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr error) {
        std::string what = "unknown";
        try {
            // Rethrowing is the way to reach the message inside an exception_ptr; something not
            // derived from std::exception keeps "unknown".
            std::rethrow_exception(std::move(error));
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        // The path only: the headers hold the token.
        std::fprintf(stderr, "sidestrike-server: %s %s failed: %s\n", req.method.c_str(), req.path.c_str(),
                     what.c_str());
        // The exception's text goes to stderr only; the client gets a fixed sentence.
        Refuse(res, 500, "server_error", "the server could not answer; try again");
    });
}
