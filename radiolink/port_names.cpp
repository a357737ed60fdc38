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

std::string deviceForPort(std::string_view portName, const PortsSectionLookup& portsSection)
{
    const std::string name = upperPortName(portName);
    if (name.empty())
        return {};
    const std::string env = "RAVTUNE_" + name;
    if (const char* v = std::getenv(env.c_str()); v && *v)
        return v;
    if (portsSection) {
        if (auto v = portsSection(name); v && !v->empty())
            return *v;
    }
    if (name.size() == 4 && name.starts_with("COM") && name[3] >= '1' && name[3] <= '4') {
#ifdef _WIN32
        return name;
#else
        return "/dev/ttyS" + std::string(1, static_cast<char>(name[3] - 1));
#endif
    }
    return {};
}

}  // namespace ravtune::radiolink
