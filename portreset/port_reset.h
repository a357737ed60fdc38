#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "portreset/com_ports.h"
#include "portreset/port_io.h"

namespace portreset {

inline constexpr int kExitOk = 0;
inline constexpr int kExitBadArgument = 1;
inline constexpr int kExitNoPortAccess = 2;

// Puts one port into the quiet state: UART interrupts off, modem outputs off, 300 baud 8N1,
// vector and interrupt mask as found. Reports the port, or its absence, on out.
void resetPort(PortIo& io, const ComPort& port, std::ostream& out);

// The whole utility: args are the command line arguments without the program name. Returns the
// exit status. Nothing is touched before every argument has been checked and access granted.
int run(const std::vector<std::string>& args, PortIo& io, std::ostream& out, std::ostream& err);

} // namespace portreset
