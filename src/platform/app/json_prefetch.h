#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/base/json.h"

// Records read and parsed ahead on a worker thread while start-up goes on, so the largest files
// (the skeletons, half a megabyte of JSON) are ready when the scene first asks. Nothing about the
// answer changes: a prefetched file is exactly what reading it then would give, and a file the
// worker could not read or parse is simply read again the usual way, which reports the fault.
namespace JsonPrefetch {
// Starts reading these files (full paths) in order; files already started are left alone.
void Start(std::vector<std::string> files);
// The parsed file, waiting for the worker if it has not reached it yet; nullopt when the file was
// never asked for or the worker failed on it. Each file is handed out once.
std::optional<Json> Take(const std::string& file);
// Waits for the worker and forgets what it read (tests, and before the assets change).
void Reset();
}  // namespace JsonPrefetch
