#pragma once

#include "rigserver/reply.h"
#include "rigserver/request.h"
#include "rigserver/rig_facts.h"
#include "radiolink/typed_replies.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace ravtune::radiolink {
class RadioLink;
}

namespace ravtune::rigserver {

// Carries out checked requests as exchanges on the one radio link, each to its end
// before it returns, so they never interleave with the program's own exchanges.
// Reads come from the last status reply ("IF;") while it is younger than 250 ms (one the
// program read, with a status share); what a read from the radio saw is handed on like
// a change. A set is written, then proved by the status read that follows it (the radio
// answers in order): that read is taken when it shows what was set, else the status is
// read once more and that is taken, so a reply that came late to an earlier read never
// stands for the radio. What was taken is handed on (the tuning window shows it).
class Dispatcher {
public:
    static constexpr int kFreshMs = 250;
    // How long a kept status still tells which VFO the radio is on: a set goes out without
    // a status read first, and "f" reads the VFO's own frequency ("FA;", 14 bytes). The
    // set's read-back shows where the radio really is; a set that went to the wrong VFO is
    // made again.
    static constexpr int kKnownMs = 2200;
    // "f" reads the whole status again once the kept one is this old, so a client polling
    // "f" up to every 0.8 s (fldigi: 0.6 s) always has one kept for its next set, and two
    // of three such reads still ask the VFO alone.
    static constexpr int kRefreshMs = 1400;
    // The tuning window's waits: after a switch or a mode, and after an offset step.
    static constexpr int kSettleMs = 165;
    static constexpr int kStepMs = 65;

    Dispatcher(radiolink::RadioLink& link, const radiolink::RadioModel& model);

    Answer execute(const Request& request);
    // Inside the operation that carries a request out: the link it was handed. A link that
    // took another's place (a port chosen again) brings nothing of the old one's status.
    void useLink(radiolink::RadioLink& link)
    {
        if (&link != link_)
            forgetStatus();
        link_ = &link;
    }
    // False for a request answered without the radio (\dump_state, \chk_vfo, a refusal).
    bool needsRadio(const Request& request) const;

    // True while the radio is busy with a pass of its own (a scan): sets are refused
    // with the busy code, reads go on.
    void setBusyCheck(std::function<bool()> busy) { busy_ = std::move(busy); }
    // Called with the status reply read back after a client's change, and after a change
    // of split or of its transmit frequency the transmit VFO's frequency reply ("FB...;"),
    // after a change of its mode the status read while on it ("IF...").
    using ChangeHandler = std::function<void(const std::string& status, const std::string& transmit)>;
    void setChangeHandler(ChangeHandler changed) { changed_ = std::move(changed); }

    // The status reads the rest of the program shares: recent gives the last status reply
    // read by anyone while younger than the age given; note is told of each one read here.
    using RecentStatus = std::function<std::optional<std::string>(int maxAgeMs)>;
    void setStatusShare(RecentStatus recent, std::function<void(const std::string&)> note)
    {
        recent_ = std::move(recent);
        note_ = std::move(note);
    }

    // The signal meter's readings the rest of the program shares: recent gives the last
    // reading while younger than the age given; note is told of each one read here.
    using RecentSignal = std::function<std::optional<int>(std::int64_t nowMs, int maxAgeMs)>;
    using NoteSignal = std::function<void(int reading, std::int64_t nowMs)>;
    void setSignalShare(RecentSignal recent, NoteSignal note)
    {
        recentSignal_ = std::move(recent);
        noteSignal_ = std::move(note);
    }

    const RigFacts& facts() const { return facts_; }
    void forgetStatus() { statusAtMs_.reset(); }

private:
    // What a set's read-back is checked against.
    using Agrees = std::function<bool(const radiolink::StatusReply&)>;

    // The status reply, from the cache or one "IF;" exchange (tried once more when no
    // usable reply came); nothing when the radio gave none.
    std::optional<radiolink::StatusReply> status();
    // A status no older than kKnownMs, kept here or shared; nothing when there is none.
    std::optional<radiolink::StatusReply> keptStatus(int maxAgeMs);
    // Before a set: a kept status, else one read; usedKept tells which.
    std::optional<radiolink::StatusReply> statusForSet(bool& usedKept);
    std::optional<radiolink::StatusReply> readStatus();
    // One "IF;" exchange, ended once the reply is whole; empty when none usable came.
    std::string askStatusReply();
    // A client waits for these reads, as for rigctld's: they end once the reply is whole.
    std::string askFast(std::string_view command, int count);
    // Takes a status reply read here or elsewhere; false when it is not one.
    bool takeStatus(const std::string& reply);
    // Keeps a status read here, tells the share and hands it on with the transmit side.
    void keep(const std::string& reply, const std::string& transmit, bool handOn);
    // Reads the status back after a set and hands it on; readTransmit: the transmit VFO's
    // frequency too, when the radio is split; transmitStatus: a status read on the
    // transmit VFO, handed on in its place.
    void finishSet(const Agrees& agrees, bool readTransmit = false, const std::string& transmitStatus = {});
    // "FA;" / "FB;": the VFO's frequency reply, checked; empty when none came.
    std::string readVfoFrequency(bool onB);
    // "f" from the selected VFO's own frequency reply, when the VFO is known and no fresh
    // status is kept; nothing otherwise.
    std::optional<long long> quickFrequency();
    // Writes a command, first waiting until the radio has taken the one before it;
    // settleMs is the wait this one needs before anything follows it.
    void send(std::string_view command, int count, int settleMs = kSettleMs);
    void settle();
    // Before a status is asked again after no usable reply came.
    void awaitLateReply();
    // The part of a request that works on the status just read or kept (status_).
    Answer carryOut(const Request& r);
    Answer setFrequency(const Request& r, bool transmitSide);
    Answer setMode(const std::string& name, bool transmitSide);
    // Whether the radio has data on for this digit ("DA;"), on a radio with a data mode.
    bool dataModeOn(char digit);
    Answer setOffset(long long hz, bool xit);
    Answer getSplitFrequency();
    Answer getSplitMode();
    Answer getVfoInfo(Vfo vfo);
    Answer getRigInfo();
    // "l STRENGTH": dB relative to S9, from a reading younger than kFreshMs or one "SM".
    Answer getStrength();
    // Back to the VFO the radio was on after working on the other one.
    void selectBack(char function, char other);
    // The function digit ('0' VFO A, '1' VFO B) of the transmit VFO: the one the client
    // named when it turned split on, else the VFO not selected.
    char transmitFunction() const;

    radiolink::RadioLink* link_;  // the operation's link (useLink), never kept past it
    const radiolink::RadioModel& model_;
    const RigFacts& facts_;
    radiolink::StatusReply status_;
    std::string statusText_;  // the reply status_ was read from, for the change handler
    std::optional<std::int64_t> statusAtMs_;
    std::optional<char> namedTransmit_;
    std::optional<char> namedWhenOff_;  // the VFO a client named turning split off
    int settleMs_ = 0;                   // owed before the next command of a request
    std::function<bool()> busy_;
    ChangeHandler changed_;
    RecentStatus recent_;
    std::function<void(const std::string&)> note_;
    RecentSignal recentSignal_;
    NoteSignal noteSignal_;
};

}  // namespace ravtune::rigserver
