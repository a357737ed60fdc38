#include "session/following.h"

#include <utility>

namespace ravtune::session {

Following::Following(RadioSession& session, std::function<bool()> allowed, QObject* parent)
    : QObject(parent), session_(session), allowed_(std::move(allowed))
{
    timer_.setInterval(kIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &Following::tick);
}

void Following::tick()
{
    if (session_.busy() || (allowed_ && !allowed_()))
        return;
    session_.run([this](radiolink::RadioLink& link) {
        // Checked: a report or a late reply on the line is never taken for this status.
        const std::string reply = link.ask("IF;", 4, 165);
        if (reply.starts_with("IF"))
            session_.outsideChange(reply);
    });
}

}  // namespace ravtune::session
