#pragma once

#include "radiolink/connection_keeper.h"
#include "session/gui_relay.h"
#include "session/radio_session.h"

#include <QObject>
#include <QTimer>

#include <memory>
#include <optional>
#include <string>

namespace ravtune::session {

// Keeps the link alive without a restart: reopens a port that went away and probes a
// radio that stopped answering, each as an operation of the session, on the keeper's
// schedule. The GUI side sees the state as a copy, refreshed after each change.
class LinkKeeping : public QObject {
    Q_OBJECT
public:
    explicit LinkKeeping(RadioSession& session, QObject* parent = nullptr);
    ~LinkKeeping() override;

    // Inside an operation (the one that opened the link): watch it, the radio taken as
    // answering until its exchanges show otherwise.
    void attach(radiolink::RadioLink& link, std::string device, radiolink::ConnectionKeeper::PortOpener opener);
    // Inside an operation, before the link it watches is replaced: the keeper lets go of
    // it while it is still there.
    void detach() { keeper_.reset(); }
    // Inside an operation: the state to go on from (after a failed open PortGone, after a
    // silent probe NotAnswering).
    void start(radiolink::LinkState state);

    // As last published.
    radiolink::LinkState state() const { return state_; }
    bool answering() const { return state_ == radiolink::LinkState::Answering; }
    // "no radio on /dev/ttyUSB0", "/dev/ttyUSB0 is gone"; empty while the radio answers.
    const std::string& describe() const { return description_; }

    // One turn of the keeper (what the timer runs).
    void tick();

Q_SIGNALS:
    void stateChanged();
    // Once for each loss of the port, after the exchange that found it.
    void portLost();
    // The radio answered again (after a reopen or a probe), with its model code.
    void radioBack(int modelCode);

private:
    // On the radio's thread: the keeper's state, copied to the GUI side.
    void publish();
    void show(radiolink::LinkState state, std::string description, std::optional<std::int64_t> due);
    void schedule();

    RadioSession& session_;
    std::shared_ptr<GuiRelay> relay_;
    std::shared_ptr<radiolink::ConnectionKeeper> keeper_;  // used on the radio's thread only
    QTimer timer_;
    bool tickQueued_ = false;
    radiolink::LinkState state_ = radiolink::LinkState::Answering;
    std::string description_;
    std::optional<std::int64_t> due_;
};

}  // namespace ravtune::session
