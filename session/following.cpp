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
    // The turn holds the session (which outlives its operations), never this object.
    session_.run([session = &session_](radiolink::RadioLink& link) {
        // A client's read within the last second has shown the window the radio already.
        if (session->otherStatusReadWithin(kIntervalMs))
            return;
        // Checked: a report or a late reply on the line is never taken for this status.
        const std::string reply = link.ask("IF;", 4, 165);
        if (reply.starts_with("IF")) {
            session->noteStatus(reply, true);
            session->outsideChange(reply);
        }
    });
}

}  // namespace ravtune::session
