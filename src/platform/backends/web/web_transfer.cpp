/*
 * Hands HTTP transfers to the page and completes them when it calls back. StartHttpTransfer files
 * the transfer under a fresh id; sidestrike_web_fetched takes it out by that id, fills in the
 * result and sets finished last.
 */
#include <emscripten.h>

#include <algorithm>
#include <map>

#include "platform/backends/web/web_page.h"
#include "platform/services/http_transfer.h"

// The page's transport: fetch. Transfers wait here, by id, until the page answers; an abandoned
// one is still answered and then dropped.
namespace {
std::map<int, std::shared_ptr<HttpTransfer>>& Waiting() {
    static std::map<int, std::shared_ptr<HttpTransfer>> waiting;
    return waiting;
}
}  // namespace

std::thread StartHttpTransfer(std::shared_ptr<HttpTransfer> t) {
    static int next = 0;
    const int id = ++next;
    const long timeout = t->options.totalTimeoutMs > 0 ? t->options.totalTimeoutMs : 20000;
    const std::string url = t->url;
    const std::string method = t->method;
    const std::string body = t->requestBody;
    std::string headers;
    for (const auto& h : t->headers) headers += h.first + ": " + h.second + "\n";
    const int maxBytes = static_cast<int>(std::min<size_t>(t->options.maxBodyBytes, 1u << 30));
    // The transfer is filed before the fetch starts, so an answer can find it. This move empties
    // t, which is why the request's parts were copied out above.
    Waiting()[id] = std::move(t);
    sidestrike_page_fetch(id, url.c_str(), method.c_str(), headers.c_str(), body.data(), static_cast<int>(body.size()),
                          static_cast<int>(timeout), maxBytes);
    // No thread was started: the returned one is not joinable, and calling join on it would throw.
    return {};
}

extern "C" EMSCRIPTEN_KEEPALIVE void sidestrike_web_fetched(int id, int status, const char* body, int length,
                                                            const char* error, int retryAfter) {
    auto it = Waiting().find(id);
    if (it == Waiting().end()) return;
    std::shared_ptr<HttpTransfer> t = std::move(it->second);
    Waiting().erase(it);
    if (error && *error) {
        t->error = error;
    } else {
        t->status = status;
        t->retryAfter = retryAfter;
        if (body && length > 0) t->body.assign(body, static_cast<size_t>(length));
    }
    // The release store comes after the result fields, so a reader that loads finished with
    // acquire sees them complete.
    t->finished.store(true, std::memory_order_release);
}
