#include "session/gui_relay.h"

#include "common/thread_handoff.h"

#include <QThread>

namespace ravtune::session {

void GuiRelay::post(std::function<void()> fn)
{
    std::unique_lock lock(mutex_);
    if (!target_ || !fn)
        return;
    if (QThread::currentThread() == target_->thread()) {
        lock.unlock();
        fn();
        return;
    }
    // Posted under the lock, so the target cannot finish going meanwhile; a posted call
    // whose target has gone is dropped by Qt.
    postTo(target_, std::move(fn));
}

void GuiRelay::detach()
{
    std::lock_guard lock(mutex_);
    target_ = nullptr;
}

}  // namespace ravtune::session
