#pragma once

#include "radiolink/clock.h"
#include "radiolink/line_speed.h"
#include "radiolink/radio_model.h"
#include "radiolink/reply_length.h"
#include "radiolink/serial_port.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ravtune::radiolink {

class PortLatency;

// Sees the link's traffic: the trace, the traffic window, the connection state.
class LinkObserver {
public:
    virtual ~LinkObserver() = default;
    // Exactly the bytes handed to the port, and each batch taken from it.
    virtual void bytesWritten(std::string_view /*bytes*/) {}
    virtual void bytesRead(std::string_view /*bytes*/) {}
    // An exchange whose command has a reply ended; heard: the radio sent something back,
    // well-formed or not (a noisy line is no silent radio).
    virtual void exchangeEnded(std::string_view /*command*/, bool /*heard*/) {}
    // Bytes a checked query took from the line that were not its answer (noise, a reply to
    // something else, a further copy of the answer): dropped.
    virtual void bytesDropped(std::string_view /*command*/, std::string_view /*bytes*/) {}
};

// The one radio connection. Every exchange is a command write (nothing read), a
// command transaction (write, fixed wait, clear errors, read at most 33 bytes), or a
// checked query (ask): the line drained before it, and only a complete, well-formed
// answer to it counted (reply_check.h), anything else discarded and the query sent again.
class RadioLink {
public:
    static constexpr std::size_t kReplyRoom = 33;
    static constexpr int kRetries = 2;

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
    // "IF;\0"); a count below the text's length writes only that many bytes. A later
    // radio's row (LineManners) gets the command as its reference spells it, and not
    // before the row's pause after the previous write has passed.
    void write(std::string_view text, int count);
    // Waits ms milliseconds; nothing is dispatched meanwhile.
    void busyWait(int ms);
    void clearErrors();
    // Write, wait, clear errors, read: the reply text, 0..33 characters, whatever it is.
    std::string transaction(std::string_view text, int count, int waitMs);
    // A query whose answer is checked: drain what is pending, then as transaction(), and
    // the reply counts only when a well-formed answer to this command came (late_reply.h);
    // otherwise it is discarded and the query sent again, up to `retries` times. A query
    // that got no whole answer in its wait listens on, sending nothing, for as long as a
    // late reply can take, and takes the answer if it comes then; so a late reply is
    // taken by the query it answers and never by a later command. Empty when none came:
    // after the retries, or at once when the radio sent nothing at all to the first try
    // (once it has sent something, a try without a reply is tried again). A radio that sent
    // nothing even then is taken for one that has stopped answering: until it is heard
    // again, its queries cost one wait, as with transaction(). On a clean line the bytes
    // and waits are transaction()'s. A command the link cannot judge (set commands, what
    // the model does not answer) goes through transaction() unchanged.
    std::string ask(std::string_view text, int count, int waitMs, int retries = kRetries);
    // Whether the radio sent anything back, well-formed or not, in the last ask(): a
    // garbled or late reply is no silent radio.
    bool lastAskHeard() const { return lastAskHeard_; }
    // Reads what has arrived at once and discards it.
    void drainRead();
    // Takes the reply text from what has arrived since the previous read: the first
    // 33 bytes are kept and the rest that has already arrived is dropped.
    std::string read();
    // "ai0;" (4) and a wait of 165 with errors cleared, "lo;" (3) for a model locked while
    // the program holds it (the TS-940S), then close.
    void close(const RadioModel& model);

    // Fast link: a transaction stops waiting as soon as its reply is complete, then
    // applies the same 33-byte rule. A reply of known length is complete when that
    // many bytes have come, the last is ";" (or the radio refused with "?;") and no
    // byte follows within a byte time; a reply of unknown length once its ";" is in
    // and the line has been quiet for three byte times. The
    // wait sleeps on the port until bytes arrive; it never polls. Once a reply of known
    // length has begun, it sleeps until the rest is due at the line's speed. Bytes that were
    // already waiting before the write still count as part of the reply, as with the
    // fixed wait, but do not complete it. Writes without a reply keep their waits.
    // A network port (a PortLatency) always ends replies this way, and its waits for a
    // reply are longer by the port's round trip.
    void setFastLink(bool on) { fastLink_ = on; }
    bool fastLink() const { return fastLink_; }

    // The line's speed: the fast link's byte time follows it (4800 baud, 8N2 until told).
    void setLineSpeed(const LineSpeed& speed) { byteMs_ = speed.byteMs(); }
    double byteMs() const { return byteMs_; }

    // The model whose reply lengths the fast link ends replies by, and whose line
    // manners the link keeps (until the radio is identified, the common row's). A row
    // with a reply timeout waits up to that long for a reply the program would wait
    // less for, and ends the wait once the reply is complete, as the fast link does.
    void setModel(const RadioModel& model) { model_ = &model; }

    // Called once, the first time the port is found gone (device removed, pty closed).
    void setLostHandler(std::function<void()> handler) { lostHandler_ = std::move(handler); }
    // Closes and forgets the port; the link then behaves as one whose open failed.
    void dropPort();
    // Takes a newly opened port in place of the old one (after a reconnect).
    void replacePort(std::unique_ptr<SerialPort> port);

    // True while a transaction is under way (a message box shown from the lost
    // handler runs events inside it): timers must not start another exchange then.
    bool inExchange() const { return exchangeDepth_ > 0; }

    // Observers are not owned and must be removed before they go.
    void addObserver(LinkObserver* observer);
    void removeObserver(LinkObserver* observer);

private:
    void checkLost();
    struct Depth {
        int& d;
        explicit Depth(int& depth) : d(depth) { ++d; }
        ~Depth() { --d; }
    };
    // Drains what is pending and, when anything was, what follows until the line is quiet.
    void settle();
    // Everything that has arrived since the previous read, uncut.
    std::string takeWhole();
    // The receive queue's view of it: the first 33 bytes, up to a NUL.
    static std::string kept(std::string arrived);
    // The port's round trip when it is a network port; null for a local one.
    const PortLatency* networkLatency() const;
    void waitForReply(std::string_view command, int waitMs);
    // Moves what has arrived into early_ (and fresh, when given); true when anything came.
    bool takeArrived(std::string* fresh);
    // What the port has, shown to the observers.
    std::string pull();
    // What arrives after a query's wait, listened for as long as a late reply can take.
    std::string listenLate(std::string_view command, const std::string& before, std::int64_t writtenAtMs);

    Clock& clock_;
    std::unique_ptr<SerialPort> port_;
    std::string early_;  // bytes taken from the port during a fast-link wait, not yet read
    bool fastLink_ = false;
    double byteMs_ = LineSpeed{}.byteMs();
    bool lostReported_ = false;
    std::function<void()> lostHandler_;
    const RadioModel* model_;
    std::vector<LinkObserver*> observers_;
    int exchangeDepth_ = 0;
    std::optional<std::int64_t> lastWriteAtMs_;  // for the row's pause after a write
    bool radioHeard_ = false;  // bytes came since the last exchange that got nothing at all
    bool lastAskHeard_ = false;
};

}  // namespace ravtune::radiolink
