#include "session/link_keeping.h"

#include "session/gui_relay.h"

#include <algorithm>
#include <utility>

namespace ravtune::session {

namespace {

// What the GUI side shows of a keeper: posted from the radio's thread.
void publishTo(const std::shared_ptr<GuiRelay>& relay, LinkKeeping* target, const radiolink::ConnectionKeeper& keeper)
{
    // The relay runs it on the GUI thread, and only while the target is there.
    relay->post([target, state = keeper.state(), text = keeper.describe(), due = keeper.due()]() mutable {
        target->stateReceived(state, std::move(text), due);
    });
}

}  // namespace

LinkKeeping::LinkKeeping(RadioSession& session, QObject* parent)
    : QObject(parent), session_(session), relay_(GuiRelay::to(this))
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &LinkKeeping::tick);
}

LinkKeeping::~LinkKeeping()
{
    // What an operation still posts here is dropped; the keeper stays the session's.
    relay_->detach();
}

std::shared_ptr<radiolink::ConnectionKeeper> LinkKeeping::keeperFor(radiolink::RadioLink& link, std::string device,
                                                                    radiolink::ConnectionKeeper::PortOpener opener)
{
    auto keeper = std::make_shared<radiolink::ConnectionKeeper>(link, std::move(device), std::move(opener));
    std::weak_ptr<radiolink::ConnectionKeeper> watched = keeper;
    // State changes come from inside exchanges; the GUI side follows afterwards. The
    // handlers hold the relay, never this object, which may go before the link does.
    keeper->setStateHandler([relay = relay_, target = this, watched] {
        if (auto k = watched.lock())
            publishTo(relay, target, *k);
    });
    link.setLostHandler([relay = relay_, target = this, watched] {
        auto k = watched.lock();
        if (!k)
            return;
        k->portLost();
        publishTo(relay, target, *k);
        // Said after the exchange that found it (and after a whole memory pass, whose
        // progress box lets no timer fire).
        relay->post([target] { QTimer::singleShot(1, target, [target] { Q_EMIT target->portLost(); }); });
    });
    return keeper;
}

void LinkKeeping::start(radiolink::LinkState state)
{
    if (radiolink::ConnectionKeeper* keeper = session_.keeper()) {
        keeper->start(state);
        publishTo(relay_, this, *keeper);
    }
}

void LinkKeeping::publish()
{
    if (radiolink::ConnectionKeeper* keeper = session_.keeper())
        publishTo(relay_, this, *keeper);
}

void LinkKeeping::stateReceived(radiolink::LinkState state, std::string description, std::optional<std::int64_t> due)
{
    watching_ = true;
    show(state, std::move(description), due);
}

void LinkKeeping::show(radiolink::LinkState state, std::string description, std::optional<std::int64_t> due)
{
    const bool changed = state != state_ || description != description_;
    state_ = state;
    description_ = std::move(description);
    due_ = due;
    schedule();
    if (changed)
        Q_EMIT stateChanged();
}

void LinkKeeping::schedule()
{
    if (!due_)
        timer_.stop();
    else if (!tickQueued_)
        timer_.start(static_cast<int>(std::clamp<std::int64_t>(*due_, 0, radiolink::ConnectionKeeper::kRetryMs)));
}

void LinkKeeping::tick()
{
    if (!watching_ || tickQueued_)
        return;
    tickQueued_ = true;
    session_.ask<std::optional<int>>(
        [session = &session_, relay = relay_, target = this](radiolink::RadioLink&) -> std::optional<int> {
            radiolink::ConnectionKeeper* keeper = session->keeper();
            if (!keeper)
                return std::nullopt;
            std::optional<int> back = keeper->tick();
            publishTo(relay, target, *keeper);
            return back;
        },
        [this](std::optional<int> back) {
            tickQueued_ = false;
            schedule();
            if (back)
                Q_EMIT radioBack(*back);
        },
        this);
}

}  // namespace ravtune::session
