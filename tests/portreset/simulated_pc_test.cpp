#include <gtest/gtest.h>

#include "portreset/sim/simulated_pc.h"
#include "sim_helpers.h"

// The simulated PC is the ground the other tests stand on; these pin the hardware behaviour
// they rely on.
namespace portreset::sim {
namespace {

using test::PreviousHandler;

// Serves COM1 like a minimal driver: empties the UART, then acknowledges.
struct DrainingHandler final : InterruptHandler {
    explicit DrainingHandler(SimulatedPc& pc) : pc(pc) {}
    void interrupt() override
    {
        ++calls;
        while (!(pc.in(0x3FA) & 0x01)) {
            while (pc.in(0x3FD) & 0x01)
                pc.in(0x3F8);
        }
        pc.out(0x20, 0x20);
    }
    SimulatedPc& pc;
    int calls = 0;
};

TEST(SimulatedPc, AnEmptySlotReadsFloatingBusAndIgnoresWrites)
{
    SimulatedPc pc;
    pc.install(2, UartModel::Uart16550A);
    for (std::uint16_t port = 0x3F8; port < 0x400; ++port) {
        pc.out(port, 0x0F);
        EXPECT_EQ(pc.in(port), 0xFF) << std::hex << port;
    }
    EXPECT_EQ(pc.accesses().size(), 16u);
}

TEST(SimulatedPc, DivisorLatchSwitchesOffsetsZeroAndOne)
{
    SimulatedPc pc;
    SimulatedUart& uart = pc.install(1, UartModel::Uart16450);
    pc.out(0x3FB, 0x83);
    pc.out(0x3F8, 0x80);
    pc.out(0x3F9, 0x01);
    pc.out(0x3FB, 0x03);
    pc.out(0x3F9, 0xFF);
    EXPECT_EQ(uart.divisor(), 384);
    EXPECT_EQ(pc.in(0x3F9), 0x0F);  // only four enable bits exist
    pc.out(0x3FB, 0x83);
    EXPECT_EQ(pc.in(0x3F8), 0x80);
    EXPECT_EQ(pc.in(0x3F9), 0x01);
}

TEST(SimulatedPc, InterruptIdentificationFollowsTheChipsPriorities)
{
    SimulatedPc pc;
    SimulatedUart& uart = pc.install(1, UartModel::Uart16450);
    pc.out(0x3F9, 0x0F);
    uart.setModemInputs(0x80);
    uart.receive("a");
    uart.signalLineError(0x02);
    EXPECT_EQ(pc.in(0x3FA), 0x06);  // line status first
    pc.in(0x3FD);
    EXPECT_EQ(pc.in(0x3FA), 0x04);  // then received data
    pc.in(0x3F8);
    EXPECT_EQ(pc.in(0x3FA), 0x02);  // then transmitter empty, cleared by this read
    EXPECT_EQ(pc.in(0x3FA), 0x00);  // then modem status
    EXPECT_EQ(pc.in(0x3FE), 0x88);
    EXPECT_EQ(pc.in(0x3FA), 0x01);
}

TEST(SimulatedPc, FifoIdentificationBitsTellTheModelsApart)
{
    const std::pair<UartModel, std::uint8_t> cases[] = {
        {UartModel::Uart8250, 0x01}, {UartModel::Uart16450, 0x01}, {UartModel::Uart16550, 0x81}, {UartModel::Uart16550A, 0xC1}};
    for (const auto& [model, id] : cases) {
        SimulatedPc pc;
        pc.install(1, model);
        pc.out(0x3FA, 0xC1);
        EXPECT_EQ(pc.in(0x3FA), id) << static_cast<int>(model);
    }
}

TEST(SimulatedPc, AMaskedRequestIsHeldUntilUnmaskedAndInterruptsEnabled)
{
    SimulatedPc pc;
    SimulatedUart& uart = pc.install(1, UartModel::Uart8250);
    DrainingHandler handler(pc);
    pc.setVector(0x0C, &handler);
    pc.out(0x3F9, 0x01);
    pc.out(0x3FC, 0x08);
    uart.receive("x");
    EXPECT_EQ(handler.calls, 0);  // IRQ 4 masked

    pc.disableInterrupts();
    pc.out(0x21, 0xA8);
    EXPECT_EQ(handler.calls, 0);  // CPU interrupts off
    pc.enableInterrupts();
    EXPECT_EQ(handler.calls, 1);
    EXPECT_EQ(uart.receiveLevel(), 0u);
    EXPECT_EQ(pc.picInService(), 0);
    EXPECT_TRUE(pc.interruptsEnabled());
}

TEST(SimulatedPc, WithoutOut2OrWithAnUnservedLineNoFurtherInterruptArrives)
{
    SimulatedPc pc;
    SimulatedUart& uart = pc.install(1, UartModel::Uart8250);
    PreviousHandler ignoring;  // neither serves the UART nor acknowledges
    pc.setVector(0x0C, &ignoring);
    pc.setPicMask(0x00);
    pc.out(0x3F9, 0x01);
    uart.receive("a");
    EXPECT_EQ(ignoring.calls, 0);  // OUT2 off: the interrupt never reaches the bus

    pc.out(0x3FC, 0x08);
    EXPECT_EQ(ignoring.calls, 1);
    uart.receive("b");
    EXPECT_EQ(ignoring.calls, 1);  // the line never fell, so there is no new edge
    EXPECT_EQ(pc.picInService(), 0x10);
}

} // namespace
} // namespace portreset::sim
