#pragma once

#include <array>
#include <bitset>

#include "portreset/port_io.h"

namespace portreset {

// Real legacy UARTs through Linux's ioperm / inb / outb, x86 only. Only the UART registers are
// real: the kernel owns the interrupt controller, the vector table and the CPU's interrupt flag,
// so those are kept inside the process (a user-space handler could never be called anyway, and
// writing the 8259's mask behind the kernel's back would unsettle its own bookkeeping).
// On any other system claim() refuses and nothing is touched.
class HardwarePortIo final : public PortIo {
public:
    std::string claim(const std::vector<ComPort>& ports) override;
    std::uint8_t in(std::uint16_t port) override;
    void out(std::uint16_t port, std::uint8_t value) override;
    InterruptHandler* vector(std::uint8_t number) const override { return vectors_[number]; }
    void setVector(std::uint8_t number, InterruptHandler* handler) override { vectors_[number] = handler; }
    void disableInterrupts() override {}
    void enableInterrupts() override {}

private:
    std::bitset<0x400> claimed_;  // legacy ISA ports that ioperm granted
    std::uint8_t picMask_ = 0xFF;
    std::array<InterruptHandler*, 256> vectors_{};
};

} // namespace portreset
