/*
 * A fixed-room byte queue in a plain array. head_ marks the oldest byte and count_ how many follow
 * it, so the write slot is derived, not stored. push refuses when full, pop gives nullopt when
 * empty, and nothing allocates.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace portreset {

// Fixed-room FIFO of bytes, as filled and emptied by an interrupt handler.
template <std::size_t Room>
class ByteRing {
public:
    static constexpr std::size_t room() { return Room; }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    bool full() const { return count_ == Room; }

    bool push(std::uint8_t byte)
    {
        if (full())
            return false;
        // With Room 4, head_ 3 and count_ 2, the new byte goes to (3 + 2) % 4 = 1, wrapping past
        // the end.
        bytes_[(head_ + count_) % Room] = byte;
        ++count_;
        return true;
    }

    std::optional<std::uint8_t> pop()
    {
        if (empty())
            return std::nullopt;
        const std::uint8_t byte = bytes_[head_];
        head_ = (head_ + 1) % Room;
        --count_;
        return byte;
    }

    void clear() { head_ = count_ = 0; }

private:
    std::array<std::uint8_t, Room> bytes_{};
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

} // namespace portreset
