#include "session/following.h"

#include "radiolink/signal_meter.h"

#include <optional>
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
    const radiolink::SignalMeter* meter = meter_ && meter_->present() ? meter_ : nullptr;
    // The turn holds the session (which outlives its operations), never this object: the
    // reading comes back in the continuation, which runs only while this object is there.
    session_.ask<std::optional<int>>(
        [session = &session_, meter, share = share_](radiolink::RadioLink& link) -> std::optional<int> {
            // A client's read within the last second has shown the window the radio already.
            if (!session->otherStatusReadWithin(kIntervalMs)) {
                // Checked: a report or a late reply on the line is never taken for this status.
                const std::string reply = link.ask("IF;", 4, 165);
                if (reply.starts_with("IF")) {
                    session->noteStatus(reply, true);
                    session->outsideChange(reply);
                }
            }
            if (!meter)
                return std::nullopt;
            std::optional<int> reading = share->clientReadWithin(link.clock().nowMs(), kIntervalMs);
            if (!reading) {
                // "SMnnnn;" or "SM0nnnn;"
                reading = radiolink::meterReading(
                    *meter, link.ask(meter->query, static_cast<int>(meter->query.size()) + 1, 165));
                if (reading)
                    share->note(*reading, link.clock().nowMs(), true);
            }
            return reading;
        },
        [this](std::optional<int> reading) {
            if (reading)
                Q_EMIT signalRead(*reading);
        },
        this);
}

}  // namespace ravtune::session
