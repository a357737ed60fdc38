#include "radiolink/port_opener.h"

#include "radiolink/network_address.h"
#include "radiolink/network_port.h"

namespace ravtune::radiolink {

std::unique_ptr<SerialPort> openPort(const std::string& device, OpenError* error)
{
    if (isNetworkDeviceName(device))
        return NetworkPort::open(device, error);
    return QtSerialPort::open(device, error);
}

}  // namespace ravtune::radiolink
