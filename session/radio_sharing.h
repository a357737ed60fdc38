#pragma once

#include "radiolink/radio_model.h"
#include "session/radio_session.h"
#include "session/signal_share.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <string>

namespace ravtune::rigserver {
class Dispatcher;
class RigServer;
}  // namespace ravtune::rigserver

namespace ravtune::session {

// The radio shared with other programs: the rigctld-compatible server, whose requests
// are operations of the session like the program's own. A client's change goes to the
// session's outside-change path.
class RadioSharing : public QObject {
    Q_OBJECT
public:
    // busy: asked on the GUI thread as each request is queued (a scan is running);
    // answering: whether the radio answers (while it does not, requests that need it are
    // answered "RPRT -5" at once and nothing reaches the wire).
    RadioSharing(RadioSession& session, const radiolink::RadioModel& model, std::function<bool()> busy,
                 std::function<bool()> answering, QObject* parent = nullptr);
    ~RadioSharing() override;

    // Listens on address:port (port 0 stops sharing). False, with error(), when the
    // address is not one or the port cannot be had.
    bool start(const std::string& address, int port);
    // The signal meter's readings go both ways with following: a client's read stands for
    // following's next, and one following made just now answers a client.
    void shareSignal(std::shared_ptr<SignalShare> share);
    void stop();
    bool running() const;
    quint16 port() const;
    const QString& error() const { return error_; }
    const std::string& address() const { return address_; }

private:
    RadioSession& session_;
    std::shared_ptr<rigserver::Dispatcher> dispatcher_;  // used inside operations only
    rigserver::RigServer* server_ = nullptr;
    std::string address_;
    QString error_;
};

}  // namespace ravtune::session
