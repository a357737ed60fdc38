#pragma once

#include "radiolink/qt_serial_port.h"
#include "radiolink/serial_port.h"

#include <memory>
#include <string>

namespace ravtune::radiolink {

// Opens whatever a device name names: "rfc2217://HOST:PORT" and "tcp://HOST:PORT" a
// network port (blocking up to its connect timeout: call it where waiting is allowed),
// anything else a local serial device. Null with the reason when it cannot be opened.
std::unique_ptr<SerialPort> openPort(const std::string& device, OpenError* error, LineSpeed speed = {});

}  // namespace ravtune::radiolink
