#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ravtune::radiolink {

// A serial port served over the network (by ser2net or the like), named as a device:
// "rfc2217://HOST:PORT" (Telnet with COM-PORT-OPTION: we set the far port's line) or
// "tcp://HOST:PORT" (raw bytes: the server has set the line). HOST is a name, an IPv4
// address or an IPv6 address in brackets ("[::1]").
struct NetworkAddress {
    enum class Protocol { Rfc2217, RawTcp };
    Protocol protocol = Protocol::RawTcp;
    std::string host;  // without brackets
    int port = 0;
};

// True for a name that is meant as a network port (it starts with one of the schemes),
// well formed or not: such a name never goes to the serial device code.
bool isNetworkDeviceName(std::string_view name);

// The address, or nullopt with `error` saying what is wrong with the name.
std::optional<NetworkAddress> parseNetworkAddress(std::string_view name, std::string* error);

}  // namespace ravtune::radiolink
