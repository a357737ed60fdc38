// Each radio exchange of the program against each fault of the stand-in radio, in
// virtual time: every run ends (its virtual time is bounded by its exchanges), nothing
// crashes (also run under the ASan build), and the result is what the program
// promises for empty or garbled replies.

#include "tests/faults/fault_frame.h"

#include "common/decimal.h"
#include "common/commands.h"
#include "memories/ui/channel_list_window.h"
#include "memories/ui/memory_commands.h"
#include "memories/ui/scan_controller.h"
#include "tuning/ui/tuning_window.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>

namespace ravtune::faults {
namespace {

using radiosim::Fault;
namespace cmd = ::ravtune::ui::cmd;

// How a piece of work ends under a fault: as with a good radio, refused with the
// message for a radio that does not answer, or (where the radio's own reports race
// the reply) either of the two.
enum class Outcome { Works, Refused, Either };

struct FaultCase {
    Fault fault;
    const char* name;
    Outcome outcome;
};

void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.name;
}

std::string caseName(const ::testing::TestParamInfo<FaultCase>& info)
{
    return info.param.name;
}

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

radiosim::Options radioWith(Fault fault)
{
    return radiosim::Options{.modelCode = 9, .fault = fault};
}

void expectBounded(const Span& span)
{
    EXPECT_LE(span.elapsedMs(), span.boundMs()) << span.writes() << " writes";
}

// ---------------------------------------------------------------------------------
// Start-up: the probe, identification, the memory file and the tuning window's poll.

class StartupUnderFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(StartupUnderFault, EndsReadyOrNotResponding)
{
    const FaultCase c = GetParam();
    FaultFrame good(radioWith(Fault::None));
    good.frame->setup();
    ASSERT_NE(good.frame->tuningWindow(), nullptr);

    FaultFrame f(radioWith(c.fault));
    bool finished = false, ready = false;
    QObject::connect(f.frame.get(), &app::MainFrame::setupFinished, [&](bool r) {
        finished = true;
        ready = r;
    });
    f.frame->setup();
    ASSERT_TRUE(finished);
    EXPECT_LE(f.clock.nowMs() - 1000, static_cast<std::int64_t>(f.writeCount()) * 2 * 225 + 1000);

    const bool refused = !ready;
    if (c.outcome != Outcome::Either) {
        EXPECT_EQ(refused, c.outcome == Outcome::Refused);
    }
    if (refused) {
        ASSERT_EQ(f.messageTexts().size(), 1u);
        EXPECT_TRUE(f.messageTexts().front().starts_with("Radio not responding!\n"));
        EXPECT_EQ(f.writesFrom(0), (std::vector<std::string>{"ps1;", "ai0;", ";"})) << "no identification";
        EXPECT_EQ(f.frame->tuningWindow(), nullptr);
        // The port stays open and the radio is asked again later, no restart needed.
        EXPECT_TRUE(f.frame->link()->isOpen());
        EXPECT_EQ(f.frame->connection()->state(), radiolink::LinkState::NotAnswering);
    } else {
        EXPECT_TRUE(f.messages.empty()) << f.messageTexts().front();
        EXPECT_EQ(f.frame->model().code, 9);
        ASSERT_NE(f.frame->tuningWindow(), nullptr);
        EXPECT_EQ(f.frame->tuningWindow()->activeSource().frequency,
                  good.frame->tuningWindow()->activeSource().frequency);
        EXPECT_EQ(f.writesFrom(0), good.writesFrom(0)) << "the same exchanges as with a good radio";
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, StartupUnderFault,
                         ::testing::Values(FaultCase{Fault::None, "None", Outcome::Works},
                                           FaultCase{Fault::Silent, "Silent", Outcome::Refused},
                                           FaultCase{Fault::Slow, "Slow", Outcome::Refused},
                                           FaultCase{Fault::Garbage, "Garbage", Outcome::Refused},
                                           FaultCase{Fault::OverLong, "OverLong", Outcome::Works},
                                           FaultCase{Fault::Unsolicited, "Unsolicited", Outcome::Either}),
                         caseName);

// ---------------------------------------------------------------------------------
// Reset (721): the tuning window's full status poll, twice.

class FullPollUnderFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FullPollUnderFault, EndsAndRecoversOnceTheRadioAnswers)
{
    const FaultCase c = GetParam();
    FaultFrame f(radioWith(Fault::None));
    f.frame->setup();
    tuning::ui::TuningWindow* window = f.frame->tuningWindow();
    ASSERT_NE(window, nullptr);
    const std::string goodFrequency = window->activeSource().frequency;
    ASSERT_EQ(goodFrequency.size(), 11u);

    const std::size_t before = f.writeCount();
    f.frame->routeCommand(cmd::Reset);
    const std::vector<std::string> goodReset = f.writesFrom(before);
    ASSERT_FALSE(goodReset.empty());

    f.sim->radio().setFault(c.fault);
    const std::size_t start = f.writeCount();
    Span span(f);
    f.frame->routeCommand(cmd::Reset);
    expectBounded(span);
    EXPECT_TRUE(f.messages.empty()) << "a poll never shows a message";

    switch (c.outcome) {
    case Outcome::Works:
        EXPECT_EQ(window->activeSource().frequency, goodFrequency);
        EXPECT_EQ(f.writesFrom(start), goodReset);
        break;
    case Outcome::Refused:
        // No reply: the fields are empty and convert to 0; without a source digit the
        // other two sources are not asked for.
        EXPECT_EQ(toNumber(window->activeSource().frequency), 0);
        EXPECT_EQ(f.writesFrom(start), (std::vector<std::string>{std::string("IF;\0", 4), std::string("IF;\0", 4)}));
        break;
    case Outcome::Either:
        // A garbled reply's frequency field is whatever its digits say (0 if none);
        // only the exchanges' bound and the absence of messages are promised.
        break;
    }

    // With the radio well again (late bytes in by now), the next Reset shows the truth.
    f.sim->radio().setFault(Fault::None);
    f.clock.advance(1000);
    f.frame->routeCommand(cmd::Reset);
    EXPECT_EQ(window->activeSource().frequency, goodFrequency);
    EXPECT_TRUE(f.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Faults, FullPollUnderFault,
                         ::testing::Values(FaultCase{Fault::Silent, "Silent", Outcome::Refused},
                                           FaultCase{Fault::Slow, "Slow", Outcome::Either},
                                           FaultCase{Fault::Garbage, "Garbage", Outcome::Either},
                                           FaultCase{Fault::OverLong, "OverLong", Outcome::Works},
                                           FaultCase{Fault::Unsolicited, "Unsolicited", Outcome::Either}),
                         caseName);

// ---------------------------------------------------------------------------------
// Read Radio (702): a pass over every memory channel.

class MemoryReadUnderFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(MemoryReadUnderFault, KeepsTheListWhenTheRadioIsSilent)
{
    const FaultCase c = GetParam();
    FaultFrame f(radioWith(Fault::None), /*memoryFile=*/false);  // the setup reads the radio
    f.frame->setup();
    ASSERT_TRUE(f.messages.empty());
    const memories::ChannelList goodList = f.frame->radioChannels();
    ASSERT_FALSE(goodList.empty());

    f.sim->radio().setFault(c.fault);
    Span span(f);
    f.frame->routeCommand(cmd::ReadRadio);
    expectBounded(span);
    if (c.outcome == Outcome::Works) {
        EXPECT_GE(span.writes(), 100u) << "every channel is asked for";
    } else if (c.outcome == Outcome::Refused) {
        EXPECT_EQ(span.writes(), 6u) << "three reads tried twice each, then the pass stops";
    }
    ASSERT_NE(f.frame->memoryCommands()->channelListWindow(), nullptr) << "a fresh channel list window";

    switch (c.outcome) {
    case Outcome::Works:
        EXPECT_TRUE(f.messages.empty());
        EXPECT_EQ(f.frame->radioChannels(), goodList);
        break;
    case Outcome::Refused:
        EXPECT_EQ(f.messageTexts(),
                  std::vector<std::string>{"The radio is not answering: three memory reads in a row got no reply, "
                                           "so reading stopped. The channel list is unchanged. Check that the "
                                           "radio is on and connected."});
        EXPECT_EQ(f.frame->radioChannels(), goodList);
        break;
    case Outcome::Either:
        // Replies that are not memory replies count as no answer; at most the one
        // message above, and the list keeps its channels in order.
        EXPECT_LE(f.messages.size(), 1u);
        ASSERT_EQ(f.frame->radioChannels().count(), goodList.count());
        for (int i = 0; i < goodList.count(); ++i)
            EXPECT_EQ(f.frame->radioChannels().at(i).channel, goodList.at(i).channel);
        break;
    }

    // The radio well again: the next pass reads the truth.
    f.sim->radio().setFault(Fault::None);
    f.clock.advance(1000);
    f.frame->link()->drainRead();  // the reports the radio sent by itself meanwhile
    const std::size_t shown = f.messages.size();
    f.frame->routeCommand(cmd::ReadRadio);
    EXPECT_EQ(f.messages.size(), shown);
    EXPECT_EQ(f.frame->radioChannels(), goodList);
}

INSTANTIATE_TEST_SUITE_P(Faults, MemoryReadUnderFault,
                         ::testing::Values(FaultCase{Fault::Silent, "Silent", Outcome::Refused},
                                           FaultCase{Fault::Slow, "Slow", Outcome::Either},
                                           FaultCase{Fault::Garbage, "Garbage", Outcome::Refused},
                                           FaultCase{Fault::OverLong, "OverLong", Outcome::Works},
                                           FaultCase{Fault::Unsolicited, "Unsolicited", Outcome::Either}),
                         caseName);

// ---------------------------------------------------------------------------------
// Scan (731 parameters, 732 start, timer steps): channel commands only, no replies read.

class ScanUnderFault : public ::testing::TestWithParam<FaultCase> {};

std::vector<std::string> runScan(FaultFrame& f, Fault fault)
{
    f.sim->radio().setFault(fault);
    f.frame->routeCommand(cmd::ScanParameters);
    memories::MemoryCommands* memoriesCmds = f.frame->memoryCommands();
    memoriesCmds->takeScanParameters({3, 5, 8}, 1);  // what Select Channels sends (1024)
    const std::size_t start = f.writeCount();
    f.frame->routeCommand(cmd::ScanStart);
    memories::ScanController& scan = memoriesCmds->scan();
    EXPECT_TRUE(scan.running());
    for (int i = 0; i < 3; ++i) {
        f.clock.advance(1024);  // the timer's pause in virtual time
        scan.step();
    }
    EXPECT_EQ(memoriesCmds->channelListWindow()->selectedPosition(), 3) << "after 3, 5, 8 the scan is back at 3";
    scan.stop();
    EXPECT_FALSE(scan.running());
    return f.writesFrom(start);
}

TEST_P(ScanUnderFault, StepsThroughTheTableRegardless)
{
    const FaultCase c = GetParam();
    FaultFrame good(radioWith(Fault::None));
    good.frame->setup();
    const std::vector<std::string> goodWrites = runScan(good, Fault::None);
    ASSERT_EQ(goodWrites.size(), 4u) << "start and three steps";

    FaultFrame f(radioWith(Fault::None));
    f.frame->setup();
    Span span(f);
    const std::vector<std::string> writes = runScan(f, c.fault);
    EXPECT_LE(span.elapsedMs(), span.boundMs() + 3 * 1024);
    EXPECT_EQ(writes, goodWrites);
    EXPECT_TRUE(f.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Faults, ScanUnderFault,
                         ::testing::Values(FaultCase{Fault::Silent, "Silent", Outcome::Works},
                                           FaultCase{Fault::Slow, "Slow", Outcome::Works},
                                           FaultCase{Fault::Garbage, "Garbage", Outcome::Works},
                                           FaultCase{Fault::OverLong, "OverLong", Outcome::Works},
                                           FaultCase{Fault::Unsolicited, "Unsolicited", Outcome::Works}),
                         caseName);

// ---------------------------------------------------------------------------------
// Log entry (751): one status reply, the comment, one line appended to RAVTUNE.LOG.

class LogEntryUnderFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(LogEntryUnderFault, WritesALineOrNothingWithAMessage)
{
    const FaultCase c = GetParam();
    FaultFrame f(radioWith(Fault::None));
    f.frame->setup();
    ASSERT_NE(f.frame->tuningWindow(), nullptr);
    const long long khz = toNumber(f.frame->tuningWindow()->activeSource().frequency) / 1000;

    f.sim->radio().setFault(c.fault);
    const std::size_t start = f.writeCount();
    Span span(f);
    f.frame->routeCommand(cmd::LogEnter);
    expectBounded(span);
    EXPECT_EQ(f.writesFrom(start), std::vector<std::string>{std::string("IF;\0", 4)});

    const std::filesystem::path log = f.dir() / "RAVTUNE.LOG";
    const bool written = std::filesystem::exists(log);
    if (c.outcome != Outcome::Either) {
        EXPECT_EQ(written, c.outcome == Outcome::Works);
    }
    if (written) {
        EXPECT_TRUE(f.messages.empty());
        EXPECT_EQ(f.commentsAsked, 1);
        const std::string text = readFile(log);
        EXPECT_EQ(text.size() - text.find("\r\n"), 2u) << "one line";
        EXPECT_NE(text.find(std::to_string(khz) + ".00\t"), std::string::npos) << text;
        EXPECT_NE(text.find("\tfault test\r\n"), std::string::npos) << text;
    } else {
        EXPECT_EQ(f.messageTexts(), std::vector<std::string>{"The radio did not answer; nothing was logged."});
        EXPECT_EQ(f.commentsAsked, 0) << "no comment is asked for an entry that cannot be made";
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, LogEntryUnderFault,
                         ::testing::Values(FaultCase{Fault::None, "None", Outcome::Works},
                                           FaultCase{Fault::Silent, "Silent", Outcome::Refused},
                                           FaultCase{Fault::Slow, "Slow", Outcome::Refused},
                                           FaultCase{Fault::Garbage, "Garbage", Outcome::Refused},
                                           FaultCase{Fault::OverLong, "OverLong", Outcome::Works},
                                           FaultCase{Fault::Unsolicited, "Unsolicited", Outcome::Either}),
                         caseName);

}  // namespace
}  // namespace ravtune::faults
