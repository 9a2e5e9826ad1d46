#pragma once

// The coroutine library under one name, `engine::co`, whichever header the compiler offers: the standard
// <coroutine>, or <experimental/coroutine> where the C++ library has only that (Debian's emscripten 3.1.6).
// The two have the same members; only their namespace differs.

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::co {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
}  // namespace engine::co
#else
#include <experimental/coroutine>
namespace engine::co {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
}  // namespace engine::co
#endif
