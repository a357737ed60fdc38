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
// schedule. The keeper itself belongs to the session, with the link it watches, and is
// reached inside operations only; the GUI side sees its state as a copy, refreshed
// after each change. Nothing the radio's thread runs refers to this object.
class LinkKeeping : public QObject {
    Q_OBJECT
public:
    explicit LinkKeeping(RadioSession& session, QObject* parent = nullptr);
    ~LinkKeeping() override;

    // Inside an operation (the one that opened the link): a keeper for it, the radio
    // taken as answering until its exchanges show otherwise, to hand to the session with
    // the link (RadioSession::adoptLink), which then publishes its state.
    std::shared_ptr<radiolink::ConnectionKeeper> keeperFor(radiolink::RadioLink& link, std::string device,
                                                           radiolink::ConnectionKeeper::PortOpener opener);
    // Inside an operation: the state for the session's keeper to go on from (after a
    // failed open PortGone, after a silent probe NotAnswering).
    void start(radiolink::LinkState state);
    // Inside an operation: the session's keeper's state, copied to the GUI side.
    void publish();

    // As last published.
    radiolink::LinkState state() const { return state_; }
    bool answering() const { return state_ == radiolink::LinkState::Answering; }
    // "no radio on /dev/ttyUSB0", "/dev/ttyUSB0 is gone"; empty while the radio answers.
    const std::string& describe() const { return description_; }

    // One turn of the keeper (what the timer runs).
    void tick();
    // On the GUI thread: the keeper's state as an operation left it.
    void stateReceived(radiolink::LinkState state, std::string description, std::optional<std::int64_t> due);

Q_SIGNALS:
    void stateChanged();
    // Once for each loss of the port, after the exchange that found it.
    void portLost();
    // The radio answered again (after a reopen or a probe), with its model code.
    void radioBack(int modelCode);

private:
    void show(radiolink::LinkState state, std::string description, std::optional<std::int64_t> due);
    void schedule();

    RadioSession& session_;
    std::shared_ptr<GuiRelay> relay_;
    QTimer timer_;
    bool tickQueued_ = false;
    bool watching_ = false;  // a keeper has published: the session has one
    radiolink::LinkState state_ = radiolink::LinkState::Answering;
    std::string description_;
    std::optional<std::int64_t> due_;
};

}  // namespace ravtune::session
