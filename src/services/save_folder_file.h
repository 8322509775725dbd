#pragma once
#include <optional>
#include <string>

// A file of the game's own beside the store in the save folder, written whole or not at all: a
// temporary file, flushed, then renamed over the old one, with the permissions asked for.
namespace SaveFolderFile {
// The path of `name` beside the store; empty while the store lives in memory.
std::string PathOf(const std::string& name);
// "" when written, else why not.
std::string Write(const std::string& path, const std::string& text, unsigned mode);
// The file's text; nothing when there is no such file (or it cannot be read).
std::optional<std::string> Read(const std::string& path, size_t maxBytes);
// Moves a damaged file aside (`path.corrupt-<time>`) for inspection; returns where it went, or "".
std::string SetAside(const std::string& path);
}  // namespace SaveFolderFile
