#pragma once
// The one place that picks the coroutine header: libc++ 13 (phones, web) still ships it
// under <experimental/coroutine>; everything else has the standard one.
#if __has_include(<coroutine>) && (!defined(_LIBCPP_VERSION) || _LIBCPP_VERSION >= 14000)
#include <coroutine>
namespace coro = std;
#else
#include <experimental/coroutine>
namespace coro = std::experimental;
#endif
