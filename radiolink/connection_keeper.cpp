/*
 * Recovers the link between three states: exchangeEnded counts unheard exchanges, portLost only
 * raises a flag, and tick, run when due says so, drops a lost port, reopens the device by name and
 * probes with "ID;". Retry times in nextTryMs_ are on the link's clock. Every change goes through
 * enter, which calls the state handler only when the state really changes.
 */
#include "radiolink/connection_keeper.h"

#include "radiolink/identify.h"

#include <algorithm>

namespace ravtune::radiolink {

ConnectionKeeper::ConnectionKeeper(RadioLink& link, std::string device, PortOpener opener)
    : link_(link), device_(std::move(device)), opener_(std::move(opener))
{
    link_.addObserver(this);
}

ConnectionKeeper::~ConnectionKeeper()
{
    link_.removeObserver(this);
}

void ConnectionKeeper::start(LinkState state)
{
    unanswered_ = 0;
    enter(state, link_.clock().nowMs() + kRetryMs);
}

void ConnectionKeeper::enter(LinkState state, std::int64_t nextTryMs)
{
    nextTryMs_ = nextTryMs;
    // The retry time is stored even when the state stays, so a repeated entry only reschedules.
    if (state == state_)
        return;
    state_ = state;
    if (stateHandler_)
        stateHandler_();
}

void ConnectionKeeper::portLost()
{
    lostPending_ = true;
}

std::optional<std::int64_t> ConnectionKeeper::due() const
{
    // Zero asks for an immediate tick, so the lost port is dropped outside the exchange that found
    // it gone.
    if (lostPending_)
        return 0;
    if (state_ == LinkState::Answering)
        return std::nullopt;
    if (state_ == LinkState::PortGone && (device_.empty() || !opener_))
        return std::nullopt;  // no device name to try again
    return std::max<std::int64_t>(0, nextTryMs_ - link_.clock().nowMs());
}

std::optional<int> ConnectionKeeper::tick()
{
    if (link_.inExchange())
        return std::nullopt;  // called from an event loop inside an exchange: later
    const std::int64_t now = link_.clock().nowMs();
    if (lostPending_) {
        lostPending_ = false;
        link_.dropPort();
        enter(LinkState::PortGone, now + kRetryMs);
        return std::nullopt;
    }
    if (state_ == LinkState::Answering || now < nextTryMs_)
        return std::nullopt;
    if (state_ == LinkState::PortGone) {
        if (device_.empty() || !opener_)
            return std::nullopt;
        std::string reason;
        auto port = opener_(device_, &reason);
        if (!port) {
            nextTryMs_ = now + kRetryMs;
            return std::nullopt;
        }
        link_.replacePort(std::move(port));
        // Scheduled at now so the probe below runs at once on the reopened port.
        enter(LinkState::NotAnswering, now);
    }
    // probing_ keeps exchangeEnded from counting the probe itself; only the model code decides the
    // state.
    probing_ = true;
    const int model = modelCodeFromReply(link_.ask("ID;", 3, 165, 0));
    probing_ = false;
    if (lostPending_)
        return std::nullopt;  // dropped at the next tick
    if (model <= 0) {
        nextTryMs_ = now + kRetryMs;
        return std::nullopt;
    }
    unanswered_ = 0;
    enter(LinkState::Answering, 0);
    return model;
}

void ConnectionKeeper::exchangeEnded(std::string_view /*command*/, bool heard)
{
    if (probing_)
        return;
    if (heard) {
        unanswered_ = 0;
        return;
    }
    // Example: three unheard exchanges in a row while Answering switch to NotAnswering, with the
    // first probe 2000 ms later; any heard exchange resets the count.
    if (++unanswered_ >= kUnansweredLimit && state_ == LinkState::Answering)
        enter(LinkState::NotAnswering, link_.clock().nowMs() + kRetryMs);
}

std::string ConnectionKeeper::describe() const
{
    const std::string where = device_.empty() ? std::string("the port") : device_;
    switch (state_) {
    case LinkState::Answering: return {};
    case LinkState::NotAnswering: return "no radio on " + where;
    case LinkState::PortGone: return where + " is gone";
    }
    return {};
}

}  // namespace ravtune::radiolink
