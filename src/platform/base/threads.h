#pragma once

// Whether this build may start threads. A browser build without shared memory has only the page's
// one thread: work that would go to a worker runs in the caller, or is not started ahead at all.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool CanStartThreads = false;
#else
inline constexpr bool CanStartThreads = true;
#endif
