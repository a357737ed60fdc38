#pragma once

// Work handed from one thread to another through Qt's event queue (an operation to the
// radio's thread, a result back to the GUI thread) is ordered by locks inside Qt, which a
// ThreadSanitizer build cannot see (Qt itself is not instrumented). These marks tell it of
// the order: the sender releases on a token before posting, the receiver acquires on the
// same token before it runs what was posted. Outside such a build they are nothing.

#if defined(__SANITIZE_THREAD__)
#define RAVTUNE_TSAN_BUILD 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define RAVTUNE_TSAN_BUILD 1
#endif
#endif

#ifdef RAVTUNE_TSAN_BUILD
extern "C" {
void __tsan_acquire(void* addr);
void __tsan_release(void* addr);
}
#endif

namespace ravtune {

inline void handoffRelease([[maybe_unused]] const void* token)
{
#ifdef RAVTUNE_TSAN_BUILD
    __tsan_release(const_cast<void*>(token));
#endif
}

inline void handoffAcquire([[maybe_unused]] const void* token)
{
#ifdef RAVTUNE_TSAN_BUILD
    __tsan_acquire(const_cast<void*>(token));
#endif
}

}  // namespace ravtune
