#include "radiosim/port/sim_serial_port.h"

#include <algorithm>
#include <cmath>

namespace ravtune::radiosim {

SimSerialPort::SimSerialPort(Options options, radiolink::Clock& clock) : clock_(clock), radio_(options) {}

SimSerialPort::~SimSerialPort() = default;

bool SimSerialPort::write(std::string_view bytes)
{
    if (!open_ || lost_)
        return false;
    const std::int64_t now = clock_.nowMs();
    writes_.push_back({now, std::string(bytes)});
    if (onWrite_)
        onWrite_(bytes);
    radio_.receive(bytes, static_cast<double>(now));
    return true;
}

std::string SimSerialPort::readAvailable()
{
    if (!open_ || lost_)
        return {};
    return radio_.deliver(static_cast<double>(clock_.nowMs()));
}

void SimSerialPort::waitForBytes(radiolink::Clock& clock, int timeoutMs)
{
    if (timeoutMs <= 0)
        return;
    const std::int64_t now = clock.nowMs();
    std::int64_t until = now + timeoutMs;
    if (const auto next = radio_.nextDeliveryMs(); next && open_ && !lost_) {
        // Whole milliseconds, rounded up: the byte is there when the sleep ends (a byte due
        // a hair past a millisecond must not round down, or the wait never ends).
        const auto due = static_cast<std::int64_t>(std::ceil(*next));
        until = std::min(until, std::max(due, now));
    }
    clock.sleepMs(static_cast<int>(until - now));
}

std::string SimSerialPort::wire() const
{
    std::string all;
    for (const Write& w : writes_)
        all += w.bytes;
    return all;
}

}  // namespace ravtune::radiosim
