/*
 * Drives run end to end on a simulated PC and checks its exit status, what it prints and every I/O
 * access it makes. Named ports are reset in COM order and once each. No argument, a bad argument
 * or refused port access touches nothing. Only the named ports are claimed, and a missing port is
 * reported and skipped. One test pins the full register-by-register trace of resetting COM1, and
 * another pins the receive path while the port is open. The RunTest fixture installs a 16550A in
 * all four slots and wraps run so that its output is captured as strings.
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

// The bad-argument message ends with a BEL after its newline.
constexpr const char* kArgumentMessage = "\nValid command line arguments are: 1 2 3 4\n\a";

struct Result {
    int status;
    std::string out;
    std::string err;
};

class RunTest : public ::testing::Test {
protected:
    RunTest()
    {
        // With a chip in every slot, any valid argument finds a port; RunAbsentPort builds its own
        // PC to leave slots empty.
        for (int com = 1; com <= 4; ++com)
            pc.install(com, UartModel::Uart16550A);
    }

    Result run(const std::vector<std::string>& args)
    {
        std::ostringstream out;
        std::ostringstream err;
        // The qualified name is needed because the member run hides the namespace function inside
        // the class.
        const int status = portreset::run(args, pc, out, err);
        return {status, out.str(), err.str()};
    }

    sim::SimulatedPc pc;
};

TEST_F(RunTest, ResetsTheNamedPortsInPortOrderEachOnce)
{
    struct Case {
        std::vector<std::string> args;
        std::string out;
        std::vector<std::uint16_t> bases;
    };
    // Output and bases follow port order, not argument order: {"3","1"} resets COM1 first, and the
    // repeated 2 and 4 are reset once.
    const Case cases[] = {
        {{"3", "1"}, "\nResetting port COM1.\nResetting port COM3.\n", {0x3F8, 0x3E8}},
        {{"2", "2"}, "\nResetting port COM2.\n", {0x2F8}},
        {{"4", "3", "2", "1", "4"},
         "\nResetting port COM1.\nResetting port COM2.\nResetting port COM3.\nResetting port COM4.\n",
         {0x3F8, 0x2F8, 0x3E8, 0x2E8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        // The fixture's PC is reused across cases, so the log is emptied to keep each case's
        // accesses apart.
        pc.clearAccesses();
        const Result result = run(c.args);
        EXPECT_EQ(result.status, kExitOk);
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, "");
        // basesInOrderTouched drops controller ports below 0x100 and collapses only consecutive
        // repeats, so a base that came back after another port would appear twice; equality
        // therefore also shows that ports were not interleaved.
        EXPECT_EQ(basesInOrderTouched(pc), c.bases);
        for (const std::uint16_t base : c.bases)
            EXPECT_EQ(countOccurrences(pc.accesses(), quietProgramming(base)), 1) << std::hex << base;
    }
}

TEST_F(RunTest, NoArgumentPrintsAnEmptyLineAndTouchesNothing)
{
    const Result result = run({});
    EXPECT_EQ(result.status, kExitOk);
    EXPECT_EQ(result.out, "\n");
    EXPECT_TRUE(pc.accesses().empty());
    EXPECT_EQ(pc.vectorChanges(), 0);
}

TEST_F(RunTest, BadArgumentPrintsTheValidArgumentsAndTouchesNoPort)
{
    // The last case has two valid arguments before an empty one, which parses to 0; since nothing
    // is touched, the whole line must be checked before any port is used.
    const std::vector<std::vector<std::string>> bad = {{"5"}, {"x"}, {"1", "5"}, {"0"}, {"-3"}, {"65537"}, {"2", "1", ""}};
    for (const auto& args : bad) {
        SCOPED_TRACE(::testing::PrintToString(args));
        const Result result = run(args);
        EXPECT_EQ(result.status, kExitBadArgument);
        EXPECT_EQ(result.out, kArgumentMessage);
        EXPECT_TRUE(pc.accesses().empty());
        EXPECT_EQ(pc.vectorChanges(), 0);
        // No claim is made either, so the checks come before port access is requested.
        EXPECT_TRUE(pc.claimedBases().empty());
    }
}

TEST_F(RunTest, RefusedPortAccessIsReportedAndTouchesNothing)
{
    // Makes the claim fail with this text, which run then prefixes with its own name on the error
    // stream.
    pc.refuseAccess("no access to the I/O ports of COM1 at 0x3F8 (Operation not permitted)");
    const Result result = run({"1"});
    EXPECT_EQ(result.status, kExitNoPortAccess);
    // Even on refusal, the output keeps the opening newline.
    EXPECT_EQ(result.out, "\n");
    EXPECT_EQ(result.err, "portreset: no access to the I/O ports of COM1 at 0x3F8 (Operation not permitted)\n");
    EXPECT_TRUE(pc.accesses().empty());
    EXPECT_EQ(pc.vectorChanges(), 0);
}

TEST_F(RunTest, ClaimsExactlyTheNamedPortsBeforeTouchingThem)
{
    run({"4", "2"});
    // The claims follow port order (COM2, then COM4) even though the arguments name 4 first.
    EXPECT_EQ(pc.claimedBases(), (std::vector<std::uint16_t>{0x2F8, 0x2E8}));
    for (const IoAccess& access : pc.accesses())
        EXPECT_TRUE(access.port < 0x100 || touches(access, 0x2F8) || touches(access, 0x2E8)) << std::hex << access.port;
}

TEST(RunAbsentPort, ReportsTheMissingPortAndGoesOnWithTheNext)
{
    sim::SimulatedPc pc;
    pc.install(1, UartModel::Uart16550A);
    pc.install(3, UartModel::Uart8250);  // COM2 and COM4 left empty
    PreviousHandler irq3Owner;
    // The vector 0x0B starts with an owner, which must be in place again after the run.
    pc.setVector(0x0B, &irq3Owner);
    const std::uint8_t maskBefore = pc.picMask();

    std::ostringstream out;
    std::ostringstream err;
    const int status = run({"3", "2", "1"}, pc, out, err);

    EXPECT_EQ(status, kExitOk);
    // The absent port gets its own line and a BEL, the run goes on to COM3, and the status is
    // still success.
    EXPECT_EQ(out.str(), "\nResetting port COM1.\nNo serial port at COM2.\n\aResetting port COM3.\n");
    EXPECT_EQ(pc.vector(0x0B), &irq3Owner);
    EXPECT_EQ(pc.picMask(), maskBefore);
    EXPECT_EQ(basesInOrderTouched(pc), (std::vector<std::uint16_t>{0x3F8, 0x2F8, 0x3E8}));
    EXPECT_EQ(countOccurrences(pc.accesses(), quietProgramming(0x2F8)), 0);
}

// "portreset 1" on a 16550A that a terminal program left at 9600 baud with DTR, RTS and OUT2
// on, carrier present: every access, in order, with the values the chip returns.
TEST(RunSequence, ResetsOnePortRegisterByRegister)
{
    sim::SimulatedPc pc;
    sim::SimulatedUart& uart = pc.install(1, UartModel::Uart16550A);
    // Writes modem control on the chip directly, so that no access is logged before run.
    uart.write(4, 0x0B);
    uart.setModemInputs(0xB0);  // DCD, DSR, CTS: the deltas are still unread
    // 0xB8 has bit 0x10 set: IRQ 4 starts masked.
    ASSERT_EQ(pc.picMask(), 0xB8);

    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(run({"1"}, pc, out, err), kExitOk);

    // Reading the values: the saved divisor bytes 0x0C, 0x00 give 12 (9600 baud), and 384 is
    // written as low byte 0x80 then high byte 0x01. Line control is or-ed with 0x80 around each
    // divisor write, for example 0x33 to 0xB3, and is then put back. The first modem status read
    // 0xBB carries the unread deltas in its low nibble, so the next read gives 0xB0. The mask goes
    // from 0xB8 to 0xA8 and back.
    const std::vector<IoAccess> expected = {
        // open: toggle OUT2
        inAccess(0x3FC, 0x0B), outAccess(0x3FC, 0x0B), outAccess(0x3FC, 0x0B),
        // save line control and divisor
        inAccess(0x3FB, 0x03), outAccess(0x3FB, 0x83), inAccess(0x3F8, 0x0C), inAccess(0x3F9, 0x00),
        outAccess(0x3FB, 0x03),
        // save interrupt enable, modem control, line and modem status
        inAccess(0x3F9, 0x00), inAccess(0x3FA, 0x01), inAccess(0x3FB, 0x03), inAccess(0x3FC, 0x0B),
        inAccess(0x3FD, 0x60), inAccess(0x3FE, 0xBB),
        // FIFO test
        inAccess(0x3F8, 0x00), outAccess(0x3FB, 0x33), outAccess(0x3FA, 0xC1), inAccess(0x3FA, 0xC1),
        // presence test: this raises the transmitter-empty interrupt, held by the PIC mask
        outAccess(0x3F9, 0x0F), inAccess(0x3F9, 0x0F),
        // port open: unmask IRQ 4, OUT2 on
        inAccess(0x3FE, 0xB0), inAccess(0x3FD, 0x60), inAccess(0x21, 0xB8), outAccess(0x21, 0xA8),
        outAccess(0x3FC, 0x08),
        // the handler runs once interrupts are enabled again
        inAccess(0x3FA, 0xC2), inAccess(0x3FA, 0xC1), outAccess(0x20, 0x20),
        // 300 baud
        inAccess(0x3FB, 0x33), outAccess(0x3FB, 0xB3), outAccess(0x3F8, 0x80), outAccess(0x3F9, 0x01),
        outAccess(0x3FB, 0x33),
        // close: interrupts off, mask IRQ 4 again, divisor and registers back
        outAccess(0x3F9, 0x00), inAccess(0x21, 0xA8), outAccess(0x21, 0xB8),
        inAccess(0x3FB, 0x33), outAccess(0x3FB, 0xB3), outAccess(0x3F8, 0x0C), outAccess(0x3F9, 0x00),
        outAccess(0x3FB, 0x33), inAccess(0x3F8, 0x00), outAccess(0x3F9, 0x00), outAccess(0x3FA, 0x00),
        outAccess(0x3FB, 0x03), outAccess(0x3FC, 0x0B), outAccess(0x3FD, 0x60), outAccess(0x3FE, 0xBB),
        // quiet state
        outAccess(0x3F9, 0x00), outAccess(0x3FC, 0x0C), outAccess(0x3FC, 0x00), outAccess(0x3FB, 0x83),
        outAccess(0x3F8, 0x80), outAccess(0x3F9, 0x01), outAccess(0x3FB, 0x03),
    };
    // The whole log is compared, so any extra, missing or reordered access fails the test.
    EXPECT_EQ(pc.accesses(), expected);
    EXPECT_EQ(pc.vectorChanges(), 2);  // installed, then put back
    // Nothing set vector 0x0C beforehand, so it must end on the simulated PC's default handler,
    // which never ran.
    EXPECT_EQ(pc.vector(0x0C), pc.defaultHandler());
    EXPECT_EQ(pc.defaultHandlerCalls(), 0);
}

TEST(RunReceivePath, BytesArrivingWhileThePortIsOpenAreTakenByTheHandlerAndDiscarded)
{
    sim::SimulatedPc pc;
    sim::SimulatedUart& uart = pc.install(1, UartModel::Uart16550A);
    PreviousHandler irq4Owner;
    pc.setVector(0x0C, &irq4Owner);
    // The far end starts sending once IRQ 4 is unmasked and OUT2 goes on.
    bool sent = false;
    // The observer sees each access as it happens; it sends once, at the OUT2 write made while bit
    // 0x10 of the mask is clear, that is, once the port is open.
    pc.setAccessObserver([&](const IoAccess& access) {
        if (!sent && access == outAccess(0x3FC, 0x08) && (pc.picMask() & 0x10) == 0) {
            sent = true;
            uart.receive("XYZ");
        }
    });

    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(run({"1"}, pc, out, err), kExitOk);

    ASSERT_TRUE(sent);
    // The bytes were drained from the chip, and the previous owner was never called, so the
    // driver's own handler took them.
    EXPECT_EQ(uart.receiveLevel(), 0u);
    EXPECT_EQ(irq4Owner.calls, 0);
    EXPECT_EQ(pc.vector(0x0C), &irq4Owner);
    // Three bytes under the trigger level of 14: a character time-out, served byte by byte.
    const std::vector<IoAccess> served = {
        inAccess(0x3FA, 0xCC), inAccess(0x3FD, 0x61), inAccess(0x3F8, 'X'), inAccess(0x3FD, 0x61),
        inAccess(0x3F8, 'Y'),  inAccess(0x3FD, 0x61), inAccess(0x3F8, 'Z'), inAccess(0x3FD, 0x60),
    };
    EXPECT_EQ(countOccurrences(pc.accesses(), served), 1);
    // Zero in service shows the handler acknowledged the controller.
    EXPECT_EQ(pc.picInService(), 0);
}

} // namespace
} // namespace portreset
