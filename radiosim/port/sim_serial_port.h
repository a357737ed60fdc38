#pragma once

#include "radiolink/clock.h"
#include "radiolink/serial_port.h"
#include "radiosim/timed_radio.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ravtune::radiosim {

// A serial port with the stand-in radio behind it, in this process. Time comes from
// the Clock, so under a VirtualClock a 165 ms wait costs nothing and replies still
// arrive when a real radio's would.
class SimSerialPort final : public radiolink::SerialPort {
public:
    struct Write {
        std::int64_t atMs;
        std::string bytes;  // exactly what was written, NULs included
    };

    SimSerialPort(Options options, radiolink::Clock& clock);
    ~SimSerialPort() override;

    bool write(std::string_view bytes) override;
    std::string readAvailable() override;
    void clearErrors() override {}
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    bool lost() const override { return lost_; }
    void waitForBytes(radiolink::Clock& clock, int timeoutMs) override;

    // Test controls.
    TimedRadio& radio() { return radio_; }
    const std::vector<Write>& writes() const { return writes_; }
    // Every byte written so far, concatenated.
    std::string wire() const;
    void clearWrites() { writes_.clear(); }
    // Simulates the device going away (USB adapter pulled).
    void vanish() { lost_ = true; }
    // Called with each write before the radio takes it (to change the radio part way).
    void onWrite(std::function<void(std::string_view)> observer) { onWrite_ = std::move(observer); }

private:
    radiolink::Clock& clock_;
    TimedRadio radio_;
    std::vector<Write> writes_;
    bool open_ = true;
    bool lost_ = false;
    std::function<void(std::string_view)> onWrite_;
};

}  // namespace ravtune::radiosim
