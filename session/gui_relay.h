#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <mutex>

namespace ravtune::session {

// Carries calls from an operation on the radio's thread to a window on the GUI thread.
// The window detaches it when it goes, so an operation still running never reaches a
// window that is gone; calls made on the window's own thread run at once.
class GuiRelay {
public:
    explicit GuiRelay(QObject* target) : target_(target) {}
    static std::shared_ptr<GuiRelay> to(QObject* target) { return std::make_shared<GuiRelay>(target); }

    void post(std::function<void()> fn);
    // From the target's destructor (or earlier): later posts are dropped.
    void detach();

private:
    std::mutex mutex_;
    QObject* target_;
};

}  // namespace ravtune::session
