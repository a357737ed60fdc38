#pragma once

#include "radiolink/network_address.h"
#include "radiolink/port_latency.h"
#include "radiolink/qt_serial_port.h"
#include "radiolink/serial_port.h"
#include "radiolink/telnet_codec.h"

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>

namespace ravtune::radiolink {

// A serial port on another machine, served by ser2net (or another RFC 2217 / raw TCP
// server), over a plain POSIX socket used synchronously: opened, used and closed on one
// thread, no event loop. RFC 2217 sets the far line to 4800 baud, 8 data bits, no
// parity, 2 stop bits; raw TCP leaves it to the server.
//
// Not built on gensio (the library ser2net itself uses): its OS layer wants a wake signal
// (SIGUSR1) and process-wide signal setup made before any thread starts, which a Qt program
// with a radio worker thread cannot give it cleanly, and the two protocols need only this
// socket and the small Telnet codec in telnet_codec.h.
//
// The connection going away in any way (the server stopped, a reset, the server
// kicking us for another user, a host that stops acknowledging) makes lost() true,
// as a USB adapter pulled out does.
class NetworkPort final : public SerialPort, public PortLatency {
public:
    static constexpr int kConnectTimeoutMs = 3000;

    ~NetworkPort() override;
    NetworkPort(const NetworkPort&) = delete;
    NetworkPort& operator=(const NetworkPort&) = delete;

    // Connects to "rfc2217://HOST:PORT" or "tcp://HOST:PORT", blocking up to timeoutMs for
    // the connection and, for RFC 2217, as long again for the server to confirm the line
    // settings. Null with the reason when the name is malformed or the server is not there.
    static std::unique_ptr<NetworkPort> open(const std::string& name, OpenError* error,
                                             int timeoutMs = kConnectTimeoutMs);

    bool write(std::string_view bytes) override;
    std::string readAvailable() override;
    void clearErrors() override;
    void close() override;
    bool isOpen() const override { return fd_ >= 0; }
    bool lost() const override { return lost_; }
    void waitForBytes(Clock& clock, int timeoutMs) override;

    // The longest of the last few times from a write to the first byte back (so the far
    // radio's own answer time is in it too), starting from the first round trip (RFC 2217:
    // the settings confirmed; raw TCP: an assumed 300 ms until a reply is timed). Generous
    // on purpose: a complete reply ends the wait anyway.
    int roundTripMs() const override;

    // The far port's settings as the RFC 2217 server confirmed them (empty for raw TCP).
    const telnet::PortSettings& farSettings() const { return session_.settings(); }

private:
    using TimePoint = std::chrono::steady_clock::time_point;

    NetworkPort(int fd, bool telnet);
    // Takes everything the socket has now into the inbox; answers negotiation.
    void pump();
    void take(std::string_view bytes);
    bool sendAll(std::string_view bytes);
    void addSample(int ms);
    // Until the RFC 2217 server has confirmed the line, or the time is up.
    bool negotiate(int timeoutMs, std::string* reason);

    int fd_ = -1;
    bool telnet_ = false;
    bool lost_ = false;
    telnet::ClientSession session_;
    std::string inbox_;
    std::optional<TimePoint> lastWrite_;
    std::deque<int> samples_;
};

}  // namespace ravtune::radiolink
