#pragma once

namespace platform {

// Whether this build may start threads. A browser page built without pthreads has none:
// work that would go to a thread runs where it is asked for instead.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

}  // namespace platform
