#pragma once

// Work handed from one thread to another through Qt's event queue (an operation to the
// radio's thread, a result back to the GUI thread) is ordered by locks inside Qt, which a
// ThreadSanitizer build cannot see (Qt itself is not instrumented). Such a build is told
// of the order here; outside one, all of this is Qt's queued call and nothing more.

#include <QMetaObject>
#include <QObject>

#include <utility>

#if defined(__SANITIZE_THREAD__)
#define RAVTUNE_TSAN_BUILD 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define RAVTUNE_TSAN_BUILD 1
#endif
#endif

#ifdef RAVTUNE_TSAN_BUILD
#include <mutex>
extern "C" {
void __tsan_acquire(void* addr);
void __tsan_release(void* addr);
}
#endif

namespace ravtune {

// For an order that does not go through the event queue (a thread joined): the side
// that finishes first releases on a token, the other acquires on it afterwards.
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

#ifdef RAVTUNE_TSAN_BUILD
namespace detail {
inline std::mutex& handoffLock()
{
    static std::mutex lock;
    return lock;
}
}  // namespace detail
#endif

// Runs fn on receiver's thread from its event queue; dropped if receiver goes first.
// Qt stores fn in storage of its own while it posts; a mark made before the post would
// not cover that storage, so under ThreadSanitizer the post is made holding a lock that
// fn takes before it runs: everything the sender wrote, Qt's copy of fn included, is
// then seen written before.
template <class F>
void postTo(QObject* receiver, F&& fn)
{
#ifdef RAVTUNE_TSAN_BUILD
    const std::lock_guard posting(detail::handoffLock());
    QMetaObject::invokeMethod(
        receiver,
        [fn = std::forward<F>(fn)]() mutable {
            { const std::lock_guard posted(detail::handoffLock()); }
            fn();
        },
        Qt::QueuedConnection);
#else
    QMetaObject::invokeMethod(receiver, std::forward<F>(fn), Qt::QueuedConnection);
#endif
}

}  // namespace ravtune
