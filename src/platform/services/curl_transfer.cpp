#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

#include "platform/app/application.h"
#include "platform/services/curl_library.h"
#include "platform/services/http_transfer.h"

// The desktop transport: libcurl, one worker thread per transfer.
namespace {
size_t Write(char* data, size_t size, size_t n, void* user) {
    auto* t = static_cast<HttpTransfer*>(user);
    size_t bytes = size * n;
    if (t->body.size() + bytes > t->options.maxBodyBytes) return 0;  // curl fails the transfer
    t->body.append(data, bytes);
    return bytes;
}

// Only Retry-After is read: how long a busy server asks to be left alone.
size_t Header(char* data, size_t size, size_t n, void* user) {
    auto* t = static_cast<HttpTransfer*>(user);
    const size_t bytes = size * n;
    std::string line(data, bytes);
    const std::string name = "retry-after:";
    if (line.size() > name.size()) {
        std::string head = line.substr(0, name.size());
        for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (head == name) {
            char* end = nullptr;
            long seconds = std::strtol(line.c_str() + name.size(), &end, 10);
            if (end != line.c_str() + name.size() && seconds >= 0)
                t->retryAfter = static_cast<int>(std::min(seconds, 86400L));
        }
    }
    return bytes;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<HttpTransfer*>(user)->abandon.load() ? 1 : 0;
}

constexpr long AbandonCheckMs = 20;

// What a failed transfer reads as. A server that answers with something other than HTTP (or cuts
// its answer short, or sends in circles) is named as such: curl's own words for it ("Unsupported
// protocol") would send whoever reads the log looking at the URL.
std::string Failure(CURLcode rc) {
    switch (rc) {
        case CURLE_WRITE_ERROR:
            return "answer too long";
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_TOO_MANY_REDIRECTS:
        case CURLE_RECV_ERROR:
            return std::string("the service answered badly (") + CurlLibrary::Get()->easy_strerror(rc) + ")";
        default:
            return CurlLibrary::Get()->easy_strerror(rc);
    }
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the worker holds its own share of the transfer
void Run(std::shared_ptr<HttpTransfer> t) {
    const CurlLibrary* lib = CurlLibrary::Get();
    if (!lib) {
        t->error = CurlLibrary::Error();
        t->finished.store(true, std::memory_order_release);
        return;
    }
    CURL* curl = lib->easy_init();
    if (!curl) {
        t->error = "cannot start a transfer";
        t->finished.store(true, std::memory_order_release);
        return;
    }
    std::string agent = std::string("Sidestrike/") + Application::version();
    lib->easy_setopt(curl, CURLOPT_URL, t->url.c_str());
    lib->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    lib->easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    lib->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, t->options.followRedirects ? 1L : 0L);
    lib->easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    lib->easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, t->options.connectTimeoutMs);
    lib->easy_setopt(curl, CURLOPT_TIMEOUT_MS, t->options.totalTimeoutMs);
    lib->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    lib->easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");  // loopback never goes through a proxy
    lib->easy_setopt(curl, CURLOPT_USERAGENT, agent.c_str());
    lib->easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Write);
    lib->easy_setopt(curl, CURLOPT_WRITEDATA, t.get());
    lib->easy_setopt(curl, CURLOPT_HEADERFUNCTION, &Header);
    lib->easy_setopt(curl, CURLOPT_HEADERDATA, t.get());
    curl_slist* headers = nullptr;
    for (const auto& h : t->headers) headers = lib->slist_append(headers, (h.first + ": " + h.second).c_str());
    if (headers) lib->easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (t->method != "GET") {
        // The body goes at once: a server that never sends "100 Continue" would cost a second a run.
        headers = lib->slist_append(headers, "Expect:");
        lib->easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        lib->easy_setopt(curl, CURLOPT_CUSTOMREQUEST, t->method.c_str());
        lib->easy_setopt(curl, CURLOPT_POSTFIELDS, t->requestBody.data());
        lib->easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->requestBody.size()));
    }
    lib->easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    lib->easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
    lib->easy_setopt(curl, CURLOPT_XFERINFODATA, t.get());
    // The transfer runs in steps of at most AbandonCheckMs, so an abandoned one (shutdown, Reset)
    // ends within that time however the server stalls, rather than at curl's next progress call.
    CURLcode rc = CURLE_FAILED_INIT;
    if (CURLM* multi = lib->multi_init()) {
        lib->multi_add_handle(multi, curl);
        int running = 1;
        while (running > 0 && !t->abandon.load()) {
            if (lib->multi_perform(multi, &running) != CURLM_OK) break;
            if (running > 0) lib->multi_poll(multi, nullptr, 0, AbandonCheckMs, nullptr);
        }
        int left = 0;
        while (CURLMsg* m = lib->multi_info_read(multi, &left))
            if (m->msg == CURLMSG_DONE) rc = m->data.result;
        if (t->abandon.load() && running > 0) rc = CURLE_ABORTED_BY_CALLBACK;
        lib->multi_remove_handle(multi, curl);
        lib->multi_cleanup(multi);
    }
    if (rc == CURLE_OK) {
        long code = 0;
        lib->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
        t->status = static_cast<int>(code);
    } else {
        t->error = Failure(rc);
        t->body.clear();
    }
    lib->easy_cleanup(curl);
    if (headers) lib->slist_free_all(headers);
    t->finished.store(true, std::memory_order_release);
}

}  // namespace

std::thread StartHttpTransfer(std::shared_ptr<HttpTransfer> t) {
    CurlLibrary::Get();  // opened and set up here, on the game thread, before any worker
    return std::thread(Run, std::move(t));
}
