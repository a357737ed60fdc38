#pragma once

#include <cstdint>

// Register offsets and bits of the 8250 family (8250, 16450, 16550) and of the master 8259
// interrupt controller, as far as the utility uses them.
namespace portreset::uart {

inline constexpr std::uint16_t kData = 0;            // receive / transmit; divisor low with DLAB
inline constexpr std::uint16_t kDivisorLow = 0;
inline constexpr std::uint16_t kInterruptEnable = 1; // divisor high with DLAB
inline constexpr std::uint16_t kDivisorHigh = 1;
inline constexpr std::uint16_t kInterruptId = 2;     // read
inline constexpr std::uint16_t kFifoControl = 2;     // write
inline constexpr std::uint16_t kLineControl = 3;
inline constexpr std::uint16_t kModemControl = 4;
inline constexpr std::uint16_t kLineStatus = 5;
inline constexpr std::uint16_t kModemStatus = 6;
inline constexpr std::uint16_t kScratch = 7;

inline constexpr std::uint8_t kDivisorLatchAccess = 0x80; // line control bit 7
inline constexpr std::uint8_t kOut2 = 0x08;               // modem control: gates INTRPT onto the bus
inline constexpr std::uint8_t kDataReady = 0x01;          // line status bit 0
inline constexpr std::uint8_t kLineErrors = 0x1E;         // overrun, parity, framing, break
inline constexpr std::uint8_t kCarrierDetect = 0x80;      // modem status bit 7
inline constexpr std::uint8_t kNoInterruptPending = 0x01; // interrupt identification bit 0
inline constexpr std::uint8_t kInterruptCause = 0x0E;     // interrupt identification bits 1-3
inline constexpr std::uint8_t kFifoEnabledBits = 0xC0;    // interrupt identification bits 6-7

// Interrupt identification causes (bits 1-3), highest priority first.
inline constexpr std::uint8_t kCauseLineStatus = 0x06;
inline constexpr std::uint8_t kCauseReceivedData = 0x04;
inline constexpr std::uint8_t kCauseCharacterTimeout = 0x0C;
inline constexpr std::uint8_t kCauseTransmitterEmpty = 0x02;
inline constexpr std::uint8_t kCauseModemStatus = 0x00;

} // namespace portreset::uart

namespace portreset::pic {

inline constexpr std::uint16_t kCommandPort = 0x20;
inline constexpr std::uint16_t kMaskPort = 0x21;
inline constexpr std::uint8_t kEndOfInterrupt = 0x20; // non-specific EOI

} // namespace portreset::pic
