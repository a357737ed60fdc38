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
    write(text, count);
    waitForReply(waitMs);
    clearErrors();
    return read();
}

void RadioLink::waitForReply(int waitMs)
{
    if (!fastLink_ || !isOpen()) {
        busyWait(waitMs);
        return;
    }
    const std::int64_t deadline = clock_.nowMs() + waitMs;
    while (true) {
        if (early_.size() < 64)
            early_ += port_->readAvailable();
        else
            port_->readAvailable();  // beyond the queue's room: dropped, as a full queue would
        if (early_.find(';') != std::string::npos)
            return;
        const std::int64_t left = deadline - clock_.nowMs();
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

void RadioLink::close(int modelCode)
{
    write("ai0;", 4);
    busyWait(165);
    clearErrors();
    if (modelCode == 3)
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
