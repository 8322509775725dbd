#pragma once
#include <functional>
#include <string>

// Opens a link outside the game (store pages, the developer's page, a feedback e-mail). Every link
// opened is logged as a `url` event; the windowed back end installs the hook that hands it to the
// desktop, while headless runs only log it. Only web, mail and store links are opened.
class UrlOpener {
public:
    using Hook = std::function<bool(const std::string& url)>;  // false when the system refused it
    static void SetHook(Hook hook);
    // Schemes that may be opened: http, https, mailto, market, itms-apps.
    static bool IsAllowed(const std::string& url);
};

// Returns false (with a warning logged) for a link that is not allowed or could not be opened.
bool OpenURL(const std::string& url);
