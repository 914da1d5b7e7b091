#pragma once
// The coroutine library types under one name. Toolchains whose standard library predates C++20's
// <coroutine> (the web toolchain's libc++) still ship the same types as the Coroutines TS in
// <experimental/coroutine>, which their compiler looks up instead.
#if __has_include(<coroutine>)
#include <coroutine>
namespace Compat {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
} // namespace Compat
#else
#include <experimental/coroutine>
namespace Compat {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace Compat
#endif
