#pragma once

#include <string>
#include <vector>

namespace ravtune::radiolink {

// A serial device present on the machine, as the configuration dialog offers it.
struct SerialDevice {
    std::string path;         // what is stored and opened: the /dev/serial/by-id link when
                              // there is one (it survives replugging), else the device
    std::string device;       // the device node itself (/dev/ttyUSB0)
    std::string description;  // "FT232R USB UART" and the like; empty for built-in ports
};

// The serial devices the system reports (USB adapters, ACM devices, the built-in
// /dev/ttyS* ports that exist), each named by its link in byIdDir when it has one.
std::vector<SerialDevice> serialDevices(const std::string& byIdDir = "/dev/serial/by-id");

// "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0 (FT232R USB UART, /dev/ttyUSB0)".
std::string deviceLabel(const SerialDevice& device);

}  // namespace ravtune::radiolink
