#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ravtune::radiolink {

// Looks up a key of the profile's optional [ports] section.
using PortsSectionLookup = std::function<std::optional<std::string>(std::string_view key)>;

// The device behind a port name such as "COM2": $RAVTUNE_COM2 if set, else key
// COM2 of the [ports] section, else the platform's device (/dev/ttyS1 on Linux).
// Names other than COM1..COM4 have no device (empty result), except that a set
// environment variable or [ports] key is honoured for any name.
std::string deviceForPort(std::string_view portName, const PortsSectionLookup& portsSection = {});

// $RAVTUNE_COM2 for "COM2" (any case), when set and not empty: it wins over the profile.
std::string environmentDeviceForPort(std::string_view portName);

// "com2" -> "COM2": the port name is upper-cased before the port is opened.
std::string upperPortName(std::string_view name);

}  // namespace ravtune::radiolink
