#include "session/link_keeping.h"

#include "session/gui_relay.h"

#include <algorithm>
#include <utility>

namespace ravtune::session {

LinkKeeping::LinkKeeping(RadioSession& session, QObject* parent)
    : QObject(parent), session_(session), relay_(GuiRelay::to(this))
{
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &LinkKeeping::tick);
}

LinkKeeping::~LinkKeeping()
{
    relay_->detach();
    // The keeper watches the link: it stops on the radio's thread, after what is queued.
    if (keeper_)
        session_.run([keeper = std::move(keeper_)](radiolink::RadioLink&) mutable { keeper.reset(); });
}

void LinkKeeping::attach(radiolink::RadioLink& link, std::string device,
                         radiolink::ConnectionKeeper::PortOpener opener)
{
    keeper_ = std::make_shared<radiolink::ConnectionKeeper>(link, std::move(device), std::move(opener));
    // State changes come from inside exchanges; the GUI side follows afterwards.
    keeper_->setStateHandler([this] { publish(); });
    link.setLostHandler([this, relay = relay_] {
        keeper_->portLost();
        publish();
        // Said after the exchange that found it (and after a whole memory pass, whose
        // progress box lets no timer fire).
        relay->post([this] { QTimer::singleShot(1, this, [this] { Q_EMIT portLost(); }); });
    });
    publish();
}

void LinkKeeping::start(radiolink::LinkState state)
{
    if (!keeper_)
        return;
    keeper_->start(state);
    publish();
}

void LinkKeeping::publish()
{
    if (!keeper_)
        return;
    relay_->post([this, state = keeper_->state(), text = keeper_->describe(), due = keeper_->due()]() mutable {
        show(state, std::move(text), due);
    });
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
    if (!keeper_ || tickQueued_)
        return;
    tickQueued_ = true;
    session_.ask<std::optional<int>>(
        [keeper = keeper_, this](radiolink::RadioLink&) {
            std::optional<int> back = keeper->tick();
            publish();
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
