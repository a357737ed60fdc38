#include "portreset/port_reset.h"

#include <ostream>

#include "portreset/command_line.h"
#include "portreset/uart_driver.h"
#include "portreset/uart_registers.h"

namespace portreset {

namespace {

// The quiet state, one write each, after the driver has put back what it found.
void programQuietState(PortIo& io, std::uint16_t base)
{
    using namespace uart;
    auto reg = [base](std::uint16_t offset) { return static_cast<std::uint16_t>(base + offset); };
    io.out(reg(kInterruptEnable), 0x00);
    io.out(reg(kModemControl), 0x0C);
    io.out(reg(kModemControl), 0x00);  // DTR, RTS, OUT1 and OUT2 off
    io.out(reg(kLineControl), 0x83);   // divisor latch on, 8 data bits, no parity, 1 stop bit
    io.out(reg(kDivisorLow), 0x80);
    io.out(reg(kDivisorHigh), 0x01);   // divisor 384: 300 baud
    io.out(reg(kLineControl), 0x03);   // divisor latch off, 8N1
}

} // namespace

void resetPort(PortIo& io, const ComPort& port, std::ostream& out)
{
    UartDriver driver(io, port);
    if (!driver.open()) {
        out << "No serial port at COM" << port.number << ".\n\a" << std::flush;
        return;
    }
    out << "Resetting port COM" << port.number << ".\n" << std::flush;

    driver.setSpeed(300);
    while (driver.takeReceived()) {
    }
    driver.clearRings();
    driver.close();

    programQuietState(io, port.base);
}

int run(const std::vector<std::string>& args, PortIo& io, std::ostream& out, std::ostream& err)
{
    out << '\n' << std::flush;

    const auto marked = markedPorts(args);
    if (!marked) {
        out << "Valid command line arguments are: 1 2 3 4\n\a" << std::flush;
        return kExitBadArgument;
    }

    // COM1 to COM4 in that order, whatever the order of the arguments.
    std::vector<ComPort> ports;
    for (std::size_t i = 0; i < marked->size(); ++i) {
        if ((*marked)[i])
            ports.push_back(kComPorts[i]);
    }
    if (ports.empty())
        return kExitOk;

    if (const std::string why = io.claim(ports); !why.empty()) {
        err << "portreset: " << why << '\n' << std::flush;
        return kExitNoPortAccess;
    }
    for (const ComPort& port : ports)
        resetPort(io, port, out);
    return kExitOk;
}

} // namespace portreset
