/*
 * Checks a link's characters and scheme, logs it if accepted, then passes it to the installed
 * hook, whose refusal makes OpenURL return false.
 */
#include "platform/services/open_url.h"

#include <utility>

#include "platform/base/event_log.h"
#include "platform/base/log.h"

namespace {
UrlOpener::Hook& H() {
    static UrlOpener::Hook hook;
    return hook;
}
}  // namespace

void UrlOpener::SetHook(Hook hook) { H() = std::move(hook); }

bool UrlOpener::IsAllowed(const std::string& url) {
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7F) return false;  // no blanks or control characters smuggled in
    for (const char* scheme : {"http://", "https://", "mailto:", "market://", "itms-apps://"}) {
        std::string s = scheme;
        if (url.size() > s.size() && url.compare(0, s.size(), s) == 0) return true;
    }
    return false;
}

bool OpenURL(const std::string& url) {
    if (!UrlOpener::IsAllowed(url)) {
        Log::Warning("OpenURL: refused \"" + url + "\"");
        return false;
    }
    EventLog::Emit("url", {{"url", url}});
    // With no hook installed, an allowed link counts as opened.
    if (H() && !H()(url)) {
        Log::Warning("OpenURL: the system could not open " + url);
        return false;
    }
    return true;
}
