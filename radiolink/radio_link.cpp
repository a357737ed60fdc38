#include "radiolink/radio_link.h"

#include "radiolink/late_reply.h"
#include "radiolink/port_latency.h"
#include "radiolink/reply_check.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ravtune::radiolink {

RadioLink::RadioLink(Clock& clock) : clock_(clock), model_(&radioModelFor(0)) {}

RadioLink::RadioLink(std::unique_ptr<SerialPort> port, Clock& clock)
    : clock_(clock), port_(std::move(port)), model_(&radioModelFor(0))
{
}

RadioLink::~RadioLink() = default;

bool RadioLink::isOpen() const
{
    return port_ && port_->isOpen();
}

void RadioLink::write(std::string_view text, int count)
{
    if (count <= 0 || !isOpen())
        return;
    // The row's pause after a write (the later radios' post-write delay): the next
    // command waits until it has passed. The first radios have none.
    if (const int pause = model_->manners.postWriteMs; pause > 0 && lastWriteAtMs_) {
        const std::int64_t due = *lastWriteAtMs_ + pause;
        if (const std::int64_t now = clock_.nowMs(); now < due)
            clock_.sleepMs(static_cast<int>(due - now));
    }
    std::string bytes = model_->manners.exactCommands ? spelledForRadio(text)
                                                      : std::string(text.substr(0, static_cast<std::size_t>(count)));
    if (!model_->manners.exactCommands)
        bytes.resize(static_cast<std::size_t>(count), '\0');
    port_->write(bytes);
    lastWriteAtMs_ = clock_.nowMs();
    for (LinkObserver* o : observers_)
        o->bytesWritten(bytes);
    checkLost();
}

void RadioLink::busyWait(int ms)
{
    clock_.sleepMs(ms);
}

void RadioLink::clearErrors()
{
    if (isOpen()) {
        port_->clearErrors();
        checkLost();
    }
}

std::string RadioLink::transaction(std::string_view text, int count, int waitMs)
{
    // A late reply to an earlier command is part of this reply, as it would be after
    // the fixed wait, but it must not end the wait: this command's reply is still to come.
    Depth depth(exchangeDepth_);
    if ((fastLink_ || networkLatency() || model_->manners.replyTimeoutMs > 0) && isOpen())
        takeArrived(nullptr);
    write(text, count);
    waitForReply(text.substr(0, static_cast<std::size_t>(std::max(count, 0))), waitMs);
    clearErrors();
    std::string reply = read();
    if (count > 0 && replyLength(*model_, text.substr(0, static_cast<std::size_t>(count)))) {
        if (reply.empty())
            radioHeard_ = false;
        for (LinkObserver* o : observers_)
            o->exchangeEnded(text, !reply.empty());
    }
    return reply;
}

std::string RadioLink::ask(std::string_view text, int count, int waitMs, int retries)
{
    const std::string_view command = text.substr(0, static_cast<std::size_t>(std::max(count, 0)));
    if (!isOpen() || !checksReply(*model_, command))
        return transaction(text, count, waitMs);
    Depth depth(exchangeDepth_);
    // Whatever is on the line before the query (a report the radio sent by itself, noise)
    // is no answer to it: drained. Only a whole reply, well-formed for this command,
    // counts (sortReply); anything else is discarded and the query sent again. A radio
    // that sends nothing to the first query is not asked again here: a silent radio's waits
    // stay what they were. One heard a moment ago is: its reply may be held up on the line.
    std::string reply;
    bool answered = false;
    bool heard = false;  // bytes came back, spoilt or not: the radio is there
    for (int attempt = 0; attempt <= retries && !answered; ++attempt) {
        settle();
        const std::int64_t writtenAtMs = clock_.nowMs();
        write(text, count);
        waitForReply(command, waitMs);
        clearErrors();
        std::string whole = takeWhole();
        SortedReply sorted = sortReply(*model_, command, whole);
        // No answer in its time: late, or missing. Nothing goes out until a late reply
        // would be in, so it answers this query and no later command.
        if (!sorted.answer && (radioHeard_ || !whole.empty()) && isOpen()) {
            whole += listenLate(command, whole, writtenAtMs);
            sorted = sortReply(*model_, command, whole);
        }
        if (whole.empty()) {
            radioHeard_ = false;
            if (!heard)
                break;
            continue;
        }
        heard = true;
        if (!sorted.dropped.empty()) {
            for (LinkObserver* o : observers_)
                o->bytesDropped(command, sorted.dropped);
        }
        if (sorted.answer) {
            answered = true;
            reply = kept(std::move(*sorted.answer));
        }
    }
    lastAskHeard_ = heard;
    for (LinkObserver* o : observers_)
        o->exchangeEnded(text, heard);
    return reply;
}

std::string RadioLink::pull()
{
    std::string got = port_->readAvailable();
    if (!got.empty()) {
        radioHeard_ = true;
        for (LinkObserver* o : observers_)
            o->bytesRead(got);
    }
    return got;
}

std::string RadioLink::listenLate(std::string_view command, const std::string& before, std::int64_t writtenAtMs)
{
    const PortLatency* latency = networkLatency();
    const LateLine line{
        .take = [this] { return isOpen() ? pull() : std::string(); },
        .waitForBytes = [this](int ms) { port_->waitForBytes(clock_, ms); },
        .gone = [this] { return !isOpen() || port_->lost(); },
    };
    const auto answered = [&](std::string_view more) {
        return sortReply(*model_, command, before + std::string(more)).answer.has_value();
    };
    std::string got = listenForLateReply(clock_, line, writtenAtMs, latency ? latency->roundTripMs() : 0, byteMs_,
                                         answered);
    checkLost();
    return got;
}

bool RadioLink::takeArrived(std::string* fresh)
{
    const std::string got = pull();
    if (fresh)
        *fresh += got;
    // Beyond the queue's room bytes are dropped, as a full queue would; only the first
    // 33 ever reach a reply.
    if (early_.size() < 64)
        early_ += got;
    return !got.empty();
}

const PortLatency* RadioLink::networkLatency() const
{
    return dynamic_cast<const PortLatency*>(port_.get());
}

void RadioLink::waitForReply(std::string_view command, int waitMs)
{
    // Over a network the reply comes a round trip later than on a local line: an exchange
    // that expects one waits until it is complete, or for the fixed wait plus the round
    // trip. Writes without a reply keep their waits: the connection keeps the order.
    const std::size_t length = command.empty() ? 0 : replyLength(*model_, command).value_or(0);
    const PortLatency* latency = length > 0 ? networkLatency() : nullptr;
    // A later radio's row gives the longest its replies take (Hamlib's timeout): a reply
    // is waited for that long when the program's own wait is shorter, and the wait ends
    // as soon as it is complete, as on the fast link. The first radios keep their waits.
    const int patientMs = length > 0 ? model_->manners.replyTimeoutMs : 0;
    if ((!fastLink_ && !latency && patientMs <= 0) || !isOpen() || waitMs <= 0) {
        busyWait(waitMs);
        return;
    }
    waitMs = std::max(waitMs, patientMs);
    // A radio sends a reply's bytes back to back, one every 2.3 ms at 4800 baud (8N2). A
    // reply of known length is over when that many bytes are in and no further byte follows
    // within about one byte time (an over-long reply's tail must go with it, or it would
    // start the next reply where the fixed wait drops it). For a reply of unknown length,
    // three byte times without a byte after the ";". At 4800 baud: 3 ms and 7 ms.
    const double byteMs = byteMs_;
    const auto tailMs = static_cast<std::int64_t>(std::ceil(byteMs));
    const auto quietMs = static_cast<std::int64_t>(std::ceil(3.0 * byteMs));
    const std::int64_t deadline = clock_.nowMs() + waitMs + (latency ? latency->roundTripMs() : 0);
    std::string fresh;  // bytes that came after the write
    std::int64_t lastByteMs = clock_.nowMs();
    bool sleptThroughRest = false;  // the last wake ended a sleep through the rest and a tail
    bool linePace = true;           // the radio kept the line's pace so far
    while (true) {
        if (takeArrived(&fresh))
            lastByteMs = clock_.nowMs();
        const bool complete =
            length > 0 && ((fresh.size() >= length && fresh[length - 1] == ';') || fresh.starts_with("?;"));
        if (std::exchange(sleptThroughRest, false)) {
            // At the line's pace the reply's last byte came a tail's time before this wake,
            // and a byte after it would be in by now: a reply exactly complete is over.
            if (complete && fresh.size() == length)
                return;
            if (fresh.size() < length)
                linePace = false;
        }
        const std::int64_t now = clock_.nowMs();
        std::int64_t until = deadline;
        if (complete || fresh.find(';') != std::string::npos) {
            const std::int64_t quiet = complete ? tailMs : quietMs;
            if (now - lastByteMs >= quiet)
                return;
            until = std::min(deadline, lastByteMs + quiet);
        }
        if (now >= deadline || port_->lost())
            break;
        // Once a reply of known length has begun, the rest comes at the line's pace: sleep
        // until its last byte is due, and a tail's time beyond, rather than wake for every
        // byte. A refusal ("?;"), a reply cut short (a ";" too early) and a radio slower
        // than the line wait on the port.
        if (linePace && length > 0 && !complete && !fresh.empty() && fresh.size() < length && fresh[0] != '?' &&
            fresh.find(';') == std::string::npos) {
            const auto restMs =
                static_cast<std::int64_t>(std::ceil(static_cast<double>(length - fresh.size()) * byteMs)) + tailMs;
            sleptThroughRest = true;
            clock_.sleepMs(static_cast<int>(std::min(restMs, deadline - now)));
            continue;
        }
        port_->waitForBytes(clock_, static_cast<int>(until - now));
    }
    // A port gone mid-wait still takes the whole wait, as without the fast link.
    if (const std::int64_t left = deadline - clock_.nowMs(); left > 0)
        busyWait(static_cast<int>(left));
}

std::string RadioLink::takeWhole()
{
    std::string arrived = std::move(early_);
    early_.clear();
    if (isOpen())
        arrived += pull();
    checkLost();
    return arrived;
}

std::string RadioLink::kept(std::string arrived)
{
    if (arrived.size() > kReplyRoom)
        arrived.resize(kReplyRoom);
    // The reply is a C string: it ends at the first NUL.
    if (const std::size_t nul = arrived.find('\0'); nul != std::string::npos)
        arrived.resize(nul);
    return arrived;
}

std::string RadioLink::read()
{
    return kept(takeWhole());
}

void RadioLink::settle()
{
    early_.clear();
    if (!isOpen())
        return;
    // Bytes pending mean the line is behind: a late reply still coming, or replies queued
    // behind it in the radio. Sent now, this command's reply would come after them and its
    // wait run out first; so drop bytes until the line has been quiet for a while. A clean
    // line has nothing pending and costs no wait.
    constexpr int kQuietMs = 30;      // some 13 byte times at 4800 baud
    constexpr int kLongestMs = 1000;  // a radio that never falls quiet is asked anyway
    const std::int64_t giveUp = clock_.nowMs() + kLongestMs;
    while (isOpen() && !pull().empty() && clock_.nowMs() < giveUp) {
        checkLost();  // its handler may drop the port
        if (!isOpen() || port_->lost())
            return;
        port_->waitForBytes(clock_, kQuietMs);
    }
    checkLost();
}

void RadioLink::drainRead()
{
    early_.clear();
    if (isOpen())
        pull();
    checkLost();
}

void RadioLink::close(const RadioModel& model)
{
    write("ai0;", 4);
    busyWait(165);
    clearErrors();
    if (model.lockWhenReleased)
        write("lo;", 3);
    if (port_)
        port_->close();
}

void RadioLink::dropPort()
{
    if (port_)
        port_->close();
    port_.reset();
    early_.clear();
    radioHeard_ = false;
}

void RadioLink::replacePort(std::unique_ptr<SerialPort> port)
{
    dropPort();
    port_ = std::move(port);
    lostReported_ = false;
}

void RadioLink::addObserver(LinkObserver* observer)
{
    if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void RadioLink::removeObserver(LinkObserver* observer)
{
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

void RadioLink::checkLost()
{
    if (lostReported_ || !port_ || !port_->lost())
        return;
    lostReported_ = true;
    if (lostHandler_)
        lostHandler_();
}

}  // namespace ravtune::radiolink
