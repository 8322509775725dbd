/*
 * Reads, replaces and sets aside files in the folder that holds the preference store. Write builds
 * the new content in a sibling ".tmp" file and renames it over the target only once writing,
 * flushing and closing have succeeded, so a failed write leaves the old file in place.
 */
#include "services/save_folder_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/app/pref_store.h"

namespace fs = std::filesystem;

namespace SaveFolderFile {
std::string PathOf(const std::string& name) {
    const std::string& store = PrefStore::Path();
    if (store.empty()) return "";
    fs::path folder = fs::path(store).parent_path();
    return (folder / name).string();
}

std::string Write(const std::string& path, const std::string& text, unsigned mode) {
    std::error_code ec;
    if (fs::path(path).has_parent_path()) fs::create_directories(fs::path(path).parent_path(), ec);
    const std::string tmp = path + ".tmp";
    // A token must never be readable by others, not even for the moment before a chmod.
    ::unlink(tmp.c_str());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_EXCL, static_cast<mode_t>(mode));
    if (fd < 0) return "cannot write " + tmp + ": " + std::strerror(errno);
    ::fchmod(fd, static_cast<mode_t>(mode));
    size_t done = 0;
    bool ok = true;
    // write may take only part of the buffer, so done advances by what was accepted; an
    // interrupted call is repeated, not counted as a failure.
    while (ok && done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    int err = errno;
    // close stands first so the descriptor is released even after an earlier failure; err was
    // saved before it because close may change errno.
    ok = ::close(fd) == 0 && ok;
    if (ok && std::rename(tmp.c_str(), path.c_str()) == 0) return "";
    if (ok) err = errno;
    std::remove(tmp.c_str());
    return "cannot write " + path + ": " + std::strerror(err);
}

std::optional<std::string> Read(const std::string& path, size_t maxBytes) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text;
    char block[65536];
    while (in.read(block, sizeof block) || in.gcount() > 0) {
        text.append(block, static_cast<size_t>(in.gcount()));
        // Checked after each block, so the returned text can exceed maxBytes by up to 65536 bytes.
        if (text.size() > maxBytes) break;  // the caller sees it is too long
    }
    return text;
}

std::string SetAside(const std::string& path) {
    std::error_code ec;
    const std::string stamp = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string aside = stamp;
    // A second file set aside within the same second gets "-1", the next "-2".
    for (int n = 1; fs::exists(aside, ec); ++n) aside = stamp + "-" + std::to_string(n);
    fs::rename(path, aside, ec);
    return ec ? "" : aside;
}
}  // namespace SaveFolderFile
