#pragma once

// The stand-in radio with wire timing, driven by explicit times so that the same
// code serves the in-process port (virtual or real clock) and the pty server.

#include "radiosim/models.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ravtune::radiosim {

class Radio;

enum class Fault {
    None,
    Silent,       // never answers
    Slow,         // answers, but only after the program's wait has run out (400 ms late)
    Garbage,      // answers with random bytes of plausible length
    OverLong,     // every reply is padded beyond 33 bytes
    Unsolicited,  // sends status reports by itself every so often
    JunkBefore,   // a few random bytes go out before every reply
    CutShort,     // every reply stops half way, without its ";"
    StatusFirst,  // an unasked status report goes out before every reply
    Late,         // every reply 300 ms late: after a 165 ms wait, before the next one ends
    LateTwice,    // every reply held back until the radio's next reply and sent just before
                  // it: later than any wait, so the command was sent again and the late
                  // reply and the reply to the repeat arrive together
    Noisy,        // a share of the replies (spoilPercent) each gets one of the six line
                  // faults above (junk before, cut short, over-long, status first, late,
                  // late twice)
};
std::optional<Fault> faultFromName(std::string_view name);  // "none", "silent", "slow", ...

struct Options {
    int modelCode = 9;
    double latencyMs = 20.0;   // processing delay before a reply starts
    Fault fault = Fault::None;
    bool wireTiming = true;    // 11 bit times at 4800 baud per byte each way
    unsigned seed = 1;         // for the garbage, junk and noisy faults
    int spoilPercent = 3;      // the noisy fault's share of spoilt replies
};

class TimedRadio {
public:
    explicit TimedRadio(Options options);
    ~TimedRadio();
    TimedRadio(const TimedRadio&) = delete;
    TimedRadio& operator=(const TimedRadio&) = delete;

    // Bytes the computer wrote at nowMs; they reach the radio one byte time apart.
    void receive(std::string_view bytes, double nowMs);
    // Bytes that have reached the computer by nowMs, in order; each is returned once.
    std::string deliver(double nowMs);
    // When the next byte will reach the computer, if any is on its way.
    std::optional<double> nextDeliveryMs() const;

    // A change on the front panel at nowMs (a set command without ";", e.g. "FA00007050000"):
    // its auto-information report, when one is due, goes out as the radio's own. False,
    // changing nothing, when the radio refuses the command.
    bool frontPanel(std::string_view command, double nowMs);
    // The power switch. Switched off, the radio takes nothing in and sends nothing, and
    // what was on its way is lost; it keeps its frequencies and channels but comes back
    // with auto-information off, as after a power cycle.
    void setPowered(bool on);
    bool powered() const { return powered_; }

    Radio& radio();
    const Radio& radio() const;
    const Options& options() const { return options_; }
    // The line's fault from now on; a reply held back by the old one is lost with it.
    void setFault(Fault f);
    void setSpoilPercent(int percent) { options_.spoilPercent = percent; }
    // The next `replies` replies (the radio's own reports included) get this fault
    // whatever the line's fault is; then the line's own fault applies again.
    void spoilNext(Fault f, int replies = 1);
    // The processing delay before the replies to commands received from now on.
    void setLatencyMs(double ms) { options_.latencyMs = ms; }

private:
    struct Impl;
    Options options_;
    bool powered_ = true;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ravtune::radiosim
