#include "app/link_opener.h"

#include "common/profile.h"
#include "radiolink/port_names.h"
#include "radiolink/port_opener.h"
#include "radiosim/port/sim_serial_port.h"
#include "windows/configuration.h"

namespace ravtune::app {

OpenedLink openLink(const LinkTarget& target, const Profile& profile, radiolink::Clock& clock)
{
    OpenedLink out;
    if (target.simulatedModel) {
        radiosim::Options options;
        options.modelCode = *target.simulatedModel;
        out.link = std::make_unique<radiolink::RadioLink>(
            std::make_unique<radiosim::SimSerialPort>(options, clock), clock);
        out.device = "the built-in stand-in radio";
        out.ok = true;
        return out;
    }
    // A device given on the command line wins; otherwise the port name is looked up under the
    // profile's "ports" section, and an empty result means the name gives no device.
    const std::string device = !target.device.empty()
                                   ? target.device
                                   : radiolink::deviceForPort(target.portName, [&profile](std::string_view key) {
                                         return profile.find("ports", key);
                                     });
    out.device = device;
    const radiolink::LineSpeed speed = windows::readLineSpeed(profile);
    out.speed = speed;
    if (!device.empty()) {
        // The speed is captured by value, so later reopens use the speed read here.
        out.reopen = [speed](const std::string& name, std::string* reason) -> std::unique_ptr<radiolink::SerialPort> {
            radiolink::OpenError error;
            auto port = radiolink::openPort(name, &error, speed);
            if (!port && reason)
                *reason = error.reason;
            return port;
        };
    }
    radiolink::OpenError error;
    auto port = radiolink::openPort(device, &error, speed);
    if (!port) {
        out.link = std::make_unique<radiolink::RadioLink>(clock);
        // With no device the message quotes the port name instead, e.g. "COM7" for a port the
        // profile does not map to a device.
        out.reason = device.empty() ? "\"" + target.portName + "\" is not a serial port name (COM1 to COM4)."
                                    : error.reason;
        return out;
    }
    out.link = std::make_unique<radiolink::RadioLink>(std::move(port), clock);
    out.link->setLineSpeed(speed);
    out.ok = true;
    return out;
}

}  // namespace ravtune::app
