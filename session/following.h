#pragma once

#include "radiolink/radio_model.h"
#include "session/radio_session.h"
#include "session/signal_share.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

namespace ravtune::session {

// Follows the radio's front panel: one status read a second while nothing else is going
// on. A turn is skipped, never queued, while the session has work, and skipped as well
// when another status read (a client's) came within the last second; a status reply
// that came goes to the session's outside-change path. On a radio with a signal meter the
// same turn reads it too ("SM;"), unless a client read it within the last second, whose
// reading is shown instead: one exchange more a second at most.
class Following : public QObject {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 1000;

    // allowed: asked on the GUI thread before each turn (the setting, the window shown,
    // no scan or autoscroll, no modal dialog).
    Following(RadioSession& session, std::function<bool()> allowed, QObject* parent = nullptr);

    void start() { timer_.start(); }
    void stop() { timer_.stop(); }
    bool active() const { return timer_.isActive(); }
    // One turn (what the timer runs).
    void tick();

    // The meter of the radio the window shows (null, or one not present: none is read).
    void setSignalMeter(const radiolink::SignalMeter* meter) { meter_ = meter; }
    // The last reading, shared with the clients of the shared radio.
    std::shared_ptr<SignalShare> signalShare() const { return share_; }

Q_SIGNALS:
    // On the GUI thread: the meter's reading, as "SM" gives it.
    void signalRead(int reading);

private:
    RadioSession& session_;
    std::function<bool()> allowed_;
    QTimer timer_;
    const radiolink::SignalMeter* meter_ = nullptr;
    std::shared_ptr<SignalShare> share_ = std::make_shared<SignalShare>();
};

}  // namespace ravtune::session
