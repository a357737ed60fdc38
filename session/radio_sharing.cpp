#include "session/radio_sharing.h"

#include "rigserver/dispatcher.h"
#include "rigserver/rig_server.h"

#include <QHostAddress>

#include <optional>

namespace ravtune::session {

RadioSharing::RadioSharing(RadioSession& session, const radiolink::RadioModel& model, std::function<bool()> busy,
                           std::function<bool()> answering, QObject* parent)
    : QObject(parent), session_(session), dispatcher_(std::make_shared<rigserver::Dispatcher>(session.link(), model))
{
    dispatcher_->setChangeHandler(
        [&session](const std::string& status, const std::string& transmit) { session.outsideChange(status, transmit); });
    dispatcher_->setStatusShare([&session](int maxAgeMs) { return session.recentStatus(maxAgeMs); },
                                [&session](const std::string& reply) { session.noteStatus(reply); });
    server_ = new rigserver::RigServer(*dispatcher_, this);
    // What needs no radio (\dump_state, \chk_vfo, \get_powerstat) is answered on this
    // thread from the model's facts, by a dispatcher of its own that never reaches the link.
    auto quick = std::make_shared<rigserver::Dispatcher>(session.link(), model);
    server_->setQuickAnswer([quick](const rigserver::Request& request) -> std::optional<rigserver::Answer> {
        if (quick->needsRadio(request))
            return std::nullopt;
        return quick->execute(request);
    });
    // Each request is one operation, served ahead of the program's own and between two
    // steps of a pass; the scan's state is taken as it is queued.
    server_->setExecutor([this, busy = std::move(busy), answering = std::move(answering)](
                             const rigserver::Request& request, std::int64_t queuedAtMs,
                             std::function<void(rigserver::Answer)> answer) {
        // Ending transmission is always tried, and never refused as busy.
        const bool urgent = rigserver::endsTransmission(request);
        // A radio known to be off or gone is not tried once per request: the link keeping
        // probes it on its own schedule.
        if (!urgent && answering && !answering() && dispatcher_->needsRadio(request)) {
            answer(rigserver::Answer::failed(rigserver::rprt::Timeout));
            return;
        }
        const bool scanning = !urgent && busy && busy();
        session_.askSoon<rigserver::Answer>(
            [dispatcher = dispatcher_, request, scanning, urgent, queuedAtMs,
             clock = server_->clock()](radiolink::RadioLink& link) {
                // Its client has given up on it by now (the radio was busy with the program's own).
                if (!urgent && clock() - queuedAtMs > rigserver::RigServer::kMaxWaitMs)
                    return rigserver::Answer::failed(rigserver::rprt::Timeout);
                dispatcher->setBusyCheck([scanning] { return scanning; });
                dispatcher->useLink(link);
                return dispatcher->execute(request);
            },
            std::move(answer), server_);
    });
    // Inline, a pass holds the event loop: the server reads its clients between two steps.
    if (session.execution() == Execution::Inline)
        session.setBetweenSteps([server = QPointer<rigserver::RigServer>(server_)] {
            if (server)
                server->serveWaiting();
        });
}

RadioSharing::~RadioSharing()
{
    if (session_.execution() == Execution::Inline)
        session_.setBetweenSteps({});
    // The server refers to the dispatcher; it goes first.
    delete server_;
}

void RadioSharing::shareSignal(std::shared_ptr<SignalShare> share)
{
    // As an operation: the dispatcher is used inside operations only.
    session_.run([dispatcher = dispatcher_, share = std::move(share)](radiolink::RadioLink&) {
        if (!share) {
            dispatcher->setSignalShare({}, {});
            return;
        }
        dispatcher->setSignalShare(
            [share](std::int64_t nowMs, int maxAgeMs) { return share->recent(nowMs, maxAgeMs); },
            [share](int reading, std::int64_t nowMs) { share->note(reading, nowMs, false); });
    });
}

bool RadioSharing::start(const std::string& address, int port)
{
    stop();
    address_ = address;
    error_.clear();
    if (port <= 0)
        return true;
    QHostAddress host;
    if (address == "localhost")
        host = QHostAddress(QHostAddress::LocalHost);
    else if (!host.setAddress(QString::fromStdString(address))) {
        error_ = QStringLiteral("\"%1\" is not an IP address.").arg(QString::fromStdString(address));
        return false;
    }
    if (!server_->listen(host, static_cast<quint16>(port))) {
        error_ = server_->errorString();
        return false;
    }
    return true;
}

void RadioSharing::stop()
{
    server_->close();
}

bool RadioSharing::running() const
{
    return server_->isListening();
}

quint16 RadioSharing::port() const
{
    return server_->port();
}

}  // namespace ravtune::session
