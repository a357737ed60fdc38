#include "app/radio_sharing.h"

#include "rigserver/dispatcher.h"
#include "rigserver/rig_server.h"

#include <QApplication>
#include <QHostAddress>

namespace ravtune::app {

RadioSharing::RadioSharing(radiolink::RadioLink& link, const radiolink::RadioModel& model, Hooks hooks, QObject* parent)
    : QObject(parent), dispatcher_(std::make_unique<rigserver::Dispatcher>(link, model))
{
    dispatcher_->setBusyCheck(std::move(hooks.busy));
    dispatcher_->setChangeHandler(std::move(hooks.changed));
    server_ = new rigserver::RigServer(*dispatcher_, this);
    // A modal dialog runs its own event loop, possibly in the middle of the program's
    // own exchanges (a question between two of them): requests wait until it closes.
    server_->setHoldCheck([] { return QApplication::activeModalWidget() != nullptr; });
}

RadioSharing::~RadioSharing()
{
    // The server refers to the dispatcher; it goes first.
    delete server_;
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

}  // namespace ravtune::app
