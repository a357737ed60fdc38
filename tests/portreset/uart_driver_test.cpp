/*
 * Tests UartDriver directly on a simulated PC. Opening the driver detects the chip and its FIFO,
 * takes over the IRQ vector, unmasks the IRQ and enables all four interrupts. The driver's
 * interrupt handler then fills a receive ring, counts overruns and line errors, and tracks
 * carrier. When sending, the driver writes at most fifoFlag bytes per transmitter interrupt, and
 * setSpeed accepts only the listed speeds. Closing or destroying the driver, and a failed presence
 * test, leave the vector, mask and registers as they were found. The fixture puts a 16550A at COM1
 * with a previous owner on vector 0x0C.
 */
#include <gtest/gtest.h>

#include <string>

#include "portreset/sim/simulated_pc.h"
#include "portreset/uart_driver.h"
#include "portreset/uart_registers.h"
#include "sim_helpers.h"

namespace portreset {
namespace {

using namespace test;
using sim::UartModel;

// The first entry is used as COM1: base 0x3F8, whose vector is 0x0C throughout these tests.
constexpr ComPort kCom1 = kComPorts[0];

class UartDriverTest : public ::testing::Test {
protected:
    UartDriverTest()
        : uart(pc.install(1, UartModel::Uart16550A))
    {
        pc.setVector(0x0C, &owner);
    }

    // pc must be declared before uart, because uart is bound in the initializer list to the chip
    // that pc.install creates.
    sim::SimulatedPc pc;
    sim::SimulatedUart& uart;
    PreviousHandler owner;
};

TEST(UartDriverFifo, FifoFlagIsSixteenOnlyOnThe16550Family)
{
    // A 16550 counts as having a FIFO too, even though its identification bits differ from a
    // 16550A's.
    const std::pair<UartModel, int> cases[] = {
        {UartModel::Uart8250, 1}, {UartModel::Uart16450, 1}, {UartModel::Uart16550, 16}, {UartModel::Uart16550A, 16}};
    for (const auto& [model, flag] : cases) {
        sim::SimulatedPc pc;
        pc.install(1, model);
        UartDriver driver(pc, kCom1);
        ASSERT_TRUE(driver.open());
        EXPECT_EQ(driver.fifoFlag(), flag) << static_cast<int>(model);
    }
}

TEST_F(UartDriverTest, OpenInstallsTheHandlerUnmasksTheIrqAndEnablesTheFourInterrupts)
{
    UartDriver driver(pc, kCom1);
    ASSERT_TRUE(driver.open());
    EXPECT_TRUE(driver.isOpen());
    EXPECT_EQ(pc.vector(0x0C), &driver);
    EXPECT_EQ(pc.picMask() & 0x10, 0);
    // 0x0F enables all four interrupt sources; modem control 0x08 is OUT2 alone.
    EXPECT_EQ(uart.interruptEnable(), 0x0F);
    EXPECT_EQ(uart.modemControl(), 0x08);
    EXPECT_EQ(owner.calls, 0);
}

TEST_F(UartDriverTest, ReceivedBytesReachTheRingThroughTheInterrupt)
{
    UartDriver driver(pc, kCom1);
    ASSERT_TRUE(driver.open());

    uart.receive("hello, world");  // under the trigger level: a time-out
    uart.receive("0123456789ABCDEF");  // a full FIFO at once: received data
    EXPECT_EQ(uart.receiveLevel(), 0u);
    EXPECT_EQ(pc.picInService(), 0);
    // 12 bytes that end in a time-out plus 16 that fill the FIFO make 28, all taken through the
    // interrupt.
    EXPECT_EQ(driver.received(), 28u);

    std::string taken;
    while (const auto byte = driver.takeReceived())
        taken.push_back(static_cast<char>(*byte));
    EXPECT_EQ(taken, "hello, world0123456789ABCDEF");
    EXPECT_EQ(driver.overruns(), 0u);
}

TEST(UartDriverRing, AFullReceiveRingCountsOverrunsAndKeepsTheFirst400Bytes)
{
    sim::SimulatedPc pc;
    sim::SimulatedUart& uart = pc.install(1, UartModel::Uart8250);
    UartDriver driver(pc, kCom1);
    ASSERT_TRUE(driver.open());

    std::string sent;
    // The 8250 has no FIFO, so every byte raises its own interrupt.
    for (int i = 0; i < 410; ++i) {
        sent.push_back(static_cast<char>('a' + i % 26));
        uart.receive(sent.substr(sent.size() - 1));  // one byte, one interrupt, as without a FIFO
    }
    EXPECT_EQ(driver.received(), UartDriver::kReceiveRoom);
    // 410 bytes into a 400-byte ring gives 10 overruns; the later bytes are dropped, not the
    // earlier ones, and the chip is still drained.
    EXPECT_EQ(driver.overruns(), 10u);
    EXPECT_EQ(uart.receiveLevel(), 0u);

    std::string taken;
    while (const auto byte = driver.takeReceived())
        taken.push_back(static_cast<char>(*byte));
    EXPECT_EQ(taken, sent.substr(0, 400));
}

TEST_F(UartDriverTest, LineErrorsAndCarrierAreTakenFromTheirInterrupts)
{
    UartDriver driver(pc, kCom1);
    ASSERT_TRUE(driver.open());
    EXPECT_FALSE(driver.carrierDetect());

    // 0x80 sets carrier; 0x30 keeps CTS and DSR but clears carrier, and both changes reach the
    // driver through the modem status interrupt.
    uart.setModemInputs(0x80);
    EXPECT_TRUE(driver.carrierDetect());
    uart.setModemInputs(0x30);  // CTS and DSR change, carrier lost
    EXPECT_FALSE(driver.carrierDetect());

    uart.signalLineError(0x08);  // framing
    uart.signalLineError(0x04);  // parity
    // Each error is counted once, and zero in service shows each interrupt was acknowledged.
    EXPECT_EQ(driver.lineErrors(), 2u);
    EXPECT_EQ(pc.picInService(), 0);
}

TEST(UartDriverTransmit, SendsAtMostTheFifoFlagBytesPerTransmitterInterrupt)
{
    for (const UartModel model : {UartModel::Uart8250, UartModel::Uart16550A}) {
        SCOPED_TRACE(static_cast<int>(model));
        sim::SimulatedPc pc;
        sim::SimulatedUart& uart = pc.install(1, model);
        UartDriver driver(pc, kCom1);
        ASSERT_TRUE(driver.open());
        const std::string text = "twenty bytes of text";
        for (const char c : text)
            ASSERT_TRUE(driver.queueForSending(static_cast<std::uint8_t>(c)));
        pc.clearAccesses();

        // The transmitter is already empty, so re-enabling its interrupt raises one at once and
        // starts the sending.
        pc.out(0x3F9, 0x0F);  // re-enabling the interrupt with the transmitter empty raises it

        EXPECT_EQ(uart.transmitted(), text);
        int longestBurst = 0;
        int burst = 0;
        for (const IoAccess& access : pc.accesses()) {
            // A burst counts consecutive writes to the transmit register and restarts at any other
            // access; with 20 bytes, the 16550A sends 16, then 4.
            burst = access.kind == IoAccess::Kind::Out && access.port == 0x3F8 ? burst + 1 : 0;
            longestBurst = std::max(longestBurst, burst);
        }
        EXPECT_EQ(longestBurst, driver.fifoFlag());
    }
}

TEST_F(UartDriverTest, SetSpeedWritesTheDivisorOfStandardSpeedsOnly)
{
    UartDriver driver(pc, kCom1);
    ASSERT_TRUE(driver.open());
    // 2000 baud gives 58, the nearest whole divisor to 57.6; the others divide exactly.
    const std::pair<long, int> known[] = {{19200, 6}, {9600, 12}, {2000, 58}, {300, 384}, {150, 768}};
    for (const auto& [baud, divisor] : known) {
        ASSERT_TRUE(driver.setSpeed(baud));
        EXPECT_EQ(uart.divisor(), divisor) << baud;
        // The divisor latch bit must be cleared again after each speed change.
        EXPECT_EQ(uart.lineControl() & 0x80, 0) << baud;
    }
    pc.clearAccesses();
    for (const long baud : {110L, 115200L, 0L, -300L})
        EXPECT_FALSE(driver.setSpeed(baud)) << baud;
    // Rejected speeds make no access at all.
    EXPECT_TRUE(pc.accesses().empty());
}

TEST_F(UartDriverTest, CloseRestoresWhatOpenFound)
{
    // Sets up an earlier state: divisor 0x30, line control 0x1B, interrupts 0x05 and modem control
    // 0x03 with OUT2 off.
    pc.out(0x3FB, 0x80);
    pc.out(0x3F8, 0x30);
    pc.out(0x3F9, 0x00);
    pc.out(0x3FB, 0x1B);
    pc.out(0x3F9, 0x05);
    pc.out(0x3FC, 0x03);
    const std::uint8_t mask = pc.picMask();

    UartDriver driver(pc, kCom1);
    ASSERT_TRUE(driver.open());
    driver.setSpeed(300);
    driver.close();

    EXPECT_FALSE(driver.isOpen());
    EXPECT_EQ(pc.vector(0x0C), &owner);
    EXPECT_EQ(pc.picMask(), mask);
    EXPECT_EQ(uart.divisor(), 0x30);
    EXPECT_EQ(uart.lineControl(), 0x1B);
    EXPECT_EQ(uart.interruptEnable(), 0x05);
    EXPECT_EQ(uart.modemControl(), 0x03);
    EXPECT_FALSE(uart.fifoEnabled());
}

TEST_F(UartDriverTest, ADriverDestroyedWhileOpenPutsTheVectorBack)
{
    {
        UartDriver driver(pc, kCom1);
        ASSERT_TRUE(driver.open());
        ASSERT_EQ(pc.vector(0x0C), &driver);
    }
    EXPECT_EQ(pc.vector(0x0C), &owner);
    // The destructor alone puts the vector back and masks IRQ 4 again.
    EXPECT_EQ(pc.picMask() & 0x10, 0x10);
}

TEST(UartDriverPresence, AnEmptySlotFailsAndLeavesTheVectorAndMaskAsFound)
{
    for (const ComPort& port : kComPorts) {
        SCOPED_TRACE(port.number);
        sim::SimulatedPc pc;  // nothing installed
        PreviousHandler owner;
        pc.setVector(interruptVectorFor(port.irq), &owner);
        const std::uint8_t mask = pc.picMask();
        {
            UartDriver driver(pc, port);
            EXPECT_FALSE(driver.open());
            EXPECT_FALSE(driver.isOpen());
            EXPECT_EQ(pc.vector(interruptVectorFor(port.irq)), &owner);
        }
        EXPECT_EQ(pc.vector(interruptVectorFor(port.irq)), &owner);
        // Three changes: the test's own setVector, then open installing its handler, then putting
        // the owner back.
        EXPECT_EQ(pc.vectorChanges(), 3);  // ours set and put back once
        EXPECT_EQ(pc.picMask(), mask);
        // The mask port is never read or written, so a failed open leaves the mask untouched.
        for (const IoAccess& access : pc.accesses())
            EXPECT_NE(access.port, pic::kMaskPort);
    }
}

TEST(UartDriverPresence, AFailedTestPutsBackEveryRegisterItWrote)
{
    struct Case {
        UartModel model;
        bool fifoBefore;
    };
    // One 16550A starts with its FIFO on, so the restore must re-enable a FIFO that was found on
    // and leave one found off.
    const Case cases[] = {{UartModel::Uart8250, false}, {UartModel::Uart16550A, false}, {UartModel::Uart16550A, true},
                          {UartModel::Uart16550, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.model) * 10 + c.fifoBefore);
        sim::SimulatedPc pc;
        sim::SimulatedUart& uart = pc.install(1, c.model);
        pc.out(0x3FB, 0x80);
        pc.out(0x3F8, 0x30);
        pc.out(0x3F9, 0x00);
        pc.out(0x3FB, 0x1B);
        pc.out(0x3F9, 0x05);
        pc.out(0x3FC, 0x0B);
        if (c.fifoBefore)
            pc.out(0x3FA, 0xC1);
        // Makes the interrupt-enable readback fail, so that the presence test fails after the
        // registers have been written.
        uart.breakInterruptEnableReadback();
        PreviousHandler owner;
        pc.setVector(0x0C, &owner);
        const std::uint8_t mask = pc.picMask();

        UartDriver driver(pc, kCom1);
        EXPECT_FALSE(driver.open());

        EXPECT_EQ(pc.vector(0x0C), &owner);
        EXPECT_EQ(pc.picMask(), mask);
        EXPECT_EQ(uart.lineControl(), 0x1B);
        EXPECT_EQ(uart.divisor(), 0x30);
        EXPECT_EQ(uart.interruptEnable(), 0x05);
        EXPECT_EQ(uart.modemControl(), 0x0B);
        EXPECT_EQ(uart.fifoEnabled(), c.fifoBefore);
        // CPU interrupts must be on again after the failed open.
        EXPECT_TRUE(pc.interruptsEnabled());
    }
}

} // namespace
} // namespace portreset
