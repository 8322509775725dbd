/*
 * Turns the player's identity into a small JSON object on disk and back. Load returns a default
 * player with an empty token for input it cannot use, so a caller tests registered() instead of an
 * error. Save writes the same four keys that Load looks up, so the two must change together.
 * DefaultName touches no file and builds its name from the clocks.
 */
#include "services/score_player.h"

#include <chrono>

#include "platform/base/json.h"
#include "platform/base/log.h"
#include "services/save_folder_file.h"

ScorePlayer ScorePlayer::Load(const std::string& path) {
    ScorePlayer p;
    if (path.empty()) return p;
    std::optional<std::string> text = SaveFolderFile::Read(path, 64 * 1024);
    if (!text) return p;
    // Parsing is told not to throw, so oversized text, broken JSON and a wrong shape all end in
    // the one check below.
    Json j = text->size() <= 64 * 1024 ? Json::parse(*text, nullptr, false) : Json();
    auto token = j.is_object() ? j.find("token") : j.end();
    auto id = j.is_object() ? j.find("player") : j.end();
    if (!j.is_object() || token == j.end() || !token->is_string() || id == j.end() || !id->is_number_integer()) {
        const std::string aside = SaveFolderFile::SetAside(path);
        Log::Warning("scores: " + path + " does not read as a player" +
                     (aside.empty() ? "" : "; moved it to " + aside) + "; a new player will be registered");
        return p;
    }
    p.token = token->get<std::string>();
    p.id = id->get<int64_t>();
    // Name and server are optional: a missing or mistyped one stays empty and does not reject the
    // player.
    if (j.contains("name") && j["name"].is_string()) p.name = j["name"].get<std::string>();
    if (j.contains("server") && j["server"].is_string()) p.server = j["server"].get<std::string>();
    return p;
}

std::string ScorePlayer::Save(const std::string& path) const {
    if (path.empty()) return "";
    Json j{{"server", server}, {"player", id}, {"name", name}, {"token", token}};
    return SaveFolderFile::Write(path, j.dump(), 0600);
}

std::string ScorePlayer::DefaultName() {
    // Any four digits will do: the name only tells players apart on the board until they pick one.
    auto ticks = std::chrono::steady_clock::now().time_since_epoch().count() ^
                 std::chrono::system_clock::now().time_since_epoch().count();
    unsigned digits = static_cast<unsigned>((ticks / 7) % 10000);
    // Lifts small numbers so the name keeps four digits: 37 becomes 1037.
    if (digits < 1000) digits += 1000;
    return "Player" + std::to_string(digits);
}
