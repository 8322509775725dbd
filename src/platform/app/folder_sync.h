#pragma once
#include <string>

// Flushes a folder's entries to the disk (a rename just made in it) on a worker thread, so the game
// thread does not sit waiting for the disk after each save. One flush is in flight at a time: the
// next one, and Wait(), first wait for it, so saves still reach the disk one after another in the
// order they were made. Failures are not reported (the folder flush never was). A forked child
// starts with no flush of its own in flight; the parent's goes on in the parent.
namespace FolderSync {
// Flushes `folder` in the background, after waiting for the flush before it.
void Start(const std::string& folder);
// Returns once no flush is in flight (before the next save, before the store moves, on quit).
void Wait();
}  // namespace FolderSync
