#pragma once
#include <cstdint>
#include <string>

// The player this game is on the score server: its id, the name it registered and the secret token
// its runs are sent with. Kept in its own file beside the store ("scores_player.json", readable by
// the user alone), never in the store, the log or the event log.
struct ScorePlayer {
    static constexpr const char* FileName = "scores_player.json";

    int64_t id = 0;
    std::string name;
    std::string token;   // empty: not registered
    std::string server;  // the server it was registered with, for whoever reads the file

    bool registered() const { return !token.empty(); }
    // Reads the file at `path`; an unreadable one reads as no player (a new one registers).
    static ScorePlayer Load(const std::string& path);
    // "" when written (or when `path` is empty: memory only), else why not.
    std::string Save(const std::string& path) const;
    // A name the server takes: "Player" and four digits.
    static std::string DefaultName();
};
