#pragma once
// The standard coroutine names, from <coroutine> or, with a C++ library that has only the experimental
// header (emscripten's), from <experimental/coroutine> brought into std, so the tasks are written once.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
// The compiler warns at every coroutine that these names will move; here they are all there is.
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
