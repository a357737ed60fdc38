#pragma once

#include <cstdint>
#include <mutex>
#include <optional>

namespace ravtune::session {

// The signal meter's last reading, whoever made it: following's turn or a client of the
// shared radio. Written and read inside operations, which run one at a time; the lock only
// keeps a stray reader honest.
class SignalShare {
public:
    void note(int reading, std::int64_t atMs, bool byFollowing)
    {
        const std::lock_guard lock(mutex_);
        last_ = Note{reading, atMs, byFollowing};
    }
    // The last reading, while younger than maxAgeMs.
    std::optional<int> recent(std::int64_t nowMs, int maxAgeMs) const
    {
        const std::lock_guard lock(mutex_);
        if (last_ && nowMs - last_->atMs < maxAgeMs)
            return last_->reading;
        return std::nullopt;
    }
    // The last reading when a client made it less than ms ago.
    std::optional<int> clientReadWithin(std::int64_t nowMs, int ms) const
    {
        const std::lock_guard lock(mutex_);
        if (last_ && !last_->byFollowing && nowMs - last_->atMs < ms)
            return last_->reading;
        return std::nullopt;
    }

private:
    struct Note {
        int reading;
        std::int64_t atMs;
        bool byFollowing;
    };
    mutable std::mutex mutex_;
    std::optional<Note> last_;
};

}  // namespace ravtune::session
