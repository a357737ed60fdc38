#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace portreset {

struct ComPort;

// What an interrupt vector points at: the code the CPU runs when that interrupt is taken.
class InterruptHandler {
public:
    virtual ~InterruptHandler() = default;
    virtual void interrupt() = 0;
};

// The machine the utility drives: I/O ports, the interrupt vector table and the CPU's
// interrupt flag. One implementation is a simulated PC for the tests, the other real hardware.
class PortIo {
public:
    virtual ~PortIo() = default;

    // Asks for the right to touch the UART registers of these ports; called once before any
    // access. Returns why access was refused, or an empty text when it was granted.
    virtual std::string claim(const std::vector<ComPort>& ports) = 0;

    virtual std::uint8_t in(std::uint16_t port) = 0;
    virtual void out(std::uint16_t port, std::uint8_t value) = 0;

    virtual InterruptHandler* vector(std::uint8_t number) const = 0;
    virtual void setVector(std::uint8_t number, InterruptHandler* handler) = 0;

    // The CPU's interrupt flag (CLI / STI); not nested.
    virtual void disableInterrupts() = 0;
    virtual void enableInterrupts() = 0;
};

} // namespace portreset
