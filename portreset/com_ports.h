#pragma once

#include <array>
#include <cstdint>

namespace portreset {

// A PC serial port at its standard address. The BIOS data area is deliberately not consulted:
// the utility must reach a UART even when the BIOS did not find it at boot.
struct ComPort {
    int number;          // 1..4 as in COM1..COM4
    std::uint16_t base;  // first of the UART's eight registers
    int irq;             // line on the master interrupt controller
};

inline constexpr std::array<ComPort, 4> kComPorts{{
    {1, 0x3F8, 4},
    {2, 0x2F8, 3},
    {3, 0x3E8, 4},
    {4, 0x2E8, 3},
}};

// Master PIC lines 0..7 are mapped to vectors 8..15.
constexpr std::uint8_t interruptVectorFor(int irq) { return static_cast<std::uint8_t>(irq + 8); }
constexpr std::uint8_t picMaskBitFor(int irq) { return static_cast<std::uint8_t>(1u << irq); }

} // namespace portreset
