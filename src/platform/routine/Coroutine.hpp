// The one place that includes the compiler's coroutine support. Everything else names platform::coro.
// A toolchain whose library only has <experimental/coroutine> (libc++ 13, as in the browser build)
// is mapped here, so no other file changes.
#pragma once

#if __has_include(<coroutine>) && !defined(PLATEFUL_EXPERIMENTAL_COROUTINES)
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
