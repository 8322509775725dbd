#pragma once
#include <string>

// The hold of one server process on its data folder (an flock on DIR/server.lock), released when the
// process ends however it ends.
class FolderLock {
public:
    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the folder; returns "" when taken, else why not (another process holds it).
    std::string Take(const std::string& folder);

private:
    int fd_ = -1;
};
