// What the pool's library orders between threads without ThreadSanitizer seeing it, said to
// ThreadSanitizer. The library is built without it, so the order it makes (a task handed from
// the thread that made it to the one that runs it, the end of the work before the wait for it
// returns) is not seen. Nothing at all without the sanitizer.
#pragma once

#if defined(__SANITIZE_THREAD__)
#define QTZ_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define QTZ_THREAD_SANITIZER 1
#endif
#endif
#if defined(QTZ_THREAD_SANITIZER)
#include <sanitizer/tsan_interface.h>
#endif

namespace qtz::detail {

// What this thread did so far comes before whatever follows TakeOver(Token) on another thread.
inline void HandOver([[maybe_unused]] const void* Token) {
#if defined(QTZ_THREAD_SANITIZER)
    __tsan_release(const_cast<void*>(Token));
#endif
}

// What any thread did before its HandOver(Token) comes before what this thread does next.
inline void TakeOver([[maybe_unused]] const void* Token) {
#if defined(QTZ_THREAD_SANITIZER)
    __tsan_acquire(const_cast<void*>(Token));
#endif
}

}  // namespace qtz::detail
