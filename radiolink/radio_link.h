#pragma once

#include "radiolink/clock.h"
#include "radiolink/radio_model.h"
#include "radiolink/serial_port.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace ravtune::radiolink {

// The one radio connection. Every exchange is a command write (nothing read) or a
// command transaction (write, fixed wait, clear errors, read at most 33 bytes).
// The fixed wait is what pairs a reply with its command; replies are never parsed here.
class RadioLink {
public:
    static constexpr std::size_t kReplyRoom = 33;

    // A link with no port: every write is dropped and every reply is empty, as after
    // a failed open.
    explicit RadioLink(Clock& clock);
    RadioLink(std::unique_ptr<SerialPort> port, Clock& clock);
    ~RadioLink();
    RadioLink(const RadioLink&) = delete;
    RadioLink& operator=(const RadioLink&) = delete;

    bool isOpen() const;
    Clock& clock() { return clock_; }
    SerialPort* port() { return port_.get(); }

    // Writes count bytes: the text, then NULs up to count ("IF;" with count 4 is
    // "IF;\0"); a count below the text's length writes only that many bytes.
    void write(std::string_view text, int count);
    // Waits ms milliseconds; nothing is dispatched meanwhile.
    void busyWait(int ms);
    void clearErrors();
    // Write, wait, clear errors, read: the reply text, 0..33 characters.
    std::string transaction(std::string_view text, int count, int waitMs);
    // Reads what has arrived at once and discards it.
    void drainRead();
    // Takes the reply text from what has arrived since the previous read: the first
    // 33 bytes are kept and the rest that has already arrived is dropped.
    std::string read();
    // "ai0;" (4) and a wait of 165 with errors cleared, "lo;" (3) for a model locked while
    // the program holds it (the TS-940S), then close.
    void close(const RadioModel& model);

    // Fast link: a transaction stops waiting once the reply's ";" is in and the line
    // has fallen quiet (or the wait runs out), then applies the same 33-byte rule.
    // Bytes that were already waiting before the write still count as part of the
    // reply, as with the fixed wait, but their ";" does not end it. Writes without a
    // reply keep their waits.
    void setFastLink(bool on) { fastLink_ = on; }
    bool fastLink() const { return fastLink_; }

    // Called once, the first time the port is found gone (device removed, pty closed).
    void setLostHandler(std::function<void()> handler) { lostHandler_ = std::move(handler); }

private:
    void checkLost();
    void waitForReply(int waitMs);
    // Moves what has arrived into early_; true when anything came.
    bool takeArrived(bool* semicolon);

    Clock& clock_;
    std::unique_ptr<SerialPort> port_;
    std::string early_;  // bytes taken from the port during a fast-link wait, not yet read
    bool fastLink_ = false;
    bool lostReported_ = false;
    std::function<void()> lostHandler_;
};

}  // namespace ravtune::radiolink
