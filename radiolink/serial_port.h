#pragma once

#include "radiolink/clock.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace ravtune::radiolink {

// The byte transport under the radio link. Nothing above it knows whether a real
// serial device or the in-process stand-in radio is behind it.
class SerialPort {
public:
    virtual ~SerialPort() = default;
    // Queues the bytes for sending and returns at once (no wait for the wire).
    virtual bool write(std::string_view bytes) = 0;
    // Every byte that has arrived and not been read yet, in order.
    virtual std::string readAvailable() = 0;
    virtual void clearErrors() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // True once the device has gone away (USB adapter pulled, pty closed).
    virtual bool lost() const { return false; }
    // Blocks until bytes have arrived or timeoutMs has passed, whichever is first,
    // without spinning: a real port waits on its descriptor, a simulated one until its
    // next byte is due on the clock. A port that cannot tell sleeps the whole time.
    virtual void waitForBytes(Clock& clock, int timeoutMs) { clock.sleepMs(timeoutMs); }
};

}  // namespace ravtune::radiolink
