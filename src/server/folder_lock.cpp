/*
 * Holds the folder through an flock on an open file, so the descriptor is kept for the object's
 * life and closing it lets the folder go.
 */
#include "server/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

FolderLock::~FolderLock() {
    if (fd_ >= 0) close(fd_);
}

std::string FolderLock::Take(const std::string& folder) {
    std::string path = folder + "/server.lock";
    fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) return "cannot open " + path + ": " + std::strerror(errno);
    // LOCK_NB makes a held lock fail at once instead of waiting. The file's mere presence means
    // nothing; only the lock counts.
    if (flock(fd_, LOCK_EX | LOCK_NB) != 0)
        return "another server process uses " + folder +
               " (a SQLite store serves one process; use PostgreSQL for more)";
    return "";
}
