#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "portreset/byte_ring.h"
#include "portreset/com_ports.h"
#include "portreset/port_io.h"

namespace portreset {

// Interrupt-driven driver for one 8250-family UART: it opens the port (saving what it finds and
// testing for a FIFO and for the chip itself), serves the UART's interrupts into a receive ring,
// sets the speed and closes the port again, putting back what it saved.
class UartDriver final : public InterruptHandler {
public:
    static constexpr std::size_t kReceiveRoom = 400;
    static constexpr std::size_t kTransmitRoom = 2000;

    UartDriver(PortIo& io, const ComPort& port);
    ~UartDriver() override;  // closes an open port so the vector never outlives the driver
    UartDriver(const UartDriver&) = delete;
    UartDriver& operator=(const UartDriver&) = delete;

    // Saves the UART's state, installs the handler and enables the UART's four interrupts.
    // False when no UART answers; the vector and the registers the tests wrote are then back as
    // they were, and the port stays closed.
    bool open();

    // Programs the divisor for one of the standard speeds; false (nothing written) for others.
    bool setSpeed(long baud);

    std::optional<std::uint8_t> takeReceived();
    bool queueForSending(std::uint8_t byte);
    void clearRings();

    // Disables the UART's interrupts, masks its IRQ as it was, puts the vector back and restores
    // the saved registers.
    void close();

    bool isOpen() const { return open_; }
    int fifoFlag() const { return fifoFlag_; }  // 1, or 16 when a FIFO was found
    bool carrierDetect() const { return carrierDetect_; }
    std::size_t received() const { return receiveRing_.size(); }
    std::size_t overruns() const { return overruns_; }
    std::size_t lineErrors() const { return lineErrors_; }

    // The handler itself: serves every pending cause, then acknowledges at the PIC.
    void interrupt() override;

private:
    struct SavedRegisters {
        std::uint8_t lineControl = 0;
        std::uint8_t divisorLow = 0;
        std::uint8_t divisorHigh = 0;
        std::uint8_t interruptEnable = 0;
        std::uint8_t modemControl = 0;
        std::uint8_t lineStatus = 0;
        std::uint8_t modemStatus = 0;
    };

    std::uint16_t reg(std::uint16_t offset) const { return static_cast<std::uint16_t>(base_ + offset); }
    void writeDivisor(std::uint8_t low, std::uint8_t high);
    void undoPresenceTests();
    void receiveBytes();
    void sendBytes();

    PortIo& io_;
    std::uint16_t base_;
    std::uint8_t vectorNumber_;
    std::uint8_t irqMask_;
    InterruptHandler* oldVector_ = nullptr;
    SavedRegisters saved_;
    std::uint8_t interruptIdBefore_ = 0;  // tells whether the FIFO was on before the FIFO test
    bool irqMaskedBefore_ = true;
    int fifoFlag_ = 1;
    bool carrierDetect_ = false;
    ByteRing<kReceiveRoom> receiveRing_;
    ByteRing<kTransmitRoom> transmitRing_;
    std::size_t overruns_ = 0;
    std::size_t lineErrors_ = 0;
    bool open_ = false;
};

} // namespace portreset
