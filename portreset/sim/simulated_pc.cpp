/*
 * Simulates the parts of a PC the utility touches: four COM slots, the master 8259 and the vector
 * table. Every in and out goes through record, which logs it, calls the observer, turns rising
 * UART interrupt lines into 8259 requests, and delivers unmasked requests through the vectors.
 * Changes a test makes on a UART, such as received bytes or modem lines, reach the same two steps
 * through the notifier set in install. So an interrupt can arrive between any two accesses.
 */
#include "portreset/sim/simulated_pc.h"

#include <stdexcept>

#include "portreset/com_ports.h"
#include "portreset/uart_registers.h"

namespace portreset::sim {

SimulatedPc::SimulatedPc()
    : defaultHandler_(*this)
{
    for (std::size_t i = 0; i < slots_.size(); ++i)
        slots_[i] = Slot{kComPorts[i].base, kComPorts[i].irq, nullptr};
    // Every vector starts at the default handler, so a stray interrupt is acknowledged and counted
    // rather than thrown on as an empty vector.
    vectors_.fill(&defaultHandler_);
}

SimulatedUart& SimulatedPc::install(int comNumber, UartModel model)
{
    // at() throws std::out_of_range for a number outside 1..4.
    Slot& slot = slots_.at(static_cast<std::size_t>(comNumber - 1));
    slot.uart = std::make_unique<SimulatedUart>(model);
    slot.uart->setChangeNotifier([this] {
        sampleInterruptLines();
        deliverInterrupts();
    });
    return *slot.uart;
}

SimulatedUart* SimulatedPc::uart(int comNumber)
{
    return slots_.at(static_cast<std::size_t>(comNumber - 1)).uart.get();
}

std::string SimulatedPc::claim(const std::vector<ComPort>& ports)
{
    // A refused claim records no bases.
    if (!refusal_.empty())
        return refusal_;
    for (const ComPort& port : ports)
        claimedBases_.push_back(port.base);
    return {};
}

SimulatedPc::Slot* SimulatedPc::slotFor(std::uint16_t port)
{
    for (Slot& slot : slots_) {
        if (port >= slot.base && port < slot.base + 8)
            return &slot;
    }
    return nullptr;
}

std::uint8_t SimulatedPc::in(std::uint16_t port)
{
    std::uint8_t value = 0xFF;  // nothing drives the bus
    if (port == pic::kMaskPort) {
        value = picMask_;
    } else if (port == pic::kCommandPort) {
        value = requests_;  // the 8259 reads out its request register by default
    } else if (Slot* slot = slotFor(port); slot && slot->uart) {
        value = slot->uart->read(port - slot->base);
    }
    record(inAccess(port, value));
    return value;
}

void SimulatedPc::out(std::uint16_t port, std::uint8_t value)
{
    if (port == pic::kMaskPort) {
        picMask_ = value;
    } else if (port == pic::kCommandPort) {
        // Non-specific EOI ends the highest-priority interrupt in service.
        if (value == pic::kEndOfInterrupt && inService_)
            inService_ &= static_cast<std::uint8_t>(inService_ - 1);
    } else if (Slot* slot = slotFor(port); slot && slot->uart) {
        slot->uart->write(port - slot->base, value);
    }
    record(outAccess(port, value));
}

void SimulatedPc::record(const IoAccess& access)
{
    accesses_.push_back(access);
    if (observer_)
        observer_(access);
    // Runs after the observer, so anything the observer changed on a UART is seen before delivery.
    sampleInterruptLines();
    deliverInterrupts();
}

void SimulatedPc::setVector(std::uint8_t number, InterruptHandler* handler)
{
    vectors_[number] = handler;
    ++vectorChanges_;
}

void SimulatedPc::enableInterrupts()
{
    interruptsEnabled_ = true;
    deliverInterrupts();
}

void SimulatedPc::sampleInterruptLines()
{
    std::uint8_t levels = 0;
    for (const Slot& slot : slots_) {
        if (slot.uart && slot.uart->interruptLine())
            levels |= picMaskBitFor(slot.irq);
    }
    // Edge-triggered: only a rising line makes a request.
    requests_ |= levels & static_cast<std::uint8_t>(~lineLevels_);
    lineLevels_ = levels;
}

void SimulatedPc::deliverInterrupts()
{
    // A handler's own in and out calls come back through record; this guard stops them from
    // nesting deliveries, and the outer loop picks up any request they raised.
    if (delivering_)
        return;
    delivering_ = true;
    while (interruptsEnabled_) {
        const auto deliverable = static_cast<std::uint8_t>(requests_ & ~picMask_);
        if (!deliverable)
            break;
        // x & -x keeps the lowest set bit: deliverable 0x18 gives 0x08, so IRQ 3 goes before IRQ
        // 4.
        const std::uint8_t bit = deliverable & static_cast<std::uint8_t>(-deliverable);  // lowest IRQ first
        // An interrupt in service blocks itself and every lower-priority (higher-numbered) one.
        if (inService_ && (inService_ & static_cast<std::uint8_t>(-inService_)) <= bit)
            break;
        requests_ &= static_cast<std::uint8_t>(~bit);
        inService_ |= bit;
        int irq = 0;
        // Turns the single bit into its IRQ number: 0x08 gives 3, which maps to vector 11.
        while ((1u << irq) != bit)
            ++irq;
        InterruptHandler* handler = vectors_[interruptVectorFor(irq)];
        if (!handler)
            throw std::logic_error("interrupt taken through an empty vector");
        interruptsEnabled_ = false;  // the CPU clears IF on entry and IRET restores it
        handler->interrupt();
        interruptsEnabled_ = true;
    }
    delivering_ = false;
}

void SimulatedPc::DefaultHandler::interrupt()
{
    ++calls;
    // Going through out puts the acknowledgement in accesses() like any other write.
    pc.out(pic::kCommandPort, pic::kEndOfInterrupt);
}

} // namespace portreset::sim
