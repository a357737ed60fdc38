#include "radiolink/radio_link.h"

#include <algorithm>

namespace ravtune::radiolink {

RadioLink::RadioLink(Clock& clock) : clock_(clock) {}

RadioLink::RadioLink(std::unique_ptr<SerialPort> port, Clock& clock) : clock_(clock), port_(std::move(port)) {}

RadioLink::~RadioLink() = default;

bool RadioLink::isOpen() const
{
    return port_ && port_->isOpen();
}

void RadioLink::write(std::string_view text, int count)
{
    if (count <= 0 || !isOpen())
        return;
    std::string bytes(text.substr(0, static_cast<std::size_t>(count)));
    bytes.resize(static_cast<std::size_t>(count), '\0');
    port_->write(bytes);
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
    if (fastLink_ && isOpen())
        takeArrived(nullptr);
    write(text, count);
    waitForReply(waitMs);
    clearErrors();
    return read();
}

bool RadioLink::takeArrived(bool* semicolon)
{
    const std::string got = port_->readAvailable();
    if (semicolon && got.find(';') != std::string::npos)
        *semicolon = true;
    // Beyond the queue's room bytes are dropped, as a full queue would; only the first
    // 33 ever reach a reply.
    if (early_.size() < 64)
        early_ += got;
    return !got.empty();
}

void RadioLink::waitForReply(int waitMs)
{
    if (!fastLink_ || !isOpen()) {
        busyWait(waitMs);
        return;
    }
    // A radio sends a reply's bytes back to back: three byte times (about 7 ms at
    // 4800 baud) without a byte after the ";" means the reply is over. An over-long
    // reply's tail is taken with it and dropped by the 33-byte rule, as the fixed wait does.
    constexpr std::int64_t kQuietMs = 7;
    const std::int64_t deadline = clock_.nowMs() + waitMs;
    bool complete = false;
    std::int64_t lastByteMs = clock_.nowMs();
    while (true) {
        if (takeArrived(&complete))
            lastByteMs = clock_.nowMs();
        const std::int64_t now = clock_.nowMs();
        if (complete && now - lastByteMs >= kQuietMs)
            return;
        const std::int64_t left = deadline - now;
        if (left <= 0)
            return;
        // One byte takes about 2.3 ms at 4800 baud; looking every 2 ms costs little.
        clock_.sleepMs(static_cast<int>(std::min<std::int64_t>(left, 2)));
    }
}

std::string RadioLink::read()
{
    std::string arrived = std::move(early_);
    early_.clear();
    if (isOpen())
        arrived += port_->readAvailable();
    checkLost();
    if (arrived.size() > kReplyRoom)
        arrived.resize(kReplyRoom);
    // The reply is a C string: it ends at the first NUL.
    if (const std::size_t nul = arrived.find('\0'); nul != std::string::npos)
        arrived.resize(nul);
    return arrived;
}

void RadioLink::drainRead()
{
    early_.clear();
    if (isOpen())
        port_->readAvailable();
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

void RadioLink::checkLost()
{
    if (lostReported_ || !port_ || !port_->lost())
        return;
    lostReported_ = true;
    if (lostHandler_)
        lostHandler_();
}

}  // namespace ravtune::radiolink
