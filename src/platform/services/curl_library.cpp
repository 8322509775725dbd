/*
 * Opens libcurl at run time, fills a table with its entry points and runs curl's global set-up.
 * Both public calls go through one static result, so the first of them does the work and later
 * ones read what it left. A failure is kept too: it is not tried again in this process.
 */
#include "platform/services/curl_library.h"

#include <dlfcn.h>

namespace {
struct Opened {
    CurlLibrary library;
    bool ok = false;
    std::string error;
};

// Leaves the first missing name in `error`.
template <class F>
void Bind(void* handle, const char* name, F& into, std::string& error) {
    into = reinterpret_cast<F>(dlsym(handle, name));
    // Later misses leave the first message in place, so a non-empty `error` means at least one
    // entry is null.
    if (into || !error.empty()) return;
    error = "libcurl has no ";
    error.append(name);
}

Opened Open() {
    Opened o;
    // RTLD_NOW resolves the library's symbols here, so an unresolved one fails the open and not a
    // later call.
    void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // dlerror may return null, which a std::string must not be built from.
        const char* why = dlerror();
        o.error = std::string("cannot open libcurl: ") + (why ? why : "unknown reason");
        return o;
    }
    CurlLibrary& c = o.library;
    std::string& e = o.error;
    Bind(handle, "curl_global_init", c.global_init, e);
    Bind(handle, "curl_easy_init", c.easy_init, e);
    Bind(handle, "curl_easy_setopt", c.easy_setopt, e);
    Bind(handle, "curl_easy_getinfo", c.easy_getinfo, e);
    Bind(handle, "curl_easy_strerror", c.easy_strerror, e);
    Bind(handle, "curl_easy_cleanup", c.easy_cleanup, e);
    Bind(handle, "curl_multi_init", c.multi_init, e);
    Bind(handle, "curl_multi_add_handle", c.multi_add_handle, e);
    Bind(handle, "curl_multi_perform", c.multi_perform, e);
    Bind(handle, "curl_multi_poll", c.multi_poll, e);
    Bind(handle, "curl_multi_info_read", c.multi_info_read, e);
    Bind(handle, "curl_multi_remove_handle", c.multi_remove_handle, e);
    Bind(handle, "curl_multi_cleanup", c.multi_cleanup, e);
    Bind(handle, "curl_slist_append", c.slist_append, e);
    Bind(handle, "curl_slist_free_all", c.slist_free_all, e);
    // global_init may only be called once its own binding is known to have worked.
    bool ok = e.empty();
    // curl's one-time set-up is not thread-safe: it runs here, inside the static's guarded start.
    if (ok && c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        e = "libcurl could not be set up";
        ok = false;
    }
    o.ok = ok;
    return o;  // the handle stays open for the process
}

const Opened& Library() {
    static const Opened opened = Open();
    return opened;
}
}  // namespace

// The pointer leads into the static, so callers may hold on to it.
const CurlLibrary* CurlLibrary::Get() { return Library().ok ? &Library().library : nullptr; }

std::string CurlLibrary::Error() { return Library().error; }
