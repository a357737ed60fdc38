/*
 * Gives the utility real COM ports on x86 Linux and keeps the PIC mask in memory. claim asks
 * ioperm for each port's eight registers and records every granted address in claimed_. in and out
 * reach the hardware only at recorded addresses, so any other port reads 0xFF and writes to it are
 * dropped.
 */
#include "portreset/hardware_port_io.h"

#include "portreset/com_ports.h"
#include "portreset/uart_registers.h"

#if defined(__linux__) && (defined(__x86_64__) || defined(__i386__))
#define PORTRESET_HAS_PORT_IO 1
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/io.h>
#else
#define PORTRESET_HAS_PORT_IO 0
#endif

namespace portreset {

namespace {
constexpr unsigned long kUartRegisters = 8;
}

std::string HardwarePortIo::claim(const std::vector<ComPort>& ports)
{
#if PORTRESET_HAS_PORT_IO
    for (const ComPort& port : ports) {
        // The first refusal returns at once; ports earlier in the list stay recorded in claimed_.
        // The text names the port and the errno.
        if (ioperm(port.base, kUartRegisters, 1) != 0) {
            const int error = errno;
            char where[64];
            std::snprintf(where, sizeof where, "COM%d at 0x%03X", port.number, port.base);
            std::string why = std::string("no access to the I/O ports of ") + where + " (" + std::strerror(error) + ")";
            if (error == EPERM)
                why += "; this needs root (CAP_SYS_RAWIO)";
            else if (error == ENOSYS)
                why += "; this kernel offers no direct port access";
            return why;
        }
        for (unsigned long i = 0; i < kUartRegisters; ++i)
            claimed_.set(port.base + i);
    }
    return {};
#else
    (void)ports;
    return "direct serial port access is supported only on Linux on an x86 PC";
#endif
}

std::uint8_t HardwarePortIo::in(std::uint16_t port)
{
    // Served from picMask_, so a read returns the last value written here, never the real 8259.
    if (port == pic::kMaskPort)
        return picMask_;
#if PORTRESET_HAS_PORT_IO
    // The bound comes first because claimed_ covers addresses below 0x400 only.
    if (port < claimed_.size() && claimed_.test(port))
        return inb(port);
#endif
    return 0xFF;  // what an empty bus reads; never a port this process was not granted
}

void HardwarePortIo::out(std::uint16_t port, std::uint8_t value)
{
    if (port == pic::kMaskPort) {
        picMask_ = value;
        return;
    }
#if PORTRESET_HAS_PORT_IO
    if (port < claimed_.size() && claimed_.test(port))
        outb(value, port);
#else
    (void)value;
#endif
}

} // namespace portreset
