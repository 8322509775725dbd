#pragma once
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/json.h"
#include "platform/base/log.h"
#include "platform/base/math.h"

class GameObject;
class Transform;

// An object builder registered under a resource path (what other engines keep as prefab files).
// Build creates the object, with its children and components, under `parent`.
struct Template {
    std::string path;  // e.g. "Managers/SoundManager"
    std::function<GameObject*(Transform* parent)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

// Authored data by resource path: JSON records under assets/ and templates registered in code.
// `Load<T>("Waves/Wave01")` reads assets/Waves/Wave01.json into T through T's from_json.
// A missing or malformed record is logged as an error naming the file and field, and reads as empty.
class Resources {
public:
    // A record file larger than this is refused unread (the game's largest is under 300 KB).
    static constexpr uintmax_t MostRecordBytes = 64u * 1024 * 1024;

    static void SetRoot(const std::string& assetsDir);
    static const std::string& Root();

    static std::optional<Json> LoadJson(const std::string& path);
    // Starts reading every record of a folder on a worker, for LoadJson to take when asked; what
    // LoadJson answers does not change (see JsonPrefetch).
    static void Prefetch(const std::string& folder);
    // The raw bytes of a file under the root, named with its extension ("Voice/fight.ima"); a
    // missing file is logged as an error (unless the caller reports it itself) and reads as empty.
    static std::optional<std::vector<uint8_t>> LoadBytes(const std::string& file, bool logMissing = true);
    // Paths ("Folder/Name") of every record in a folder, in name order.
    static std::vector<std::string> ListFolder(const std::string& folder);
    // Folders the game cannot start without a record in (registered at start-up, see
    // RequiredFolder); the start fails naming those of them that hold none under the root.
    static void RequireFolder(const std::string& folder);
    static std::vector<std::string> EmptyRequiredFolders();

    template <class T>
    static std::optional<T> Load(const std::string& path) {
        auto j = LoadJson(path);
        if (!j) return std::nullopt;
        try {
            T value = j->template get<T>();
            return value;
        } catch (const std::exception& e) {
            Log::Error("Resources: " + path + ".json is malformed: " + e.what());
            return std::nullopt;
        }
    }
    template <class T>
    static std::vector<T> LoadAll(const std::string& folder) {
        std::vector<T> out;
        for (const auto& p : ListFolder(folder))
            if (auto v = Load<T>(p)) out.push_back(std::move(*v));
        return out;
    }
    // As LoadAll, for records that everything stored names by a key (an ID): a record whose key an
    // earlier one has is refused, naming both files, since the two would share one lock and slot.
    template <class T, class Key>
    static std::vector<T> LoadAllKeyed(const std::string& folder, const char* keyName, Key key) {
        std::vector<T> out;
        std::map<std::string, std::string> fileOf;  // key -> the file that has it
        for (const auto& p : ListFolder(folder)) {
            auto v = Load<T>(p);
            if (!v) continue;
            const std::string k = key(*v);
            if (auto [at, fresh] = fileOf.emplace(k, p); !fresh) {
                Log::Error("Resources: " + p + ".json is malformed: " + keyName + " \"" + k + "\" is already the " +
                           keyName + " of " + at->second + ".json");
                continue;
            }
            out.push_back(std::move(*v));
        }
        return out;
    }

    static void RegisterTemplate(const std::string& path, std::function<GameObject*(Transform*)> build);
    static const Template* LoadTemplate(const std::string& path);
    // Every template registered under `folder/`, in name order.
    static std::vector<const Template*> LoadAllTemplates(const std::string& folder);

private:
    static std::map<std::string, Template>& Templates();
};

// Registers a folder that must hold records: `static const RequiredFolder waves("Waves");`
struct RequiredFolder {
    explicit RequiredFolder(const std::string& folder) { Resources::RequireFolder(folder); }
};

// Registers a template at start-up: `static const TemplateRegistrar reg("Managers/X", &BuildX);`
struct TemplateRegistrar {
    TemplateRegistrar(const std::string& path, std::function<GameObject*(Transform*)> build) {
        Resources::RegisterTemplate(path, std::move(build));
    }
};

// Builds a template's object inside a build scope (so its hooks run once it is complete) and places it.
GameObject* Instantiate(const Template& t, Transform* parent = nullptr);
GameObject* Instantiate(const Template& t, Vector3 position, Transform* parent = nullptr);
