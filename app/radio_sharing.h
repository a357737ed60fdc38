#pragma once

#include "radiolink/radio_model.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <string>

namespace ravtune::radiolink {
class RadioLink;
}
namespace ravtune::rigserver {
class Dispatcher;
class RigServer;
}  // namespace ravtune::rigserver

namespace ravtune::app {

// The frame's share of the radio with other programs: the rigctld-compatible server
// on the frame's own link, started once the radio is known.
class RadioSharing : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<bool()> busy;                           // a scan is running
        std::function<void(const std::string&)> changed;     // a client changed the radio
    };

    RadioSharing(radiolink::RadioLink& link, const radiolink::RadioModel& model, Hooks hooks,
                 QObject* parent = nullptr);
    ~RadioSharing() override;

    // Listens on address:port (port 0 stops sharing). False, with error(), when the
    // address is not one or the port cannot be had.
    bool start(const std::string& address, int port);
    void stop();
    bool running() const;
    quint16 port() const;
    const QString& error() const { return error_; }
    const std::string& address() const { return address_; }

private:
    std::unique_ptr<rigserver::Dispatcher> dispatcher_;
    rigserver::RigServer* server_ = nullptr;
    std::string address_;
    QString error_;
};

}  // namespace ravtune::app
