/*
 * Checks the state run leaves a port in. For each COM port and each UART model, the chip starts
 * with another program's settings, and afterwards it must have interrupts and modem control off,
 * 8N1 line control, divisor 384, the FIFO off and its interrupt line low. The vector, PIC mask,
 * in-service register and CPU interrupt flag must be as they were found, and the previous handler
 * must never have been called. The second test starts from several PIC masks and requires that the
 * mask comes back unchanged, with the IRQ bit cleared at some point during the run.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "portreset/port_reset.h"
#include "portreset/sim/simulated_pc.h"
#include "sim_helpers.h"

namespace portreset {
namespace {

using namespace test;
using sim::UartModel;

// A port as another program might leave it: 2400 baud 7E1, DTR/RTS/OUT2 on, receive and line
// status interrupts enabled, FIFO on where there is one.
void leaveBusy(sim::SimulatedPc& pc, std::uint16_t base)
{
    // Setting bit 7 of line control makes offsets 0 and 1 address the divisor latch, so the next
    // two writes set the divisor to 48.
    pc.out(base + 3, 0x80);
    pc.out(base + 0, 48);
    pc.out(base + 1, 0);
    // Bit 7 is clear here, so the write at offset 1 that follows reaches the interrupt enable
    // register instead of the divisor.
    pc.out(base + 3, 0x1A);
    pc.out(base + 1, 0x05);
    // Turns the FIFO on; on models without one, the later fifoEnabled check still expects false.
    pc.out(base + 2, 0x81);
    pc.out(base + 4, 0x0B);
    // Empties the log so that only run's own accesses are recorded.
    pc.clearAccesses();
}

TEST(ResetState, EveryUartModelEndsQuietAt300BaudWithVectorAndMaskAsFound)
{
    const UartModel models[] = {UartModel::Uart8250, UartModel::Uart16450, UartModel::Uart16550, UartModel::Uart16550A};
    for (const ComPort& port : kComPorts) {
        for (const UartModel model : models) {
            SCOPED_TRACE("COM" + std::to_string(port.number) + " model " + std::to_string(static_cast<int>(model)));
            sim::SimulatedPc pc;
            sim::SimulatedUart& uart = pc.install(port.number, model);
            leaveBusy(pc, port.base);
            PreviousHandler owner;
            pc.setVector(interruptVectorFor(port.irq), &owner);
            const std::uint8_t maskBefore = pc.picMask();

            std::ostringstream out;
            std::ostringstream err;
            ASSERT_EQ(run({std::to_string(port.number)}, pc, out, err), kExitOk);

            EXPECT_EQ(out.str(), "\nResetting port COM" + std::to_string(port.number) + ".\n");
            EXPECT_EQ(uart.interruptEnable(), 0x00);
            EXPECT_EQ(uart.modemControl(), 0x00);
            EXPECT_EQ(uart.lineControl(), 0x03);
            // Divisor 384 is the 300-baud value, the same pair that setSpeed is held to in the
            // driver tests.
            EXPECT_EQ(uart.divisor(), 384);
            EXPECT_FALSE(uart.fifoEnabled());
            EXPECT_FALSE(uart.interruptLine());
            EXPECT_EQ(pc.vector(interruptVectorFor(port.irq)), &owner);
            EXPECT_EQ(pc.picMask(), maskBefore);
            EXPECT_EQ(pc.picInService(), 0);
            EXPECT_TRUE(pc.interruptsEnabled());
            EXPECT_EQ(owner.calls, 0);
        }
    }
}

TEST(ResetState, TheIrqMaskBitIsLeftAsFound)
{
    // Unmasked: another driver (a mouse on COM1's IRQ, say) is using the line.
    for (const std::uint8_t maskBefore : {std::uint8_t{0xB8}, std::uint8_t{0xA8}, std::uint8_t{0x00}, std::uint8_t{0xFF}}) {
        SCOPED_TRACE(static_cast<int>(maskBefore));
        sim::SimulatedPc pc;
        pc.install(1, UartModel::Uart16550A);
        pc.setPicMask(maskBefore);
        std::ostringstream out;
        std::ostringstream err;
        run({"1"}, pc, out, err);
        EXPECT_EQ(pc.picMask(), maskBefore);
        // The write must appear even when bit 0x10 is already clear: 0xB8 and 0xFF lose the bit
        // (0xB8 becomes 0xA8), while for 0xA8 and 0x00 the value written equals the value found.
        EXPECT_TRUE(std::count(pc.accesses().begin(), pc.accesses().end(), outAccess(0x21, maskBefore & ~0x10)) >= 1)
            << "the IRQ was not unmasked while the port was open";
    }
}

} // namespace
} // namespace portreset
