#include "platform/app/pref_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/app/folder_sync.h"
#include "platform/base/event_log.h"
#include "platform/base/json_nesting.h"
#include "platform/base/log.h"

namespace {
struct Store {
    std::map<std::string, int> ints;
    std::map<std::string, float> floats;
    std::map<std::string, std::string> strings;
    // Entries of the file that hold no value of their section's type (an int entry of true, an
    // object): kept as they stand so a save writes them back, read as the default meanwhile.
    std::map<std::string, std::pair<std::string, Json>> raw;
    std::string path;
    bool dirty = false;
    bool quietlyDirty = false;    // changed only under QuietWrites: saved with the next save, not timed
    bool lastSaveFailed = false;  // the last attempt to write the file failed (told once per run of failures)
    bool detached = false;        // read from a replay: saves go through every step but the disk
    double dirtySince = -1;       // real time of the first unsaved change; -1 = not yet stamped
};
Store& S() {
    static Store s;
    return s;
}
int& QuietDepth() {
    static int depth = 0;
    return depth;
}
// Counts changes to what the store holds; kept apart from the Store so reopening never winds it back.
std::uint64_t& Changes() {
    static std::uint64_t changes = 0;
    return changes;
}

void Erase(const std::string& key) {
    S().ints.erase(key);
    S().floats.erase(key);
    S().strings.erase(key);
    S().raw.erase(key);
}

std::string Shown(const Json& v) {
    constexpr size_t shown = 40;  // characters of a bad entry quoted in a warning
    std::string text = v.dump(-1, ' ', false, Json::error_handler_t::replace);
    return text.size() > shown ? text.substr(0, shown) + "..." : text;
}

// The int an int entry of the file stands for: whole numbers beyond an int's range and numbers
// with a fraction read as the nearest int, with a warning; anything else has none.
std::optional<int> IntEntry(const std::string& key, const Json& v) {
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    double d = 0;
    if (v.is_number_unsigned()) {
        auto u = v.get<unsigned long long>();
        if (u <= static_cast<unsigned long long>(hi)) return static_cast<int>(u);
        d = hi;
    } else if (v.is_number_integer()) {
        auto i = v.get<long long>();
        if (i >= lo && i <= hi) return static_cast<int>(i);
        d = static_cast<double>(i);
    } else if (v.is_number_float()) {
        d = v.get<double>();
        if (std::isnan(d)) return std::nullopt;
    } else {
        return std::nullopt;
    }
    int n = d <= lo   ? std::numeric_limits<int>::min()
            : d >= hi ? std::numeric_limits<int>::max()
                      : static_cast<int>(std::trunc(d));
    Log::Warning("PrefStore: the int entry \"" + key + "\" holds " + Shown(v) + "; reading it as " + std::to_string(n));
    return n;
}

// A float entry read as the nearest float: 1e300 becomes the largest float, never infinity
// (which the file cannot hold and would write as null).
std::optional<float> FloatEntry(const std::string& key, const Json& v) {
    if (!v.is_number()) return std::nullopt;
    double d = v.get<double>();
    constexpr double hi = std::numeric_limits<float>::max();
    if (std::isnan(d)) return std::nullopt;
    if (d >= -hi && d <= hi) return static_cast<float>(d);
    float f = d > 0 ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest();
    Log::Warning("PrefStore: the float entry \"" + key + "\" holds " + Shown(v) + ", beyond a float; reading it as " +
                 Shown(Json(f)));
    return f;
}

bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

int PrefStore::GetInt(const std::string& key, int defaultValue) {
    auto it = S().ints.find(key);
    return it == S().ints.end() ? defaultValue : it->second;
}
float PrefStore::GetFloat(const std::string& key, float defaultValue) {
    auto it = S().floats.find(key);
    return it == S().floats.end() ? defaultValue : it->second;
}
std::string PrefStore::GetString(const std::string& key, const std::string& defaultValue) {
    auto it = S().strings.find(key);
    return it == S().strings.end() ? defaultValue : it->second;
}
const std::string* PrefStore::FindString(const std::string& key) {
    auto it = S().strings.find(key);
    return it == S().strings.end() ? nullptr : &it->second;
}
bool PrefStore::HasKey(const std::string& key) {
    return S().ints.count(key) || S().floats.count(key) || S().strings.count(key) || S().raw.count(key);
}

void PrefStore::SetInt(const std::string& key, int value) {
    Erase(key);
    S().ints[key] = value;
    Changed(key, value);
}
void PrefStore::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        // The file holds finite numbers only: infinity keeps its sign at the largest float, and a
        // value that is no number leaves the stored one as it was.
        Log::Warning("PrefStore: \"" + key + "\" set to a value that is not a finite number; " +
                     (std::isnan(value) ? "kept the stored value" : "stored the nearest finite float"));
        if (std::isnan(value)) return;
        value = value > 0 ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest();
    }
    Erase(key);
    S().floats[key] = value;
    Changed(key, value);
}
void PrefStore::SetString(const std::string& key, const std::string& value) {
    Erase(key);
    S().strings[key] = value;
    Changed(key, value);
}
void PrefStore::DeleteKey(const std::string& key) {
    if (!HasKey(key)) return;
    Erase(key);
    Changed(key, nullptr);
}
void PrefStore::DeleteAll() {
    ++Changes();
    S().ints.clear();
    S().floats.clear();
    S().strings.clear();
    S().raw.clear();
    S().dirty = true;
    S().dirtySince = -1;
}

void PrefStore::Changed(const std::string& key, const Json& storedValue) {
    ++Changes();
    if (QuietDepth() > 0) {
        S().quietlyDirty = true;
    } else {
        if (!S().dirty) S().dirtySince = -1;
        S().dirty = true;
    }
    EventLog::Emit("pref", {{"key", key}, {"value", storedValue}});
}

Json PrefStore::ToJson() {
    Json j = {{"int", Json::object()}, {"float", Json::object()}, {"string", Json::object()}};
    for (auto& [k, v] : S().ints) j["int"][k] = v;
    for (auto& [k, v] : S().floats) j["float"][k] = v;
    for (auto& [k, v] : S().strings) j["string"][k] = v;
    for (auto& [k, v] : S().raw) j[v.first][k] = v.second;
    return j;
}

namespace {
// The file a save must replace: a symlinked store is written through to its target (followed as far
// as it leads, also when the target does not exist yet), so the link stays a link.
std::filesystem::path SaveTarget(const std::string& path) {
    std::filesystem::path p(path);
    std::error_code ec;
    for (int hops = 0; hops < 40 && std::filesystem::is_symlink(std::filesystem::symlink_status(p, ec)); ++hops) {
        std::filesystem::path to = std::filesystem::read_symlink(p, ec);
        if (ec) break;
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    return p;
}

// Writes the whole store to `target` through a flushed temporary file renamed over it; "" or why not.
std::string WriteStore(const std::filesystem::path& target, const std::string& text) {
    std::error_code ec;
    // A device or a pipe in the store's place would be replaced by the rename (as root even
    // /dev/null): only a regular file is ever replaced.
    auto status = std::filesystem::status(target, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return "cannot save " + target.string() + ": it is not a regular file";
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    std::string tmp = target.string() + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return "cannot write " + tmp + ": " + std::strerror(errno);
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    int err = errno;
    ok = (::close(fd) == 0) && ok;
    if (ok && std::rename(tmp.c_str(), target.c_str()) == 0) {
        // The rename itself lives in the folder's entry; flush that too so a power cut keeps it.
        // Until it lands a power cut leaves the old store, which is whole, so the game goes on.
        FolderSync::Start(target.has_parent_path() ? target.parent_path().string() : std::string("."));
        return "";
    }
    if (ok) err = errno;
    std::remove(tmp.c_str());
    return "cannot save " + target.string() + ": " + std::strerror(err);
}

// The sections of the file, in the order a save writes them.
constexpr const char* Sections[] = {"int", "float", "string"};
// Levels of nesting a store may have: its object, a section and an entry make three; an entry kept as
// it stands (a value record holding a list) adds a few.
constexpr size_t MaxDepth = 8;

// A name beside the store for a file set aside; a second one within the same second must not
// replace the first.
std::string AsideName(const std::string& path) {
    std::error_code ec;
    const std::string stamp = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string aside = stamp;
    for (int n = 1; std::filesystem::exists(aside, ec); ++n) aside = stamp + "-" + std::to_string(n);
    return aside;
}

// A store that cannot be read is moved aside for inspection and play starts from defaults.
void MoveAside(const std::string& path, const std::string& why) {
    std::error_code ec;
    const std::string aside = AsideName(path);
    std::filesystem::rename(path, aside, ec);
    if (ec)
        Log::Warning("PrefStore: " + path + " " + why + " and could not be moved aside (" + ec.message() +
                         "); started from defaults",
                     Log::ForPerson);
    else
        Log::Warning("PrefStore: " + path + " " + why + "; moved it to " + aside + " and started from defaults",
                     Log::ForPerson);
}

// What differs between the file's top level (its names in the order written) and the three
// sections, for a warning; "" when it is exactly them.
std::string UnexpectedTopLevel(const std::vector<std::string>& names) {
    std::vector<std::string> odd;
    std::vector<std::string> seen;
    for (const std::string& name : names) {
        const bool known = std::find(std::begin(Sections), std::end(Sections), name) != std::end(Sections);
        if (!known)
            odd.push_back("the unknown member " + Shown(Json(name)));
        else if (std::find(seen.begin(), seen.end(), name) != seen.end())
            odd.push_back("the section " + Shown(Json(name)) + " twice (the last one is read)");
        seen.push_back(name);
    }
    for (const char* section : Sections)
        if (std::find(seen.begin(), seen.end(), section) == seen.end())
            odd.push_back("no " + Shown(Json(section)) + " section");
    std::string out;
    for (const std::string& o : odd) out += (out.empty() ? "" : ", ") + o;
    return out;
}

// A store whose top level is not exactly its sections is read as far as it goes, and the file as it
// was is kept beside it byte for byte: the next save writes only the sections, and what else the
// file held (a section whose name a flipped byte changed) must not be lost with it.
void KeepCopy(const std::string& path, const std::string& text, const std::string& odd) {
    const std::string aside = AsideName(path);
    std::string why;
    {
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.close();
        if (!out) why = errno ? std::strerror(errno) : "the write failed";
    }
    if (!why.empty()) {
        std::error_code ec;
        std::filesystem::remove(aside, ec);
    }
    Log::Warning("PrefStore: " + path + " is not exactly the sections int, float and string (" + odd + "); " +
                     (why.empty() ? "kept a copy in " + aside : "could not keep a copy (" + why + ")") +
                     " and read what it holds",
                 Log::ForPerson);
}

// A store file's text as Open and Import read it: why it cannot be read at all (for "… and started
// from defaults"), else the document and what differs at its top level from the three sections.
struct StoreText {
    Json document;
    std::string refused;
    std::string odd;
};

StoreText ReadStoreText(const std::string& text) {
    StoreText out;
    // Deeper nesting than the store's form has is refused before a document is built: walking one
    // nested a hundred thousand deep would overflow the stack.
    if (JsonNesting::Depth(text, MaxDepth) > MaxDepth) {
        out.refused = "nests deeper than " + std::to_string(MaxDepth) + " levels";
        return out;
    }
    // The top level's names in the order written, twins included (the document keeps only the last).
    std::vector<std::string> topLevel;
    Json j = Json::parse(
        text,
        [&topLevel](int depth, Json::parse_event_t event, Json& parsed) {
            if (depth == 1 && event == Json::parse_event_t::key && parsed.is_string())
                topLevel.push_back(parsed.get<std::string>());
            return true;
        },
        false);
    bool shapeOk = !j.is_discarded() && j.is_object();
    if (shapeOk)
        for (const char* section : Sections)
            if (j.contains(section) && !j[section].is_object()) shapeOk = false;
    if (!shapeOk) {
        out.refused = "does not parse";
        return out;
    }
    out.odd = UnexpectedTopLevel(topLevel);
    out.document = std::move(j);
    return out;
}

// Every entry survives the load: what converts is read converted, the rest is kept as it stands
// and written back by the next save, so a tampered entry never costs the player progress.
void FillEntries(Store& s, Json& j) {
    auto keep = [&](const char* section, const std::string& key, const Json& v) {
        s.raw[key] = {section, v};
        Log::Warning("PrefStore: the " + std::string(section) + " entry \"" + key + "\" holds " + Shown(v) +
                     "; kept as it is, reading the default");
    };
    if (j.contains("int"))
        for (auto& [k, v] : j["int"].items()) {
            if (std::optional<int> n = IntEntry(k, v))
                s.ints[k] = *n;
            else
                keep("int", k, v);
        }
    if (j.contains("float"))
        for (auto& [k, v] : j["float"].items()) {
            if (std::optional<float> f = FloatEntry(k, v))
                s.floats[k] = *f;
            else
                keep("float", k, v);
        }
    if (j.contains("string"))
        for (auto& [k, v] : j["string"].items()) {
            if (v.is_string())
                s.strings[k] = v.get<std::string>();
            else
                keep("string", k, v);
        }
}
}  // namespace

bool PrefStore::Save() {
    Store& s = S();
    if (s.path.empty()) {
        s.dirty = false;
        s.quietlyDirty = false;
        return true;
    }
    std::string text = ToJson().dump(1, '\t', false, Json::error_handler_t::replace);
    std::string why = s.detached ? std::string() : WriteStore(SaveTarget(s.path), text);
    if (!why.empty()) {
        // A folder that stays read-only would otherwise fill the log twice a second: the first
        // failure is told, the retries that follow are quiet until one succeeds.
        if (!s.lastSaveFailed) Log::Error("PrefStore: " + why + "; progress is not saved, retrying", Log::ForPerson);
        s.lastSaveFailed = true;
        return false;
    }
    if (s.lastSaveFailed) Log::Info("PrefStore: " + s.path + " saved again");
    s.lastSaveFailed = false;
    s.dirty = false;
    s.quietlyDirty = false;
    EventLog::Emit("prefs_saved", {{"path", s.path}});
    return true;
}

void PrefStore::Open(const std::string& path) {
    FolderSync::Wait();
    ++Changes();
    Store& s = S();
    s = Store{};
    s.path = path;
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    if (!std::filesystem::exists(status)) return;  // no store yet: a fresh install
    if (!std::filesystem::is_regular_file(status)) {
        // Not ours to move: saving will fail and say so, play goes on from defaults.
        Log::Error("PrefStore: " + path + " is not a file; starting from defaults", Log::ForPerson);
        return;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("PrefStore: cannot read " + path + ": " + std::strerror(errno) + "; starting from defaults",
                   Log::ForPerson);
        return;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    in.close();
    Load(path, ss.str());
}

void PrefStore::Load(const std::string& path, const std::string& text) {
    Store& s = S();
    // A detached store (a replay's) reads what it is handed and never touches the file it names.
    StoreText read = ReadStoreText(text);
    if (!read.refused.empty()) {
        if (!s.detached) MoveAside(path, read.refused);
        return;
    }
    if (!read.odd.empty() && !s.detached) KeepCopy(path, text, read.odd);
    FillEntries(s, read.document);
}

bool PrefStore::Import(const std::string& text, std::string& why) {
    StoreText read = ReadStoreText(text);
    if (!read.refused.empty()) {
        why = "it " + read.refused;
        return false;
    }
    // Open reads such a file and keeps a copy; a file handed in by the player that is not exactly a
    // store is taken for something else (another game's file, a truncated download) and refused.
    if (!read.odd.empty()) {
        why = "it is not exactly the sections int, float and string (" + read.odd + ")";
        return false;
    }
    FolderSync::Wait();
    ++Changes();
    Store& s = S();
    const std::string path = s.path;
    s = Store{};
    s.path = path;
    FillEntries(s, read.document);
    s.dirty = true;
    Save();
    return true;
}

void PrefStore::OpenDetached(const std::string& path, const std::string& text, bool exists) {
    FolderSync::Wait();
    ++Changes();
    Store& s = S();
    s = Store{};
    s.path = path;
    s.detached = true;
    if (exists) Load(path, text);
}

std::string PrefStore::CheckEntries(const std::string& text) {
    if (JsonNesting::Depth(text, MaxDepth) > MaxDepth) return "the store nests too deep";
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return "the store does not parse";
    for (auto& [name, section] : j.items()) {
        if (name != "int" && name != "float" && name != "string") return "the store has a section \"" + name + "\"";
        if (!section.is_object()) return "the store's section \"" + name + "\" is no object";
    }
    for (const char* name : Sections)
        if (!j.contains(name)) return std::string("the store has no \"") + name + "\" section";
    constexpr double intLo = std::numeric_limits<int>::min(), intHi = std::numeric_limits<int>::max();
    constexpr double floatHi = std::numeric_limits<float>::max();
    if (j.contains("int"))
        for (auto& [k, v] : j["int"].items()) {
            const bool whole = v.is_number_integer() || v.is_number_unsigned();
            if (!whole || v.get<double>() < intLo || v.get<double>() > intHi)
                return "the int entry \"" + k + "\" holds " + Shown(v) + ", not a whole number in an int's range";
        }
    if (j.contains("float"))
        for (auto& [k, v] : j["float"].items())
            if (!v.is_number() || !(std::abs(v.get<double>()) <= floatHi))
                return "the float entry \"" + k + "\" holds " + Shown(v) + ", not a number in a float's range";
    if (j.contains("string"))
        for (auto& [k, v] : j["string"].items())
            if (!v.is_string()) return "the string entry \"" + k + "\" holds " + Shown(v) + ", not a string";
    return "";
}

void PrefStore::OpenInMemory() {
    ++Changes();
    S() = Store{};
}
std::uint64_t PrefStore::Version() { return Changes(); }
const std::string& PrefStore::Path() { return S().path; }
bool PrefStore::LastSaveFailed() { return S().lastSaveFailed; }
bool PrefStore::Dirty() { return S().dirty || S().quietlyDirty; }

PrefStore::QuietWrites::QuietWrites() { ++QuietDepth(); }
PrefStore::QuietWrites::~QuietWrites() { --QuietDepth(); }

void PrefStore::Tick(double realNow) {
    Store& s = S();
    if (!s.dirty) return;
    if (s.dirtySince < 0) s.dirtySince = realNow;
    if (realNow - s.dirtySince >= SaveDelay) {
        if (!Save()) s.dirtySince = realNow;  // try again a little later
    }
}

std::string PrefStore::DefaultPath() {
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/.local/share";
    else
        base = ".";
    return base + "/Sidestrike/prefs.json";
}
