/*
 * Maps a port name to a device path after upper-casing it. An environment variable named RAVTUNE_
 * plus the name wins, then the profile's [ports] lookup, then a built-in device for COM1 to COM4.
 */
#include "radiolink/port_names.h"

#include <cctype>
#include <cstdlib>

namespace ravtune::radiolink {

std::string upperPortName(std::string_view name)
{
    std::string out(name);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string environmentDeviceForPort(std::string_view portName)
{
    const std::string name = upperPortName(portName);
    if (name.empty())
        return {};
    const char* v = std::getenv(("RAVTUNE_" + name).c_str());
    return v ? std::string(v) : std::string();
}

std::string deviceForPort(std::string_view portName, const PortsSectionLookup& portsSection)
{
    const std::string name = upperPortName(portName);
    if (name.empty())
        return {};
    if (std::string env = environmentDeviceForPort(name); !env.empty())
        return env;
    if (portsSection) {
        // A key that is present but empty falls through to the built-in device.
        if (auto v = portsSection(name); v && !v->empty())
            return *v;
    }
    if (name.size() == 4 && name.starts_with("COM") && name[3] >= '1' && name[3] <= '4') {
#ifdef _WIN32
        return name;
#else
        // The COM number maps down by one: "COM2" gives '2' - 1 = '1', so /dev/ttyS1.
        return "/dev/ttyS" + std::string(1, static_cast<char>(name[3] - 1));
#endif
    }
    return {};
}

}  // namespace ravtune::radiolink
