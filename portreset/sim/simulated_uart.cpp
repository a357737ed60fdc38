/*
 * Models one UART at register level: reads and writes by offset, steered by the divisor-latch bit,
 * plus test hooks for received bytes, modem inputs and line errors. The interrupt cause is not
 * stored. interruptIdentification works it out on demand from the enable register and the pending
 * conditions, and interruptLine gates it with OUT2. Each test hook calls the notifier so the
 * owning PC resamples the line.
 */
#include "portreset/sim/simulated_uart.h"

#include "portreset/uart_registers.h"

namespace portreset::sim {

using namespace uart;

SimulatedUart::SimulatedUart(UartModel model)
    : model_(model)
{
}

std::uint8_t SimulatedUart::interruptIdentification() const
{
    std::uint8_t fifoBits = 0;
    if (fifoEnabled_)
        fifoBits = model_ == UartModel::Uart16550A ? 0xC0 : 0x80;

    // Checks the causes from highest priority down: line status, received data, transmitter empty,
    // modem status. Only the first that applies is reported.
    if ((interruptEnable_ & 0x04) && lineErrors_)
        return fifoBits | kCauseLineStatus;
    if ((interruptEnable_ & 0x01) && !receiveFifo_.empty()) {
        // With the FIFO on and trigger 4, three waiting bytes report a character timeout and four
        // report received data.
        const bool belowTrigger = fifoEnabled_ && static_cast<int>(receiveFifo_.size()) < trigger_;
        return fifoBits | (belowTrigger ? kCauseCharacterTimeout : kCauseReceivedData);
    }
    if ((interruptEnable_ & 0x02) && transmitterEmptyPending_)
        return fifoBits | kCauseTransmitterEmpty;
    if ((interruptEnable_ & 0x08) && modemDeltas_)
        return fifoBits | kCauseModemStatus;
    return fifoBits | kNoInterruptPending;
}

bool SimulatedUart::interruptLine() const
{
    // With OUT2 off, a pending cause still shows in the identification register but raises no
    // line.
    return (modemControl_ & kOut2) && !(interruptIdentification() & kNoInterruptPending);
}

std::uint8_t SimulatedUart::read(int offset)
{
    switch (offset) {
    case kData: {
        if (divisorLatch())
            return divisorLow_;
        if (receiveFifo_.empty())
            return 0x00;
        const std::uint8_t byte = receiveFifo_.front();
        receiveFifo_.pop_front();
        return byte;
    }
    case kInterruptEnable:
        if (divisorLatch())
            return divisorHigh_;
        // With brokenInterruptEnable_ set, bit 3 is stored on write but reads back as 0.
        return brokenInterruptEnable_ ? (interruptEnable_ & 0x07) : interruptEnable_;
    case kInterruptId: {
        const std::uint8_t id = interruptIdentification();
        // Reading the identification is what acknowledges a transmitter-empty interrupt.
        if ((id & 0x0F) == kCauseTransmitterEmpty)
            transmitterEmptyPending_ = false;
        return id;
    }
    case kLineControl:
        return lineControl_;
    case kModemControl:
        return modemControl_;
    case kLineStatus: {
        // The transmitter is always empty: holding register and shift register (bits 5, 6).
        const std::uint8_t status = (receiveFifo_.empty() ? 0x00 : kDataReady) | lineErrors_ | 0x60;
        // Clearing the error bits on read also removes the line-status cause.
        lineErrors_ = 0;
        return status;
    }
    case kModemStatus: {
        const std::uint8_t status = modemInputs_ | modemDeltas_;
        // Clearing the deltas on read also removes the modem-status cause.
        modemDeltas_ = 0;
        return status;
    }
    case kScratch:
        // This model has no scratch register: it reads 0xFF whatever was written, since write
        // ignores it.
        return model_ == UartModel::Uart8250 ? 0xFF : scratch_;
    default:
        return 0xFF;
    }
}

void SimulatedUart::write(int offset, std::uint8_t value)
{
    switch (offset) {
    case kData:
        if (divisorLatch()) {
            divisorLow_ = value;
        } else {
            transmitted_.push_back(static_cast<char>(value));
            transmitterEmptyPending_ = true;
        }
        break;
    case kInterruptEnable:
        if (divisorLatch()) {
            divisorHigh_ = value;
        } else {
            interruptEnable_ = value & 0x0F;
            // Enabling the interrupt with the holding register empty raises it at once.
            if (value & 0x02)
                transmitterEmptyPending_ = true;
        }
        break;
    case kFifoControl:
        writeFifoControl(value);
        break;
    case kLineControl:
        lineControl_ = value;
        break;
    case kModemControl:
        // Keeps DTR, RTS, OUT1, OUT2 and loop, the low five bits.
        modemControl_ = value & 0x1F;
        break;
    case kScratch:
        if (model_ != UartModel::Uart8250)
            scratch_ = value;
        break;
    default:
        // Line and modem status are read-only outside the makers' factory test mode.
        break;
    }
}

void SimulatedUart::writeFifoControl(std::uint8_t value)
{
    // When hasFifo() is false, a FIFO control write changes nothing.
    if (!hasFifo())
        return;
    const bool enable = (value & 0x01) != 0;
    if (enable != fifoEnabled_)
        receiveFifo_.clear();  // switching the FIFO mode empties it
    fifoEnabled_ = enable;
    if (!enable)
        return;
    if (value & 0x02)
        receiveFifo_.clear();
    constexpr int kTriggers[] = {1, 4, 8, 14};
    // The top two bits pick the trigger: 0xC1 gives index 3, a trigger of 14 bytes.
    trigger_ = kTriggers[value >> 6];
}

void SimulatedUart::receive(std::string_view bytes)
{
    for (const char c : bytes) {
        const auto byte = static_cast<std::uint8_t>(c);
        // Once the queue holds receiveRoom() bytes, each further byte sets overrun instead of
        // being queued.
        if (receiveFifo_.size() < receiveRoom()) {
            receiveFifo_.push_back(byte);
            continue;
        }
        lineErrors_ |= 0x02;  // overrun
        if (!fifoEnabled_)
            receiveFifo_.back() = byte;  // without a FIFO the new byte replaces the unread one
    }
    // Notifies once, after the whole batch, so the PC samples the line once per call.
    changed();
}

void SimulatedUart::setModemInputs(std::uint8_t lines)
{
    lines &= 0xF0;
    const std::uint8_t toggled = lines ^ modemInputs_;
    if (toggled & 0x10)
        modemDeltas_ |= 0x01;  // delta CTS
    if (toggled & 0x20)
        modemDeltas_ |= 0x02;  // delta DSR
    if ((modemInputs_ & 0x40) && !(lines & 0x40))
        modemDeltas_ |= 0x04;  // trailing edge of ring indicator
    if (toggled & 0x80)
        modemDeltas_ |= 0x08;  // delta DCD
    modemInputs_ = lines;
    changed();
}

void SimulatedUart::signalLineError(std::uint8_t bits)
{
    lineErrors_ |= bits & kLineErrors;
    changed();
}

void SimulatedUart::changed()
{
    if (notify_)
        notify_();
}

} // namespace portreset::sim
