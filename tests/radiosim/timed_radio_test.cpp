/*
 * Checks TimedRadio, which wraps a Radio and hands out its replies over simulated time. receive
 * takes bytes at a given millisecond, deliver returns whatever has arrived by a given time, and
 * nextDeliveryMs tells when the next byte is due. Wire-timed tests work out each arrival from
 * kByteMs, the 20 ms latency in timed() and the reply length. Fault tests check each Fault's
 * effect on reply content and timing, and that seeded faults repeat; the last tests cover name
 * lookups and per-reply spoiling.
 */
#include "radiosim/radio.h"
#include "radiosim/timed_radio.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace ravtune::radiosim;

namespace {

// Milliseconds per byte on the simulated line, about 2.292; wire-timed expectations below are
// multiples of it plus the latency, so 3 bytes take 6.875 ms.
constexpr double kByteMs = 11.0 * 1000.0 / 4800.0;

// Model 9 with wire timing on, 20 ms latency and seed 7 unless told otherwise, so seeded faults
// give the same bytes on every run.
Options timed(Fault fault = Fault::None, int model = 9)
{
    return Options{.modelCode = model, .latencyMs = 20.0, .fault = fault, .wireTiming = true, .seed = 7};
}

TEST(TimedRadioWire, ReplyBytesArriveOneByteTimeApartAfterTheLatency)
{
    TimedRadio radio(timed());
    // Length 4 keeps the trailing NUL, which the literal alone would drop.
    radio.receive(std::string("ID;\0", 4), 1000.0);
    // ";" reaches the radio after 3 byte times; the reply starts 20 ms later.
    const double replyStart = 1000.0 + 3 * kByteMs + 20.0;
    EXPECT_EQ(radio.deliver(replyStart), "");
    ASSERT_TRUE(radio.nextDeliveryMs());
    EXPECT_DOUBLE_EQ(*radio.nextDeliveryMs(), replyStart + kByteMs);
    // Only whole bytes are delivered: at 2.5 byte times two bytes are done, at 6.5 all six.
    EXPECT_EQ(radio.deliver(replyStart + 2.5 * kByteMs), "ID");
    EXPECT_EQ(radio.deliver(replyStart + 6.5 * kByteMs), "009;");
    EXPECT_FALSE(radio.nextDeliveryMs());
}

TEST(TimedRadioWire, LaterWritesQueueBehindEarlierOnes)
{
    TimedRadio radio(timed());
    radio.receive("fa00014000000;", 0.0);  // 14 bytes on the wire until 14 byte times
    // Queued behind the first write's 14 bytes, so its ";" arrives at 17 byte times rather than 1
    // ms plus 3; the set gives no reply, so only FA's 14 bytes come back.
    radio.receive("FA;", 1.0);             // its ";" arrives after 17 byte times
    const double replyStart = 17 * kByteMs + 20.0;
    EXPECT_EQ(radio.deliver(replyStart + 0.5 * kByteMs), "");
    EXPECT_EQ(radio.deliver(replyStart + 14.5 * kByteMs), "FA00014000000;");
}

TEST(TimedRadioWire, RepliesToBackToBackCommandsDoNotOverlap)
{
    TimedRadio radio(timed());
    radio.receive("IF;ID;", 0.0);
    // IF's 38 bytes start at 3 byte times + 20 ms; ID's reply waits for the line.
    const double ifEnd = 3 * kByteMs + 20.0 + 38.5 * kByteMs;
    const std::string first = radio.deliver(ifEnd);
    EXPECT_EQ(first.size(), 38u);
    EXPECT_EQ(radio.deliver(ifEnd + 6 * kByteMs), "ID009;");
}

TEST(TimedRadioWire, WithoutWireTimingRepliesAreThereAtOnce)
{
    TimedRadio radio(Options{.modelCode = 5, .wireTiming = false});
    radio.receive("ID;AN;", 50.0);
    EXPECT_EQ(radio.deliver(50.0), "ID005;AN1;");
    EXPECT_EQ(radio.deliver(51.0), "");
}

TEST(TimedRadioFaults, SilentNeverAnswersButStillObeys)
{
    TimedRadio radio(timed(Fault::Silent));
    radio.receive("fa00007000000;ID;IF;", 0.0);
    EXPECT_EQ(radio.deliver(10'000.0), "");
    EXPECT_FALSE(radio.nextDeliveryMs());
    EXPECT_EQ(radio.radio().state().vfoAHz, 7'000'000);
}

TEST(TimedRadioFaults, SlowAnswersAfterTheLongestWait)
{
    TimedRadio radio(timed(Fault::Slow));
    radio.receive("ID;", 0.0);
    EXPECT_EQ(radio.deliver(225.0), "");
    // Nothing has come by 225 ms; the reply is complete once 420 ms after the ";" and its six
    // bytes have passed.
    EXPECT_EQ(radio.deliver(3 * kByteMs + 420.0 + 6.5 * kByteMs), "ID009;");
}

TEST(TimedRadioFaults, GarbageIsPrintableOfTheReplyLengthAndSeeded)
{
    TimedRadio a(timed(Fault::Garbage)), b(timed(Fault::Garbage));
    a.receive("IF;", 0.0);
    b.receive("IF;", 0.0);
    const std::string junk = a.deliver(1000.0);
    // Both radios get seed 7 from timed(), so they produce the same junk.
    EXPECT_EQ(junk, b.deliver(1000.0));
    ASSERT_EQ(junk.size(), 38u);
    EXPECT_NE(junk.substr(0, 2), "IF");
    for (char c : junk)
        EXPECT_TRUE(c > 0x20 && c < 0x7f) << int(c);
}

TEST(TimedRadioFaults, OverLongRepliesPassThirtyThreeBytes)
{
    TimedRadio radio(timed(Fault::OverLong));
    radio.receive("ID;", 0.0);
    const std::string reply = radio.deliver(1000.0);
    // The true six-byte reply comes first and extra bytes follow it, 45 in all.
    EXPECT_EQ(reply.size(), 45u);
    EXPECT_EQ(reply.substr(0, 6), "ID009;");
}

TEST(TimedRadioFaults, UnsolicitedReportsComeEveryFewHundredMilliseconds)
{
    TimedRadio radio(timed(Fault::Unsolicited));
    radio.radio().state().vfoAHz = 14'100'000;
    EXPECT_EQ(radio.deliver(0.0), "");
    EXPECT_EQ(radio.deliver(299.0), "");
    ASSERT_TRUE(radio.nextDeliveryMs());
    // Reports start at 300 ms with no write at all, and the first byte lands one byte time later.
    EXPECT_DOUBLE_EQ(*radio.nextDeliveryMs(), 300.0 + kByteMs);
    const std::string first = radio.deliver(300.0 + 38.5 * kByteMs);
    EXPECT_EQ(first.substr(0, 13), "IF00014100000");
    EXPECT_EQ(first.size(), 38u);
    // Two more periods: two more reports, lazily produced in one call.
    EXPECT_EQ(radio.deliver(900.0 + 38.5 * kByteMs).size(), 76u);
}

TEST(TimedRadioFaults, UnsolicitedReportsCountFromTheFirstWrite)
{
    TimedRadio radio(timed(Fault::Unsolicited));
    radio.receive("fa00007000000;", 1000.0);
    // The first report starts at 1300 ms, whether or not anything was read before.
    EXPECT_EQ(radio.deliver(1299.0), "");
    EXPECT_EQ(radio.deliver(1300.0 + 38.5 * kByteMs).substr(0, 13), "IF00007000000");
}

TEST(TimedRadioAutoInformation, ChangeIsReportedAfterTheCommand)
{
    TimedRadio radio(Options{.modelCode = 3, .wireTiming = false});
    // Model 3 with AI on: selecting channel "105" is reported in the same delivery, with that
    // field at index 25.
    radio.receive("AI1;mc105;", 0.0);
    const std::string report = radio.deliver(0.0);
    ASSERT_EQ(report.size(), 38u);
    EXPECT_EQ(report.substr(25, 3), "105");
}

TEST(RadioNames, ModelsAndFaultsByName)
{
    EXPECT_EQ(modelFromName("ts940s"), 3);
    EXPECT_EQ(modelFromName("ts440s"), 4);
    EXPECT_EQ(modelFromName("r5000"), 5);
    EXPECT_EQ(modelFromName("ts140s"), 6);
    EXPECT_EQ(modelFromName("ts850s"), 9);
    EXPECT_EQ(modelFromName("default"), 0);
    // A plain number is taken as a model code; "1234" is refused, as are unknown names and the
    // empty string.
    EXPECT_EQ(modelFromName("12"), 12);
    EXPECT_FALSE(modelFromName("ts999"));
    EXPECT_FALSE(modelFromName("1234"));
    EXPECT_FALSE(modelFromName(""));
    EXPECT_EQ(faultFromName("overlong"), Fault::OverLong);
    EXPECT_EQ(faultFromName("unsolicited"), Fault::Unsolicited);
    EXPECT_FALSE(faultFromName("loud"));
}

}  // namespace

// The line faults a noisy line is made of, each on its own: what the computer receives
// for "ID;" and when its first byte comes.
TEST(TimedRadioFaults, LineFaultsSpoilTheReplyEachInItsOwnWay)
{
    // About 6.875 + 20 + 2.292 = 29.17 ms; the Late case adds 300 ms to it.
    const double firstByteMs = 3 * kByteMs + 20.0 + kByteMs;  // command in, latency, one byte out
    struct Case {
        Fault fault;
        const char* name;
        std::function<bool(const std::string&)> spoilt;
        double lateMs;
    };
    // JunkBefore puts one to six bytes ahead of a whole reply, CutShort leaves only "ID0", and
    // StatusFirst sends a 38-byte status first.
    const Case cases[] = {
        {Fault::JunkBefore, "junk",
         [](const std::string& r) { return r.size() > 6 && r.size() <= 12 && r.ends_with("ID009;") && !r.starts_with("ID"); }, 0},
        {Fault::CutShort, "cutshort", [](const std::string& r) { return r == "ID0"; }, 0},
        {Fault::StatusFirst, "statusfirst",
         [](const std::string& r) { return r.size() == 38 + 6 && r.starts_with("IF") && r.ends_with(";ID009;"); }, 0},
        {Fault::Late, "late", [](const std::string& r) { return r == "ID009;"; }, 300.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(faultFromName(c.name), c.fault) << c.name;
        TimedRadio radio(timed(c.fault));
        radio.receive("ID;", 0.0);
        ASSERT_TRUE(radio.nextDeliveryMs()) << c.name;
        EXPECT_NEAR(*radio.nextDeliveryMs(), firstByteMs + c.lateMs, 0.01) << c.name;
        // 2000 ms is past every case's last byte, so the whole reply is collected.
        const std::string reply = radio.deliver(2000.0);
        EXPECT_TRUE(c.spoilt(reply)) << c.name << ": " << reply;
    }
}

// Late twice: the reply is held back until the radio's next reply and goes out just
// before it, so the late reply and the reply to the repeated command come back to back;
// a write without a reply leaves it held, and switching off loses it.
TEST(TimedRadioFaults, LateTwiceSendsTheHeldReplyAheadOfTheNext)
{
    EXPECT_EQ(faultFromName("latetwice"), Fault::LateTwice);
    TimedRadio radio(timed());
    radio.spoilNext(Fault::LateTwice);
    radio.receive("ID;", 0.0);
    EXPECT_FALSE(radio.nextDeliveryMs()) << "nothing on its way";
    EXPECT_EQ(radio.deliver(2000.0), "");
    radio.receive("fa00014000000;", 2000.0);  // a set: no reply, the held one stays
    EXPECT_EQ(radio.deliver(3000.0), "");
    radio.receive("ID;", 3000.0);
    const double start = 3000.0 + 3 * kByteMs + 20.0;
    ASSERT_TRUE(radio.nextDeliveryMs());
    EXPECT_NEAR(*radio.nextDeliveryMs(), start + kByteMs, 0.01);
    // 12.5 byte times cover both six-byte replies.
    EXPECT_EQ(radio.deliver(start + 12.5 * kByteMs), "ID009;ID009;") << "back to back, the held one first";

    radio.spoilNext(Fault::LateTwice);
    radio.receive("ID;", 4000.0);
    // Switching off and on drops the reply held since the write at 4000 ms.
    radio.setPowered(false);
    radio.setPowered(true);
    radio.receive("ID;", 5000.0);
    EXPECT_EQ(radio.deliver(6000.0), "ID009;") << "what was held is lost with the power";
}

TEST(TimedRadioFaults, ANoisyLineSpoilsItsShareOfRepliesSeededAndSpoilNextOnlyTheNext)
{
    // Counts replies that are not exactly "ID009;" 200 ms after each of 1000 writes a second
    // apart; the deliver at 999 ms drains late bytes so they do not spill into the next round.
    auto spoilt = [](int percent, unsigned seed) {
        Options o = timed(Fault::Noisy);
        o.spoilPercent = percent;
        o.seed = seed;
        TimedRadio radio(o);
        int bad = 0;
        for (int i = 0; i < 1000; ++i) {
            const double t = i * 1000.0;
            radio.receive("ID;", t);
            bad += radio.deliver(t + 200.0) != "ID009;";  // a late one is not in yet
            (void)radio.deliver(t + 999.0);
        }
        return bad;
    };
    EXPECT_EQ(spoilt(0, 1), 0);
    EXPECT_EQ(spoilt(100, 1), 1000);
    const int five = spoilt(5, 3);
    // About 50 of 1000 are expected at 5 percent; the bounds leave room for the seed.
    EXPECT_GE(five, 25);
    EXPECT_LE(five, 80);
    EXPECT_EQ(spoilt(5, 3), five) << "the same seed spoils the same replies";

    TimedRadio radio(timed());
    // Only the next two replies are cut short; the radio itself runs with no fault.
    radio.spoilNext(Fault::CutShort, 2);
    for (const char* expected : {"ID0", "ID0", "ID009;", "ID009;"}) {
        const double t = radio.nextDeliveryMs().value_or(0.0) + 1000.0;
        radio.receive("ID;", t);
        EXPECT_EQ(radio.deliver(t + 999.0), expected);
    }
}
