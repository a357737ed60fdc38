// Each radio exchange of the program against each fault of the stand-in radio, in
// virtual time: every run ends (its virtual time is bounded by its exchanges), nothing
// crashes (also run under the ASan build), and the result is what the program
// promises for empty or garbled replies.

#include "tests/support/frame_fixture.h"
#include "session/link_keeping.h"

#include "common/commands.h"
#include "common/decimal.h"
#include "memories/ui/channel_list_window.h"
#include "memories/ui/memory_commands.h"
#include "memories/ui/scan_controller.h"
#include "tuning/ui/tuning_window.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>

namespace ravtune::faults {
namespace {

using radiosim::Fault;
using testsupport::FrameFixture;
namespace cmd = ::ravtune::ui::cmd;

// The program's radio work, each started from a frame set up with a good radio.
enum class Operation {
    Startup,     // the probe, identification, the memory file and the tuning window's poll
    FullPoll,    // Reset (721): the tuning window's full status poll
    MemoryRead,  // Read Radio (702): a pass over every memory channel
    Scan,        // Scan (731 parameters, 732 start, timer steps): channel commands only, no replies read
    LogEntry,    // Log entry (751): one status reply, the comment, one line appended to RAVTUNE.LOG
};
const char* const kOperationNames[] = {"Startup", "FullPoll", "MemoryRead", "Scan", "LogEntry"};
const char* const kFaultNames[] = {"None", "Silent", "Slow", "Garbage", "OverLong", "Unsolicited"};

// How a piece of work ends under a fault: as with a good radio, refused (with the
// message for a radio that does not answer, where the work shows one), or, where the
// radio's own reports or late bytes race the reply, either of the two.
enum class Outcome { Works, Refused, Either };

struct Row {
    Operation operation;
    Fault fault;
    Outcome outcome;
};

const Row kRows[] = {
    {Operation::Startup, Fault::None, Outcome::Works},
    {Operation::Startup, Fault::Silent, Outcome::Refused},
    {Operation::Startup, Fault::Slow, Outcome::Refused},
    {Operation::Startup, Fault::Garbage, Outcome::Refused},
    {Operation::Startup, Fault::OverLong, Outcome::Works},
    {Operation::Startup, Fault::Unsolicited, Outcome::Either},

    {Operation::FullPoll, Fault::Silent, Outcome::Refused},
    {Operation::FullPoll, Fault::Slow, Outcome::Either},
    {Operation::FullPoll, Fault::Garbage, Outcome::Either},
    {Operation::FullPoll, Fault::OverLong, Outcome::Works},
    {Operation::FullPoll, Fault::Unsolicited, Outcome::Either},

    {Operation::MemoryRead, Fault::Silent, Outcome::Refused},
    {Operation::MemoryRead, Fault::Slow, Outcome::Either},
    {Operation::MemoryRead, Fault::Garbage, Outcome::Refused},
    {Operation::MemoryRead, Fault::OverLong, Outcome::Works},
    {Operation::MemoryRead, Fault::Unsolicited, Outcome::Either},

    // The scan sends channel commands and reads no reply, so no fault changes it.
    {Operation::Scan, Fault::Silent, Outcome::Works},
    {Operation::Scan, Fault::Slow, Outcome::Works},
    {Operation::Scan, Fault::Garbage, Outcome::Works},
    {Operation::Scan, Fault::OverLong, Outcome::Works},
    {Operation::Scan, Fault::Unsolicited, Outcome::Works},

    {Operation::LogEntry, Fault::None, Outcome::Works},
    {Operation::LogEntry, Fault::Silent, Outcome::Refused},
    {Operation::LogEntry, Fault::Slow, Outcome::Refused},
    {Operation::LogEntry, Fault::Garbage, Outcome::Refused},
    {Operation::LogEntry, Fault::OverLong, Outcome::Works},
    {Operation::LogEntry, Fault::Unsolicited, Outcome::Either},
};

void PrintTo(const Row& row, std::ostream* os)
{
    *os << kOperationNames[static_cast<int>(row.operation)] << " under "
        << kFaultNames[static_cast<int>(row.fault)];
}

std::string rowName(const ::testing::TestParamInfo<Row>& info)
{
    return std::string(kOperationNames[static_cast<int>(info.param.operation)]) + "_" +
           kFaultNames[static_cast<int>(info.param.fault)];
}

std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

const std::string kStatusPoll("IF;\0", 4);
constexpr std::int64_t kScanPauseMs = 1024;  // what Select Channels sends
constexpr int kScanSteps = 3;

// One piece of work in virtual time: how long it took and what it wrote. A hang in
// virtual time is a wait without an exchange, or exchanges without end.
class Span {
public:
    explicit Span(const FrameFixture& f) : f_(f), startMs_(f.clock.nowMs()), firstWrite_(f.writeCount()) {}
    std::int64_t elapsedMs() const { return f_.clock.nowMs() - startMs_; }
    std::vector<std::string> writes() const { return f_.writesFrom(firstWrite_); }
    // Each write may be preceded and followed by the program's longest wait (225 ms);
    // a second of slack covers waits without a write (a close, a pause).
    std::int64_t boundMs() const { return static_cast<std::int64_t>(writes().size()) * 2 * 225 + 1000; }

private:
    const FrameFixture& f_;
    std::int64_t startMs_;
    std::size_t firstWrite_;
};

// A frame about to do the operation, the radio's fault in place: set up with a good
// radio first, except for the start-up itself, which meets the fault from its first
// exchange.
std::unique_ptr<FrameFixture> frameFor(Operation operation, Fault fault)
{
    const bool startup = operation == Operation::Startup;
    auto f = std::make_unique<FrameFixture>(radiosim::Options{.modelCode = 9, .fault = startup ? fault : Fault::None});
    // The memory read is compared with the channels the setup read from the radio; the
    // rest load the memory file instead of reading every channel.
    if (operation != Operation::MemoryRead)
        f->writeBlankMemoryFile();
    f->answerComment = [] { return std::string("fault test"); };
    if (!startup) {
        f->frame->setup();
        EXPECT_TRUE(f->messages.empty()) << f->messageTexts().front();
        f->sim->radio().setFault(fault);
    }
    return f;
}

// Select channels 3, 5 and 8, start the scan and let its timer step three times.
void scan(FrameFixture& f)
{
    f.frame->routeCommand(cmd::ScanParameters);
    memories::MemoryCommands* memoriesCmds = f.frame->memoryCommands();
    memoriesCmds->takeScanParameters({3, 5, 8}, 1);  // what Select Channels sends (1024)
    f.frame->routeCommand(cmd::ScanStart);
    memories::ScanController& scanner = memoriesCmds->scan();
    EXPECT_TRUE(scanner.running());
    for (int i = 0; i < kScanSteps; ++i) {
        f.clock.advance(kScanPauseMs);  // the timer's pause in virtual time
        scanner.step();
    }
    EXPECT_EQ(memoriesCmds->channelListWindow()->selectedPosition(), 3) << "after 3, 5, 8 the scan is back at 3";
    scanner.stop();
    EXPECT_FALSE(scanner.running());
}

void run(Operation operation, FrameFixture& f)
{
    switch (operation) {
    case Operation::Startup:
        f.frame->setup();
        break;
    case Operation::FullPoll:
        f.frame->routeCommand(cmd::Reset);
        break;
    case Operation::MemoryRead:
        f.frame->routeCommand(cmd::ReadRadio);
        break;
    case Operation::Scan:
        scan(f);
        break;
    case Operation::LogEntry:
        f.frame->routeCommand(cmd::LogEnter);
        break;
    }
}

// The radio well again, and late bytes in by now.
void heal(FrameFixture& f)
{
    f.sim->radio().setFault(Fault::None);
    f.clock.advance(1000);
}

class RadioUnderFault : public ::testing::TestWithParam<Row> {};

TEST_P(RadioUnderFault, EndsAsPromised)
{
    const Row row = GetParam();

    // The same work with a good radio: what it does when it works.
    const std::unique_ptr<FrameFixture> good = frameFor(row.operation, Fault::None);
    const Span goodSpan(*good);
    run(row.operation, *good);
    const std::vector<std::string> goodWrites = goodSpan.writes();
    ASSERT_TRUE(good->messages.empty()) << good->messageTexts().front();
    ASSERT_NE(good->frame->tuningWindow(), nullptr);
    const std::string goodFrequency = good->frame->tuningWindow()->activeSource().frequency;
    ASSERT_EQ(goodFrequency.size(), 11u);

    const std::unique_ptr<FrameFixture> f = frameFor(row.operation, row.fault);
    std::optional<bool> ready;
    QObject::connect(f->frame.get(), &app::MainFrame::setupFinished, [&](bool r) { ready = r; });
    const memories::ChannelList before = f->frame->radioChannels();
    const Span span(*f);
    run(row.operation, *f);
    const std::int64_t pausesMs = row.operation == Operation::Scan ? kScanSteps * kScanPauseMs : 0;
    EXPECT_LE(span.elapsedMs(), span.boundMs() + pausesMs) << span.writes().size() << " writes";
    const std::vector<std::string> writes = span.writes();
    const auto expectAsWithAGoodRadio = [&] {
        EXPECT_TRUE(f->messages.empty()) << f->messageTexts().front();
        EXPECT_EQ(writes, goodWrites) << "the same exchanges as with a good radio";
    };
    tuning::ui::TuningWindow* window = f->frame->tuningWindow();

    switch (row.operation) {
    case Operation::Startup: {
        ASSERT_TRUE(ready.has_value()) << "the setup finished";
        const bool refused = !*ready;
        if (row.outcome != Outcome::Either) {
            EXPECT_EQ(refused, row.outcome == Outcome::Refused);
        }
        if (refused) {
            ASSERT_EQ(f->messageTexts().size(), 1u);
            EXPECT_TRUE(f->messageTexts().front().starts_with("Radio not responding!\n"));
            EXPECT_EQ(writes, (std::vector<std::string>{"ps1;", "ai0;", ";"})) << "no identification";
            EXPECT_EQ(window, nullptr);
            // The port stays open and the radio is asked again later, no restart needed.
            EXPECT_TRUE(f->frame->link()->isOpen());
            EXPECT_EQ(f->frame->connection()->state(), radiolink::LinkState::NotAnswering);
        } else {
            expectAsWithAGoodRadio();
            EXPECT_EQ(f->frame->model().code, 9);
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->activeSource().frequency, goodFrequency);
        }
        break;
    }
    case Operation::FullPoll:
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(f->messages.empty()) << "a poll never shows a message";
        switch (row.outcome) {
        case Outcome::Works:
            expectAsWithAGoodRadio();
            EXPECT_EQ(window->activeSource().frequency, goodFrequency);
            break;
        case Outcome::Refused:
            // No reply: the fields are empty and convert to 0; without a source digit
            // the other two sources are not asked for.
            EXPECT_EQ(toNumber(window->activeSource().frequency), 0);
            EXPECT_EQ(writes, (std::vector<std::string>{kStatusPoll, kStatusPoll}));
            break;
        case Outcome::Either:
            // A garbled reply's frequency field is whatever its digits say (0 if none);
            // only the exchanges' bound and the absence of messages are promised.
            break;
        }
        // The next Reset shows the truth.
        heal(*f);
        run(row.operation, *f);
        EXPECT_EQ(window->activeSource().frequency, goodFrequency);
        EXPECT_TRUE(f->messages.empty());
        break;
    case Operation::MemoryRead: {
        ASSERT_GE(goodWrites.size(), 100u) << "every channel is asked for";
        ASSERT_EQ(before, good->frame->radioChannels()) << "the setup read the same radio";
        ASSERT_NE(f->frame->memoryCommands()->channelListWindow(), nullptr) << "a fresh channel list window";
        const memories::ChannelList& list = f->frame->radioChannels();
        switch (row.outcome) {
        case Outcome::Works:
            expectAsWithAGoodRadio();
            EXPECT_EQ(list, before);
            break;
        case Outcome::Refused:
            // A radio that sends nothing: each side read twice. One that sends only what
            // is no reply is there, but unreadable: each side read three times.
            if (row.fault == Fault::Garbage) {
                EXPECT_EQ(writes, (std::vector<std::string>{"mr0 00;", "mr0 00;", "mr0 00;", "mr1 00;", "mr1 00;",
                                                            "mr1 00;", "mr0 01;", "mr0 01;", "mr0 01;"}))
                    << "three sides tried three times each, then the pass stops";
            } else {
                EXPECT_EQ(writes, (std::vector<std::string>{"mr0 00;", "mr0 00;", "mr1 00;", "mr1 00;", "mr0 01;",
                                                            "mr0 01;"}))
                    << "three sides tried twice each, then the pass stops";
            }
            EXPECT_EQ(f->messageTexts(),
                      std::vector<std::string>{"The radio is not answering: three memory reads in a row got no "
                                               "reply, so reading stopped. The channel list is unchanged. Check "
                                               "that the radio is on and connected."});
            EXPECT_EQ(list, before);
            break;
        case Outcome::Either:
            // Replies that are not memory replies count as no answer; at most the one
            // message above, and the list keeps its channels in order.
            EXPECT_LE(f->messages.size(), 1u);
            ASSERT_EQ(list.count(), before.count());
            for (int i = 0; i < before.count(); ++i)
                EXPECT_EQ(list.at(i).channel, before.at(i).channel);
            break;
        }
        // The next pass reads the truth, past whatever the radio sent by itself meanwhile.
        heal(*f);
        const std::size_t shown = f->messages.size();
        run(row.operation, *f);
        EXPECT_EQ(f->messages.size(), shown);
        EXPECT_EQ(f->frame->radioChannels(), before);
        break;
    }
    case Operation::Scan:
        ASSERT_EQ(goodWrites.size(), 1u + kScanSteps) << "start and three steps";
        expectAsWithAGoodRadio();
        break;
    case Operation::LogEntry: {
        // One status read, asked again (three at most) while what comes back is no status reply.
        ASSERT_GE(writes.size(), 1u);
        EXPECT_LE(writes.size(), 3u);
        EXPECT_EQ(writes, std::vector<std::string>(writes.size(), kStatusPoll));
        const std::filesystem::path log = f->dir() / "RAVTUNE.LOG";
        const bool written = std::filesystem::exists(log);
        if (row.outcome != Outcome::Either) {
            EXPECT_EQ(written, row.outcome == Outcome::Works);
        }
        if (written) {
            expectAsWithAGoodRadio();
            EXPECT_EQ(f->commentsAsked, 1);
            const std::string text = readFile(log);
            EXPECT_EQ(text.size() - text.find("\r\n"), 2u) << "one line";
            const std::string khz = std::to_string(toNumber(goodFrequency) / 1000);
            EXPECT_NE(text.find(khz + ".00\t"), std::string::npos) << text;
            EXPECT_NE(text.find("\tfault test\r\n"), std::string::npos) << text;
            EXPECT_EQ(text, readFile(good->dir() / "RAVTUNE.LOG"));
        } else {
            EXPECT_EQ(f->messageTexts(), std::vector<std::string>{"The radio did not answer; nothing was logged."});
            EXPECT_EQ(f->commentsAsked, 0) << "no comment is asked for an entry that cannot be made";
        }
        break;
    }
    }
}

INSTANTIATE_TEST_SUITE_P(OperationsAndFaults, RadioUnderFault, ::testing::ValuesIn(kRows), rowName);

}  // namespace
}  // namespace ravtune::faults
