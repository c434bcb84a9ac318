#pragma once

// One spelling of the coroutine types for every toolchain: Debian's Emscripten ships a libc++
// that only has the experimental header.
#if __has_include(<coroutine>) && !defined(VELMORA_EXPERIMENTAL_COROUTINE)
#include <coroutine>
namespace platform::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace platform::coro
#else
#include <experimental/coroutine>
namespace platform::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace platform::coro
#endif
