#pragma once
#include <string>

// Flushes a folder's entries to the disk (a rename just made in it) on a worker thread, so the game
// thread does not sit waiting for the disk after each save. Asks made while a flush is under way are
// met by one more flush after it, which covers every rename made until then. Each store file is
// flushed whole before it is renamed into place, so whichever renames a power cut keeps, the store
// is a whole one. Failures are not reported (the folder flush never was). A fork waits for the
// flushes under way and forks with no worker running.
namespace FolderSync {
// Flushes `folder` in the background; returns at once.
void Start(const std::string& folder);
// Returns once every flush asked for so far is done (before the store moves, on quit).
void Wait();
}  // namespace FolderSync
