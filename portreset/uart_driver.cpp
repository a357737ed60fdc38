#include "portreset/uart_driver.h"

#include <array>
#include <utility>

#include "portreset/uart_registers.h"

namespace portreset {

using namespace uart;

namespace {

// Standard speeds and their divisors for the PC's 1.8432 MHz UART clock.
constexpr std::array<std::pair<long, std::uint16_t>, 12> kDivisors{{
    {19200, 6}, {9600, 12}, {7200, 16}, {4800, 24}, {3600, 32}, {2400, 48},
    {2000, 58}, {1800, 64}, {1200, 96}, {600, 192}, {300, 384}, {150, 768},
}};

// A working UART shows at most four causes at a time and empties its FIFO in 16 reads; the
// bounds only keep a device that is not a UART, or a stuck one, from trapping the handler.
constexpr int kMaxPasses = 64;
constexpr int kMaxReadsPerPass = 256;

constexpr std::uint8_t kFifoTestLineControl = 0x33;
constexpr std::uint8_t kFifoEnableTrigger14 = 0xC1;
constexpr std::uint8_t kAllUartInterrupts = 0x0F;

} // namespace

UartDriver::UartDriver(PortIo& io, const ComPort& port)
    : io_(io)
    , base_(port.base)
    , vectorNumber_(interruptVectorFor(port.irq))
    , irqMask_(picMaskBitFor(port.irq))
{
}

UartDriver::~UartDriver()
{
    if (open_)
        close();
}

bool UartDriver::open()
{
    // Toggle OUT2 once, leaving the modem control as found.
    const std::uint8_t modemControl = io_.in(reg(kModemControl));
    io_.out(reg(kModemControl), modemControl | kOut2);
    io_.out(reg(kModemControl), modemControl);

    oldVector_ = io_.vector(vectorNumber_);
    io_.disableInterrupts();
    io_.setVector(vectorNumber_, this);
    io_.enableInterrupts();

    saved_.lineControl = io_.in(reg(kLineControl));
    io_.out(reg(kLineControl), saved_.lineControl | kDivisorLatchAccess);
    saved_.divisorLow = io_.in(reg(kDivisorLow));
    saved_.divisorHigh = io_.in(reg(kDivisorHigh));
    io_.out(reg(kLineControl), saved_.lineControl & ~kDivisorLatchAccess);

    saved_.interruptEnable = io_.in(reg(kInterruptEnable));
    interruptIdBefore_ = io_.in(reg(kInterruptId));
    io_.in(reg(kLineControl));
    saved_.modemControl = io_.in(reg(kModemControl));
    saved_.lineStatus = io_.in(reg(kLineStatus));
    saved_.modemStatus = io_.in(reg(kModemStatus));

    // Only a 16550 answers a FIFO enable with bits 6-7 of the interrupt identification.
    fifoFlag_ = 1;
    io_.in(reg(kData));
    io_.out(reg(kLineControl), kFifoTestLineControl);
    io_.out(reg(kFifoControl), kFifoEnableTrigger14);
    if (io_.in(reg(kInterruptId)) & kFifoEnabledBits)
        fifoFlag_ = 16;

    // An empty bus reads 0xFF; only a UART keeps the four interrupt enable bits.
    io_.out(reg(kInterruptEnable), kAllUartInterrupts);
    if (io_.in(reg(kInterruptEnable)) != kAllUartInterrupts) {
        undoPresenceTests();
        return false;
    }

    carrierDetect_ = (io_.in(reg(kModemStatus)) & kCarrierDetect) != 0;
    io_.in(reg(kLineStatus));
    clearRings();
    overruns_ = lineErrors_ = 0;

    io_.disableInterrupts();
    const std::uint8_t picMask = io_.in(pic::kMaskPort);
    irqMaskedBefore_ = (picMask & irqMask_) != 0;
    io_.out(pic::kMaskPort, picMask & ~irqMask_);
    io_.out(reg(kModemControl), kOut2);
    open_ = true;
    io_.enableInterrupts();
    return true;
}

void UartDriver::undoPresenceTests()
{
    io_.disableInterrupts();
    // The line control still holds the FIFO test's value, so offset 1 is the interrupt enable.
    io_.out(reg(kInterruptEnable), saved_.interruptEnable);
    // The FIFO control cannot be read back; its enable can, from the identification read
    // before the test. A trigger level set by someone else is lost either way.
    if (fifoFlag_ != 1 && (interruptIdBefore_ & kFifoEnabledBits) == 0)
        io_.out(reg(kFifoControl), 0x00);
    io_.out(reg(kLineControl), saved_.lineControl);
    io_.setVector(vectorNumber_, oldVector_);
    io_.enableInterrupts();
}

void UartDriver::writeDivisor(std::uint8_t low, std::uint8_t high)
{
    const std::uint8_t lineControl = io_.in(reg(kLineControl));
    io_.out(reg(kLineControl), lineControl | kDivisorLatchAccess);
    io_.out(reg(kDivisorLow), low);
    io_.out(reg(kDivisorHigh), high);
    io_.out(reg(kLineControl), lineControl & ~kDivisorLatchAccess);
}

bool UartDriver::setSpeed(long baud)
{
    for (const auto& [speed, divisor] : kDivisors) {
        if (speed != baud)
            continue;
        io_.disableInterrupts();
        writeDivisor(static_cast<std::uint8_t>(divisor & 0xFF), static_cast<std::uint8_t>(divisor >> 8));
        io_.enableInterrupts();
        return true;
    }
    return false;
}

std::optional<std::uint8_t> UartDriver::takeReceived()
{
    return receiveRing_.pop();
}

bool UartDriver::queueForSending(std::uint8_t byte)
{
    return transmitRing_.push(byte);
}

void UartDriver::clearRings()
{
    receiveRing_.clear();
    transmitRing_.clear();
}

void UartDriver::close()
{
    io_.disableInterrupts();
    io_.out(reg(kInterruptEnable), 0x00);
    // Mask the IRQ again only if it was masked when we came: another driver may own the line.
    const std::uint8_t picMask = io_.in(pic::kMaskPort);
    io_.out(pic::kMaskPort, irqMaskedBefore_ ? (picMask | irqMask_) : (picMask & ~irqMask_));
    io_.setVector(vectorNumber_, oldVector_);
    writeDivisor(saved_.divisorLow, saved_.divisorHigh);
    io_.in(reg(kData));
    io_.out(reg(kInterruptEnable), saved_.interruptEnable);
    if (fifoFlag_ != 1)
        io_.out(reg(kFifoControl), 0x00);
    io_.out(reg(kLineControl), saved_.lineControl);
    io_.out(reg(kModemControl), saved_.modemControl);
    io_.out(reg(kLineStatus), saved_.lineStatus);
    io_.out(reg(kModemStatus), saved_.modemStatus);
    open_ = false;
    io_.enableInterrupts();
}

void UartDriver::interrupt()
{
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        const std::uint8_t id = io_.in(reg(kInterruptId));
        if (id & kNoInterruptPending)
            break;
        switch (id & kInterruptCause) {
        case kCauseModemStatus:
            carrierDetect_ = (io_.in(reg(kModemStatus)) & kCarrierDetect) != 0;
            break;
        case kCauseReceivedData:
        case kCauseCharacterTimeout:
            receiveBytes();
            break;
        case kCauseTransmitterEmpty:
            sendBytes();
            break;
        case kCauseLineStatus:
            if (io_.in(reg(kLineStatus)) & kLineErrors)
                ++lineErrors_;
            break;
        default:
            break;
        }
    }
    io_.out(pic::kCommandPort, pic::kEndOfInterrupt);
}

void UartDriver::receiveBytes()
{
    for (int reads = 0; reads < kMaxReadsPerPass && (io_.in(reg(kLineStatus)) & kDataReady); ++reads) {
        const std::uint8_t byte = io_.in(reg(kData));
        if (!receiveRing_.push(byte)) {
            ++overruns_;
            io_.in(reg(kLineStatus));
        }
    }
}

void UartDriver::sendBytes()
{
    for (int sent = 0; sent < fifoFlag_; ++sent) {
        const auto byte = transmitRing_.pop();
        if (!byte)
            break;
        io_.out(reg(kData), *byte);
    }
}

} // namespace portreset
