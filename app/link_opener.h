#pragma once

#include "radiolink/clock.h"
#include "radiolink/connection_keeper.h"
#include "radiolink/radio_link.h"

#include <memory>
#include <optional>
#include <string>

namespace ravtune {
class Profile;
}

namespace ravtune::app {

// Where the radio is: a serial port named in the profile, or the built-in stand-in radio.
struct LinkTarget {
    std::string portName;                // "COM1".."COM4" (upper-cased)
    std::optional<int> simulatedModel;   // --simulate MODEL
    std::string device;                  // --port DEVICE: this device instead of the port name's
};

struct OpenedLink {
    std::unique_ptr<radiolink::RadioLink> link;  // never null; closed when the open failed
    bool ok = false;
    std::string reason;  // why the open failed, for the second line of the message
    std::string device;  // what was opened, for messages ("/dev/ttyUSB0"); empty for the stand-in radio
    radiolink::LineSpeed speed;  // the line's speed and framing, for messages
    radiolink::ConnectionKeeper::PortOpener reopen;  // opens the device again; empty when it cannot be
};

OpenedLink openLink(const LinkTarget& target, const Profile& profile, radiolink::Clock& clock);

}  // namespace ravtune::app
