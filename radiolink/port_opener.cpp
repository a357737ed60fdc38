#include "radiolink/port_opener.h"

#include "radiolink/network_address.h"
#include "radiolink/network_port.h"

namespace ravtune::radiolink {

std::unique_ptr<SerialPort> openPort(const std::string& device, OpenError* error, LineSpeed speed)
{
    // The far port of a network device is set by its server (RFC 2217: 4800 8N2 asked for).
    if (isNetworkDeviceName(device))
        return NetworkPort::open(device, error);
    return QtSerialPort::open(device, error, speed);
}

}  // namespace ravtune::radiolink
