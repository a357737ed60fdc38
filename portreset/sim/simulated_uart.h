#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace portreset::sim {

enum class UartModel {
    Uart8250,   // no FIFO, no scratch register
    Uart16450,  // no FIFO
    Uart16550,  // FIFO that reports itself as unusable (identification bits 7-6 = 10)
    Uart16550A, // working FIFO (identification bits 7-6 = 11)
};

// Register-level model of one 8250-family UART. Transmission is instant (the transmitter is
// always empty); received bytes are put in by the test as the far end of the line, and a burst
// is followed by an idle line, so a FIFO below its trigger level shows a character time-out.
class SimulatedUart {
public:
    explicit SimulatedUart(UartModel model);

    UartModel model() const { return model_; }
    bool hasFifo() const { return model_ == UartModel::Uart16550 || model_ == UartModel::Uart16550A; }

    // Bus side: offset 0..7 from the base address.
    std::uint8_t read(int offset);
    void write(int offset, std::uint8_t value);
    // INTRPT as it reaches the bus: a pending interrupt gated by OUT2.
    bool interruptLine() const;

    // Line side. Each calls the change notifier so the PC can raise the interrupt.
    void receive(std::string_view bytes);
    void setModemInputs(std::uint8_t lines);  // modem status bits 4-7: CTS DSR RI DCD
    void signalLineError(std::uint8_t bits);  // line status bits 1-4
    void setChangeNotifier(std::function<void()> notifier) { notify_ = std::move(notifier); }

    // A faulty chip: bit 3 of the interrupt enable reads back as 0 (the register itself works).
    void breakInterruptEnableReadback() { brokenInterruptEnable_ = true; }

    // Inspection without the side effects a bus read has.
    std::uint8_t interruptEnable() const { return interruptEnable_; }
    std::uint8_t lineControl() const { return lineControl_; }
    std::uint8_t modemControl() const { return modemControl_; }
    std::uint16_t divisor() const { return static_cast<std::uint16_t>(divisorHigh_ << 8 | divisorLow_); }
    bool fifoEnabled() const { return fifoEnabled_; }
    int fifoTriggerLevel() const { return trigger_; }
    std::size_t receiveLevel() const { return receiveFifo_.size(); }
    std::uint8_t interruptIdentification() const;
    const std::string& transmitted() const { return transmitted_; }

private:
    bool divisorLatch() const { return (lineControl_ & 0x80) != 0; }
    std::size_t receiveRoom() const { return fifoEnabled_ ? 16 : 1; }
    void writeFifoControl(std::uint8_t value);
    void changed();

    UartModel model_;
    std::deque<std::uint8_t> receiveFifo_;
    std::string transmitted_;
    std::uint8_t divisorLow_ = 0x0C;  // 9600 baud until someone programs it
    std::uint8_t divisorHigh_ = 0x00;
    std::uint8_t interruptEnable_ = 0x00;
    std::uint8_t lineControl_ = 0x03;
    std::uint8_t modemControl_ = 0x00;
    std::uint8_t lineErrors_ = 0x00;     // line status bits 1-4, cleared by reading
    std::uint8_t modemInputs_ = 0x00;    // modem status bits 4-7
    std::uint8_t modemDeltas_ = 0x00;    // modem status bits 0-3, cleared by reading
    std::uint8_t scratch_ = 0x00;
    bool transmitterEmptyPending_ = false;
    bool fifoEnabled_ = false;
    int trigger_ = 1;
    bool brokenInterruptEnable_ = false;
    std::function<void()> notify_;
};

} // namespace portreset::sim
