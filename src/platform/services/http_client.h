#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Limits of one HTTP request. A request that hits either time-out fails rather than waiting forever.
struct HttpOptions {
    long connectTimeoutMs = 10000;      // milliseconds to reach the server
    long totalTimeoutMs = 20000;        // milliseconds for the whole exchange
    size_t maxBodyBytes = 1024 * 1024;  // longer answers fail instead of filling memory
    bool followRedirects = true;        // false: a redirect is the answer (its 3xx status)
    // Headless: sent on the network all the same, not answered by the script's `net` (a server the
    // run was given by name, which a test started).
    bool headlessNetwork = false;
};

// A request other than a plain GET: its method, its headers and what it sends.
struct HttpCall {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

// One request and, once done, its outcome. The outcome appears on the game thread only (it is copied in
// at a services step), so reading it from game code never races the worker.
class HttpRequest {
public:
    explicit HttpRequest(std::string url) : url_(std::move(url)) {}

    const std::string& url() const { return url_; }
    bool isDone() const { return done_; }
    int status() const { return status_; }  // HTTP status; 0 when no answer came
    const std::string& body() const { return body_; }
    const std::string& error() const { return error_; }  // empty when an answer came
    int retryAfter() const { return retryAfter_; }       // seconds the server asked to wait; -1: none
    // An answer with a 2xx status.
    bool ok() const { return done_ && error_.empty() && status_ >= 200 && status_ < 300; }
    // The callback will not run; the transfer is abandoned.
    void Cancel() { cancelled_ = true; }
    bool isCancelled() const { return cancelled_; }

    // Services: records the outcome.
    void Complete(int status, std::string body, std::string error, int retryAfter = -1) {
        status_ = status;
        retryAfter_ = retryAfter;
        body_ = std::move(body);
        error_ = std::move(error);
        done_ = true;
    }

private:
    std::string url_;
    std::string body_;
    std::string error_;
    int status_ = 0;
    int retryAfter_ = -1;
    bool done_ = false;
    bool cancelled_ = false;
};

// HTTP requests, asynchronous: the transfer runs on a worker thread (libcurl) and its outcome is handed
// to the game thread at the next services step, where `done` runs. Only http and https URLs are
// fetched. Headless runs never touch the network (but for requests that ask to, `headlessNetwork`): the driver's `net
// BODY`, `net status N` and `net down` answer the requests in turn, and a request nobody answers fails as "network
// down" after its total time-out of game real time.
class Http {
public:
    using Callback = std::function<void(const HttpRequest&)>;
    static std::shared_ptr<HttpRequest> Get(const std::string& url, Callback done = {}, HttpOptions options = {});
    // Any method, with headers and a body; answered the same way as Get.
    static std::shared_ptr<HttpRequest> Send(HttpCall call, Callback done = {}, HttpOptions options = {});
    static bool IsValidUrl(const std::string& url);
    static int Pending();
    // Headless: the answer for the next request (what the `net` command does).
    static void AnswerNextWithBody(const std::string& body);
    static void AnswerNextWithStatus(int status);
    static void AnswerNextWithNetworkDown();
    // Abandons every transfer, waits for the workers and forgets queued answers (tests, shutdown).
    static void Reset();

    // Replays. Requests are numbered from 1 in the order asked. The recorder sees every network
    // answer as it reaches the game; a replay's source answers the requests instead of the network
    // (when it has an answer for that request at this step) and nothing is fetched. One each; empty = none.
    struct Delivered {
        long request = 0;
        int status = 0;
        std::string body, error;
    };
    static void SetAnswerRecorder(std::function<void(const Delivered&)> recorder);
    static void SetAnswerSource(std::function<bool(long request, Delivered& answer)> source);
};
