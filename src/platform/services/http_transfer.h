#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/services/http_client.h"

// One request on the network as the transport sees it. The transport writes every field before
// `finished` (release); the game thread reads them only after seeing it (acquire), so no lock is
// needed. `abandon` asks the transport to give up.
struct HttpTransfer {
    std::string url;
    std::string method = "GET";
    std::vector<std::pair<std::string, std::string>> headers;  // sent as given
    std::string requestBody;                                   // sent with any method but GET
    HttpOptions options;
    std::atomic<bool> finished{false};
    std::atomic<bool> abandon{false};
    int status = 0;
    std::string body;
    std::string error;
    int retryAfter = -1;  // seconds of the answer's Retry-After header; -1 when it has none
};

// Starts `t` on the network: on the desktop through libcurl on a worker thread, which it returns;
// in a browser through the page's fetch, with no thread (the returned one is empty) and the
// transfer kept alive by the transport until it ends. Called on the game thread.
std::thread StartHttpTransfer(std::shared_ptr<HttpTransfer> t);
