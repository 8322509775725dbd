/*
 * Answers HTTP requests asynchronously from the network transport, a replay's source or the
 * answers queued by the headless `net` command. Get and Send both end in the single Client, which
 * chooses between these when the request is made and files it in live_. From then on Poll does the
 * work: it takes out the requests whose answer is there, joins their workers, copies the outcome
 * into the HttpRequest and runs the callback. live_ and answers_ need no lock, because a worker
 * shares only its HttpTransfer, whose atomics order the handover.
 */
#include "platform/services/http_client.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/app/app_options.h"
#include "platform/driver/driver_commands.h"
#include "platform/services/http_transfer.h"
#include "platform/services/service_pump.h"
#include "platform/time/time.h"

namespace {
const char* const NetworkDown = "network down";

// One request from asking to delivery. The thread makes it movable but not copyable, and a worker
// that is still joinable must be joined before its entry is destroyed, or the program terminates.
struct Live {
    std::shared_ptr<HttpRequest> request;
    Http::Callback done;
    std::shared_ptr<HttpTransfer> transfer;  // network requests
    std::thread worker;
    double startedAt = 0;  // headless: realtime when asked
    long frame = 0;        // never answered in the frame that asked
    bool headless = false;
    long number = 0;        // in the order asked, from 1
    bool replayed = false;  // answered by a replay's source
};

std::function<void(const Http::Delivered&)>& AnswerRecorder() {
    static std::function<void(const Http::Delivered&)> recorder;
    return recorder;
}
std::function<bool(long, Http::Delivered&)>& AnswerSource() {
    static std::function<bool(long, Http::Delivered&)> source;
    return source;
}

struct Answer {
    int status = 0;
    std::string body;
    bool down = false;
};

class Client {
public:
    // Joins the remaining workers; destroying live_ with a joinable thread in it would end the
    // process.
    ~Client() { Reset(); }

    std::shared_ptr<HttpRequest> Get(HttpCall call, Http::Callback done, HttpOptions options) {
        // Stays valid below: method, headers and body are moved out of `call`, but the URL is only
        // copied.
        const std::string& url = call.url;
        EnsurePolling();
        Live l;
        l.request = std::make_shared<HttpRequest>(url);
        l.done = std::move(done);
        l.startedAt = Time::realtimeAsDouble();
        l.frame = Time::frameCount();
        l.headless = AppOptions::Current().headless && !options.headlessNetwork;
        // Invalid and headless requests take a number too, so a request's number depends on
        // nothing but the order of asking.
        l.number = ++asked_;
        l.replayed = !l.headless && AnswerSource() != nullptr;
        if (!Http::IsValidUrl(url)) {
            // An invalid URL gets a transfer that is already finished. Poll delivers it in a later
            // frame like any other answer, so the callback does not run inside Get.
            l.transfer = std::make_shared<HttpTransfer>();
            l.transfer->error = "only http and https URLs are fetched";
            l.transfer->finished.store(true);
        } else if (l.headless || l.replayed) {
            l.transfer = std::make_shared<HttpTransfer>();
            l.transfer->options = options;
        } else {
            l.transfer = std::make_shared<HttpTransfer>();
            l.transfer->url = url;
            l.transfer->method = std::move(call.method);
            l.transfer->headers = std::move(call.headers);
            l.transfer->requestBody = std::move(call.body);
            l.transfer->options = options;
            l.worker = StartHttpTransfer(l.transfer);
        }
        // Copied first, because the next line moves `l` away.
        auto request = l.request;
        live_.push_back(std::move(l));
        return request;
    }

    void Poll() {
        // Deliveries may start new requests: walk by index over what existed at the start.
        size_t count = live_.size();
        // Finished entries are moved here and their callbacks run after the walk, since a callback
        // that asks for something new grows live_ and would invalidate `l`.
        std::vector<Live> finished;
        for (size_t i = 0; i < count;) {
            Live& l = live_[i];
            bool ready = false;
            // A cancelled request with a worker stays in live_ until the transport reports its
            // end, so the join below does not hold up the game. One without a thread can go at
            // once.
            if (l.request->isCancelled()) {
                l.transfer->abandon.store(true);
                if (!l.worker.joinable() || l.transfer->finished.load(std::memory_order_acquire)) ready = true;
            } else if (Time::frameCount() > l.frame) {
                // Covers the worker, the browser's fetch without a thread and the refused URL. The
                // acquire load makes the transfer's other fields readable once the flag is seen.
                if (l.worker.joinable() || l.transfer->finished.load(std::memory_order_acquire)) {
                    ready = l.transfer->finished.load(std::memory_order_acquire);
                } else if (l.replayed) {
                    Http::Delivered d;
                    // When the source returns false the request stays in live_, and the source is
                    // asked again at the next poll.
                    if (AnswerSource() && AnswerSource()(l.number, d)) {
                        l.transfer->status = d.status;
                        l.transfer->body = std::move(d.body);
                        l.transfer->error = std::move(d.error);
                        l.transfer->finished.store(true);
                        ready = true;
                    }
                } else if (l.headless) {
                    ready = AnswerHeadless(l);
                }
            }
            if (ready) {
                finished.push_back(std::move(l));
                // The next entry slides into place i, so i stays and count shrinks. With three
                // entries and the second removed, the old third is now at index 1 and count is 2.
                live_.erase(live_.begin() + static_cast<long>(i));
                --count;
            } else {
                ++i;
            }
        }
        // A headless run that waits on the network (a server a test started) would otherwise race
        // through many seconds of game time for each millisecond of the exchange.
        if (AppOptions::Current().headless)
            for (const Live& l : live_)
                if (l.worker.joinable() && !l.transfer->finished.load(std::memory_order_acquire)) {
                    // One sleep per poll, however many transfers are still running.
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    break;
                }
        for (auto& l : finished) {
            if (l.worker.joinable()) l.worker.join();
            // Asked again here because the callback of an earlier entry in this loop may have
            // cancelled this one.
            if (l.request->isCancelled()) continue;
            // The recorder has to come before Complete, which moves the body and the error out of
            // the transfer.
            if (!l.headless && !l.replayed && AnswerRecorder())
                AnswerRecorder()(Http::Delivered{l.number, l.transfer->status, l.transfer->body, l.transfer->error});
            l.request->Complete(l.transfer->status, std::move(l.transfer->body), std::move(l.transfer->error),
                                l.transfer->retryAfter);
            if (l.done) l.done(*l.request);
        }
    }

    void Queue(Answer a) { answers_.push_back(std::move(a)); }
    int Pending() const { return static_cast<int>(live_.size()); }

    // Flags every transfer before joining the first, so that they wind down together instead of
    // one after another. No callback runs and the requests never become done. Numbering starts
    // again at 1, while the poller stays registered.
    void Reset() {
        for (auto& l : live_)
            if (l.transfer) l.transfer->abandon.store(true);
        for (auto& l : live_)
            if (l.worker.joinable()) l.worker.join();
        live_.clear();
        answers_.clear();
        asked_ = 0;
    }

private:
    // Gives the oldest queued answer to the request being polled. As live_ is in the order asked,
    // answers and requests pair up first to first, and an answer may be queued before its request
    // exists. With an empty queue the request fails once its total time-out has passed, 20 s of
    // game real time for the default 20000 ms; the 1e-9 absorbs rounding in the subtraction.
    bool AnswerHeadless(Live& l) {
        HttpTransfer& t = *l.transfer;
        if (!answers_.empty()) {
            Answer a = std::move(answers_.front());
            answers_.pop_front();
            if (a.down) t.error = NetworkDown;
            t.status = a.status;
            t.body = std::move(a.body);
            t.finished.store(true);
            return true;
        }
        if (Time::realtimeAsDouble() - l.startedAt >= t.options.totalTimeoutMs / 1000.0 - 1e-9) {
            t.error = NetworkDown;
            t.finished.store(true);
            return true;
        }
        return false;
    }
    // Registers with the pump at the first request and only once; a second poller would walk live_
    // twice per step.
    void EnsurePolling() {
        if (polling_) return;
        polling_ = true;
        ServicePump::AddPoller([this] { Poll(); });
    }

    std::vector<Live> live_;
    std::deque<Answer> answers_;
    bool polling_ = false;
    long asked_ = 0;
};

Client& C() {
    static Client client;
    return client;
}

// The driver's `net` command takes the rest of its line as written: "down", "status N" or a body,
// which may hold blanks and '#'.
std::string CheckNet(ScriptCommand& c) {
    // The whole rest of the line arrives as one argument. A status line is split into words here,
    // and RunNet depends on that: "status 404" becomes {"status", "404"}, while "status" alone or
    // "status 99" is refused. The split yields at least one word, since the text begins with
    // "status".
    if (c.args.empty()) return "net needs BODY, status N or down";
    const std::string rest = c.args[0];
    if (rest.rfind("status", 0) == 0) {
        c.args.clear();
        std::istringstream words(rest);
        std::string w;
        while (words >> w) c.args.push_back(w);
        double status;
        // An HTTP status is a whole number of three digits.
        if (c.args[0] == "status" && !(c.args.size() == 2 && ScriptNumber(c.args[1], status) && status >= 100 &&
                                       status <= 999 && status == static_cast<int>(status)))
            return "net status needs a number from 100 to 999";
    }
    return "";
}
// Does no checking of its own: atoi and args[0] rely on what CheckNet has let through.
std::string RunNet(DriverControl&, const ScriptCommand& c) {
    const auto& args = c.args;
    if (args.size() == 1 && args[0] == "down")
        Http::AnswerNextWithNetworkDown();
    else if (args.size() == 2 && args[0] == "status")
        Http::AnswerNextWithStatus(std::atoi(args[1].c_str()));
    else
        Http::AnswerNextWithBody(args[0]);
    return "";
}
static const DriverCommandRegistrar netCommand(70, {"net",
                                                    {"BODY", "status N", "down"},
                                                    "what the world-time service answers next",
                                                    &CheckNet,
                                                    &RunNet,
                                                    /*restIsOneArgument=*/true,
                                                    /*replayed=*/true});
}  // namespace

bool Http::IsValidUrl(const std::string& url) {
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7F) return false;
    for (const char* scheme : {"http://", "https://"}) {
        std::string s = scheme;
        if (url.size() > s.size() && url.compare(0, s.size(), s) == 0) return url[s.size()] != '/';
    }
    return false;
}

std::shared_ptr<HttpRequest> Http::Get(const std::string& url, Callback done, HttpOptions options) {
    HttpCall call;
    call.url = url;
    return C().Get(std::move(call), std::move(done), options);
}
std::shared_ptr<HttpRequest> Http::Send(HttpCall call, Callback done, HttpOptions options) {
    return C().Get(std::move(call), std::move(done), options);
}
int Http::Pending() { return C().Pending(); }
void Http::AnswerNextWithBody(const std::string& body) { C().Queue(Answer{200, body, false}); }
void Http::AnswerNextWithStatus(int status) { C().Queue(Answer{status, "", false}); }
void Http::AnswerNextWithNetworkDown() { C().Queue(Answer{0, "", true}); }
void Http::Reset() { C().Reset(); }
void Http::SetAnswerRecorder(std::function<void(const Delivered&)> recorder) { AnswerRecorder() = std::move(recorder); }
void Http::SetAnswerSource(std::function<bool(long, Delivered&)> source) { AnswerSource() = std::move(source); }
