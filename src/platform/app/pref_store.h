#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "platform/base/json.h"

// The persistent key-value store: everything the game remembers between runs. A key holds one type;
// reading it as another type gives that type's default. On disk it is one JSON object
// {"int":{…},"float":{…},"string":{…}}. Saving writes a temporary file, flushes it and renames it
// over the old one, so a crash leaves either the old or the new store, never half of one.
// A changed store is saved within a second, when the app goes to the background and on quit.
class PrefStore {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    // The string stored under the key without copying it, or null when it holds none. Valid until
    // the store next changes: read it at once (a crowd checks one key every frame).
    static const std::string* FindString(const std::string& key);
    // Changes with every write, delete and (re)open, and only then: what was read from the store
    // under one version still holds while the version stays the same.
    static std::uint64_t Version();
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // False when the file could not be written: the first failure of a run of them logs an error,
    // the retries after it are quiet. A symlinked file is written through to its target; anything
    // but a regular file there (a device, a pipe) is never replaced.
    static bool Save();
    // The last save failed (the window shows a notice, the driver's run fails at its end).
    static bool LastSaveFailed();

    // Binds the store to a file and loads it. A file that does not parse, or nests deeper than a
    // store's form does, is moved aside (FILE.corrupt-<unix time>) with a warning and the store
    // starts empty. A file whose top level is not exactly the three sections (an unknown or twice
    // written member, a missing section) is copied aside byte for byte, with a warning naming what
    // differs, and its sections are read. In a file that parses,
    // numbers beyond their section's type read as the nearest valid value, an int entry with a
    // fraction reads truncated, and an entry that holds no value of its section's type is kept for
    // the next save and reads as the default; each with a warning naming the key.
    static void Open(const std::string& path);
    // Replaces everything the store holds by a store file's text (a save the player brought from
    // another device), read by Open's rules, and saves it. Text that Open would set aside (it does
    // not parse, nests too deep) or whose top level is not exactly the three sections is refused:
    // false with the reason in `why`, the store as it was.
    static bool Import(const std::string& text, std::string& why);
    // Forgets the file: the store lives in memory only (tests).
    static void OpenInMemory();
    // A replay's store: read from `text` as Open reads the file at `path` (`exists` false: there was
    // none), and saved as Open's would be, events and all, except that nothing reaches the disk.
    static void OpenDetached(const std::string& path, const std::string& text, bool exists);
    // Whether `text` is a store as a save writes it: "" or one line naming the first entry (or
    // part) that is no value of its section's type and range, or what else keeps it from being one.
    static std::string CheckEntries(const std::string& text);
    static const std::string& Path();
    static bool Dirty();
    // Engine, once per frame: saves a store that has been dirty for SaveDelay seconds.
    static void Tick(double realNow);
    static constexpr double SaveDelay = 0.5;  // seconds; well inside the one-second promise

    // While one is alive, writes are kept for the next save but do not start the save delay
    // themselves: a run of small steps that ends in a save of its own is not written at every step.
    // Any other change, the background and quit still save them (Dirty() counts them).
    class QuietWrites {
    public:
        QuietWrites();
        ~QuietWrites();
        QuietWrites(const QuietWrites&) = delete;
        QuietWrites& operator=(const QuietWrites&) = delete;
    };

    // The user's data folder file: $XDG_DATA_HOME/Sidestrike/prefs.json (~/.local/share/…).
    static std::string DefaultPath();
    // The store's file form, for tests and tools.
    static Json ToJson();

private:
    static void Load(const std::string& path, const std::string& text);
    static void Changed(const std::string& key, const Json& storedValue);
};
