#pragma once

#include "app/main_frame.h"
#include "radiolink/sim_serial_port.h"
#include "radiolink/clock.h"
#include "radiosim/timed_radio.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ravtune::faults {

// Virtual time, as radiolink::VirtualClock, with one action that runs when the time
// first reaches a given moment: a device that goes away in the middle of a pass.
class FaultClock final : public radiolink::Clock {
public:
    std::int64_t nowMs() const override { return now_; }
    void sleepMs(int ms) override
    {
        if (ms > 0)
            advance(ms);
    }
    radiolink::LocalDateTime localNow() const override { return {1992, 12, 31, 20, 15, 0}; }
    void advance(std::int64_t ms)
    {
        now_ += ms;
        if (action_ && now_ >= actionAt_)
            std::exchange(action_, nullptr)();
    }
    void at(std::int64_t ms, std::function<void()> action)
    {
        actionAt_ = ms;
        action_ = std::move(action);
    }

private:
    std::int64_t now_ = 1000;
    std::int64_t actionAt_ = 0;
    std::function<void()> action_;
};

// The whole program in a scratch directory against the stand-in radio in virtual
// time: every message box is recorded, the log comment dialog answers `comment`.
// Like tests/app/frame_fixture.h, plus the comment dialog the log entry needs.
class FaultFrame {
public:
    // With memoryFile the radio memory file exists, so the setup loads it instead of
    // reading every channel from the radio.
    explicit FaultFrame(radiosim::Options radio, bool memoryFile = true);
    ~FaultFrame();
    FaultFrame(const FaultFrame&) = delete;
    FaultFrame& operator=(const FaultFrame&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    std::size_t writeCount() const { return sim ? sim->writes().size() : 0; }
    std::vector<std::string> writesFrom(std::size_t first) const;
    // Message texts from the index on.
    std::vector<std::string> messageTexts(std::size_t first = 0) const;

    FaultClock clock;
    radiolink::SimSerialPort* sim = nullptr;
    std::unique_ptr<app::MainFrame> frame;
    std::vector<app::MessageRequest> messages;
    std::optional<std::string> comment = std::string("fault test");
    int commentsAsked = 0;

private:
    std::filesystem::path dir_;
    std::filesystem::path oldCwd_;
};

// Measures one piece of work in virtual time: how long it took and how many writes it
// made. A hang in virtual time is a wait without an exchange, or exchanges without end.
class Span {
public:
    explicit Span(const FaultFrame& f) : f_(f), startMs_(f.clock.nowMs()), startWrites_(f.writeCount()) {}
    std::int64_t elapsedMs() const { return f_.clock.nowMs() - startMs_; }
    std::size_t writes() const { return f_.writeCount() - startWrites_; }
    // Each write may be preceded and followed by the program's longest wait (225 ms);
    // a second of slack covers waits without a write (a close, a pause).
    std::int64_t boundMs() const { return static_cast<std::int64_t>(writes()) * 2 * 225 + 1000; }

private:
    const FaultFrame& f_;
    std::int64_t startMs_;
    std::size_t startWrites_;
};

}  // namespace ravtune::faults
