/*
 * Turns resource paths into JSON records or raw bytes read from disk, and into objects made by
 * builders registered in code. File lookups join the path to one shared root folder, so the root
 * has to be set before anything is read or prefetched. A record passes existence, size and nesting
 * checks before it is parsed, and a refusal is logged and comes back as nullopt rather than
 * thrown. Templates live in a map in memory and never touch the root; Instantiate runs their
 * builders.
 */
#include "platform/app/resources.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/app/json_prefetch.h"
#include "platform/base/json_nesting.h"
#include "platform/base/plain_json.h"
#include "platform/object/game_object.h"
#include "platform/object/world.h"

namespace {
std::string& RootDir() {
    static std::string root = SIDESTRIKE_ASSETS_DIR;
    return root;
}
}  // namespace

void Resources::SetRoot(const std::string& assetsDir) { RootDir() = assetsDir; }

void Resources::Prefetch(const std::string& folder) {
    std::vector<std::string> files;
    for (const auto& p : ListFolder(folder))
        files.push_back((std::filesystem::path(RootDir()) / (p + ".json")).string());
    // These names are joined exactly as LoadJson joins them before asking Take; keep the two in
    // step.
    JsonPrefetch::Start(std::move(files));
}
const std::string& Resources::Root() { return RootDir(); }

std::optional<Json> Resources::LoadJson(const std::string& path) {
    std::filesystem::path file = std::filesystem::path(RootDir()) / (path + ".json");
    if (auto ahead = JsonPrefetch::Take(file.string())) return ahead;
    std::ifstream in(file, std::ios::binary);
    std::error_code ec;
    if (!in || !std::filesystem::is_regular_file(file, ec)) {  // a folder named like a record is none
        Log::Error("Resources: no record at " + file.string());
        return std::nullopt;
    }
    // Exactly 67,108,864 bytes still passes. If the size query fails, file_size returns the
    // largest uintmax_t, so that file is refused here too.
    if (std::filesystem::file_size(file, ec) > MostRecordBytes) {
        Log::Error("Resources: " + file.string() + " is larger than " +
                   std::to_string(MostRecordBytes / (1024 * 1024)) + " MB, more than any record");
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    // Measured on the raw text, so neither parser below meets nesting past the limit.
    if (JsonNesting::Depth(text, JsonNesting::MostForRecords) > JsonNesting::MostForRecords) {
        Log::Error("Resources: " + file.string() + " nests deeper than " + std::to_string(JsonNesting::MostForRecords) +
                   " levels, which no record does");
        return std::nullopt;
    }
    // A text this parser gives nothing for goes to the library, which either parses it or throws
    // the error logged below.
    if (std::optional<Json> plain = PlainJson::Parse(text)) return plain;
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {
        // The library's text says where (line and column), which is what the author needs; a
        // number past a double (1e400) is such a fault too, told the same way.
        Log::Error("Resources: " + file.string() + " is not valid JSON: " + e.what());
        return std::nullopt;
    }
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(const std::string& file, bool logMissing) {
    std::filesystem::path full = std::filesystem::path(RootDir()) / file;
    std::ifstream in(full, std::ios::binary);
    std::error_code ec;
    if (!in || !std::filesystem::is_regular_file(full, ec)) {
        if (logMissing) Log::Error("Resources: no file at " + full.string());
        return std::nullopt;
    }
    if (std::filesystem::file_size(full, ec) > MostRecordBytes) {
        Log::Error("Resources: " + full.string() + " is larger than " +
                   std::to_string(MostRecordBytes / (1024 * 1024)) + " MB");
        return std::nullopt;
    }
    // An empty file gives an empty vector, which callers can tell apart from the nullopt of a
    // failed read.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> Resources::ListFolder(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::path(RootDir()) / folder;
    // A folder that is missing or can't be opened sets ec and yields an empty list without a log.
    // Subfolders are not entered.
    for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        if (it->path().extension() == ".json") names.push_back(it->path().stem().string());
    }
    // Directory order is unspecified, so sorting keeps loads repeatable. The order is by
    // character: "Wave10" comes before "Wave2".
    std::sort(names.begin(), names.end());
    std::vector<std::string> out;
    for (auto& n : names) out.push_back(folder + "/" + n);
    return out;
}

namespace {
// A static inside a function exists from its first call, so registrars in other source files can
// add to it during static initialisation, whatever order they run in. Templates() relies on the
// same.
std::vector<std::string>& Required() {
    static std::vector<std::string> folders;
    return folders;
}
}  // namespace

void Resources::RequireFolder(const std::string& folder) { Required().push_back(folder); }

std::vector<std::string> Resources::EmptyRequiredFolders() {
    std::vector<std::string> empty;
    for (const std::string& folder : Required())
        if (ListFolder(folder).empty()) empty.push_back(folder);
    return empty;
}

std::map<std::string, Template>& Resources::Templates() {
    static std::map<std::string, Template> t;
    return t;
}

void Resources::RegisterTemplate(const std::string& path, std::function<GameObject*(Transform*)> build) {
    // Registering a path again replaces the earlier builder.
    Templates()[path] = Template{path, std::move(build)};
}

const Template* Resources::LoadTemplate(const std::string& path) {
    auto& t = Templates();
    auto it = t.find(path);
    if (it == t.end()) {
        Log::Error("Resources: no template at " + path);
        return nullptr;
    }
    // Map nodes don't move, so this pointer survives later registrations.
    return &it->second;
}

std::vector<const Template*> Resources::LoadAllTemplates(const std::string& folder) {
    std::vector<const Template*> out;
    std::string prefix = folder + "/";
    for (auto& [path, t] : Templates())
        if (path.compare(0, prefix.size(), prefix) == 0) out.push_back(&t);
    return out;  // std::map keeps them in name order
}

GameObject* Instantiate(const Template& t, Transform* parent) {
    if (!t.build) return nullptr;
    World::BuildScope scope;
    return t.build(parent);
}

GameObject* Instantiate(const Template& t, Vector3 position, Transform* parent) {
    if (!t.build) return nullptr;
    World::BuildScope scope;
    GameObject* g = t.build(parent);
    // Placed while the scope is still open, so hooks held until it closes find the object at its
    // position.
    if (g) g->transform().SetPosition(position);
    return g;
}
