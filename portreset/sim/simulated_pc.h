#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "portreset/port_io.h"
#include "portreset/sim/simulated_uart.h"

namespace portreset::sim {

// One access to an I/O port as the CPU made it.
struct IoAccess {
    enum class Kind { In, Out };
    Kind kind;
    std::uint16_t port;
    std::uint8_t value;
    bool operator==(const IoAccess&) const = default;
};

inline IoAccess inAccess(std::uint16_t port, std::uint8_t value) { return {IoAccess::Kind::In, port, value}; }
inline IoAccess outAccess(std::uint16_t port, std::uint8_t value) { return {IoAccess::Kind::Out, port, value}; }

// A PC as far as the utility sees it: UARTs in the four COM slots (each may be left empty, when
// the bus reads 0xFF), the master 8259 with its mask register and edge-triggered requests, an
// interrupt vector table, and the CPU's interrupt flag. Interrupts are delivered between
// accesses, with the flag cleared while a handler runs, as the CPU does.
class SimulatedPc final : public PortIo {
public:
    SimulatedPc();  // every COM slot empty, IRQ 3 and 4 masked as a BIOS leaves them
    SimulatedPc(const SimulatedPc&) = delete;
    SimulatedPc& operator=(const SimulatedPc&) = delete;

    SimulatedUart& install(int comNumber, UartModel model);
    SimulatedUart* uart(int comNumber);

    // The handler every vector points at until someone sets it: acknowledges and counts.
    InterruptHandler* defaultHandler() { return &defaultHandler_; }
    int defaultHandlerCalls() const { return defaultHandler_.calls; }

    std::uint8_t picMask() const { return picMask_; }
    void setPicMask(std::uint8_t mask) { picMask_ = mask; }
    std::uint8_t picInService() const { return inService_; }
    bool interruptsEnabled() const { return interruptsEnabled_; }

    const std::vector<IoAccess>& accesses() const { return accesses_; }
    void clearAccesses() { accesses_.clear(); }
    int vectorChanges() const { return vectorChanges_; }
    const std::vector<std::uint16_t>& claimedBases() const { return claimedBases_; }

    // Called after every access is logged, before interrupts are delivered; a test uses it to
    // make the far end act at a chosen point.
    void setAccessObserver(std::function<void(const IoAccess&)> observer) { observer_ = std::move(observer); }
    // Makes claim() refuse, as an unprivileged process would be refused.
    void refuseAccess(std::string why) { refusal_ = std::move(why); }

    std::string claim(const std::vector<ComPort>& ports) override;
    std::uint8_t in(std::uint16_t port) override;
    void out(std::uint16_t port, std::uint8_t value) override;
    InterruptHandler* vector(std::uint8_t number) const override { return vectors_[number]; }
    void setVector(std::uint8_t number, InterruptHandler* handler) override;
    void disableInterrupts() override { interruptsEnabled_ = false; }
    void enableInterrupts() override;

private:
    struct Slot {
        std::uint16_t base;
        int irq;
        std::unique_ptr<SimulatedUart> uart;
    };
    struct DefaultHandler final : InterruptHandler {
        explicit DefaultHandler(SimulatedPc& pc) : pc(pc) {}
        void interrupt() override;
        SimulatedPc& pc;
        int calls = 0;
    };

    Slot* slotFor(std::uint16_t port);
    void record(const IoAccess& access);
    void sampleInterruptLines();
    void deliverInterrupts();

    std::array<Slot, 4> slots_;
    std::array<InterruptHandler*, 256> vectors_{};
    DefaultHandler defaultHandler_;
    std::uint8_t picMask_ = 0xB8;
    std::uint8_t requests_ = 0;   // 8259 IRR
    std::uint8_t inService_ = 0;  // 8259 ISR
    std::uint8_t lineLevels_ = 0; // last sampled level of each IRQ line, for edge detection
    bool interruptsEnabled_ = true;
    bool delivering_ = false;
    std::vector<IoAccess> accesses_;
    int vectorChanges_ = 0;
    std::vector<std::uint16_t> claimedBases_;
    std::string refusal_;
    std::function<void(const IoAccess&)> observer_;
};

} // namespace portreset::sim
