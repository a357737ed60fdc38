#pragma once

#include "session/radio_session.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <string>

namespace ravtune::session {

// Follows the radio's front panel: one status read a second while nothing else is going
// on. A turn is skipped, never queued, while the session has work, and skipped as well
// when another status read (a client's) came within the last second; a status reply
// that came goes to the session's outside-change path.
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

private:
    RadioSession& session_;
    std::function<bool()> allowed_;
    QTimer timer_;
};

}  // namespace ravtune::session
