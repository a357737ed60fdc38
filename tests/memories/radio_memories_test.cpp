/*
 * Tests the memory passes against a simulated radio or a scripted port: single-channel reads and
 * writes, the full read and load passes, the runs of channels a stopped load wrote, channel-select
 * commands, per-model channel limits, the status read and scan stepping. Each test checks three
 * things: the exact bytes written, the waits taken on the virtual clock, and what ends up in the
 * ChannelRecord or on the simulated radio. A write is expected to be one NUL-padded message per
 * side. A read is expected to be one short message per side that is stored only when a complete
 * reply for that side and channel comes back.
 */
#include "memories/channel_list.h"
#include "memories/radio_memories.h"
#include "memories/scan_state.h"
#include "radiolink/radio_model.h"
#include "tests/support/sim_radio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include <memory>
#include <utility>

using namespace ravtune::memories;
using ravtune::testsupport::SimRadio;
namespace model = ravtune::radiolink::model;

namespace {

// Builds a record with a two-digit channel string, zero-padded only below 10, so 5 gives "05" and
// 25 gives "25". The defaults put a distinct frequency and mode on each side, so a wire message
// shows which side it carries.
ChannelRecord channel(int n, const char* frequency = "00014250000", const char* mode = "2",
                      const char* frequency2 = "00014300000", const char* mode2 = "3", const char* flag = "0")
{
    const std::string ch = (n < 10 ? "0" : "") + std::to_string(n);
    return makeChannelRecord(ch, frequency, mode, frequency2, mode2, "0", flag, "...");
}

// Pads with NULs up to count, or cuts the text down to count. For example, a 24-byte write message
// becomes 25 bytes with one trailing NUL.
std::string nul(std::string text, std::size_t count)
{
    text.resize(count, '\0');
    return text;
}

}  // namespace

// The TS-940S's read of channel 25 goes out as "mr0205;" rather than the "mr0 NN;" form the other
// models use. Channel 45 is outside the TS-940S's range, so it is not read at all.
TEST(ReadRecord, Ts940sReadsChannel25WithItsOwnFieldAndSkips45)
{
    SimRadio radio(model::TS940S);
    radio.state().memories[25] = {.frequencyHz = 7'050'000, .mode = '1', .flag = '1'};
    // Every field starts as zeros, so each stored value has to come from the radio's reply.
    ChannelRecord r25 = channel(25, "00000000000", "0", "00000000000", "0");
    readRecord(*radio.link, r25, ravtune::radiolink::radioModelFor(model::TS940S));
    // A single read with no second side, followed by one 165 ms wait for the reply.
    EXPECT_EQ(radio.writes(), std::vector<std::string>{nul("mr0205;", 7)});
    EXPECT_EQ(radio.clock.sleeps(), std::vector<int>{165});
    EXPECT_EQ(r25.frequency, "00007050000");
    EXPECT_EQ(r25.mode, "1");
    EXPECT_EQ(r25.flag, "1");

    // Clears the wire log so the next check sees only what the channel 45 read sends.
    radio.sim->clearWrites();
    ChannelRecord r45 = channel(45);
    const ChannelRecord before = r45;
    const PassCount count = readRecord(*radio.link, r45, ravtune::radiolink::radioModelFor(model::TS940S));
    EXPECT_TRUE(radio.writes().empty());
    EXPECT_EQ(count.exchanges, 0);
    // A skipped channel costs no exchanges and leaves the record exactly as it was, including its
    // default frequency.
    EXPECT_EQ(r45, before);
}

// The second-side read ("mr1") is sent only where the model has one. The TS-850S has it on every
// channel and the TS-440S from channel 90 up. The R5000 and the TS-140S never send it, and the
// TS-140S reads nothing above channel 30. Model code 0 reads only its first side here.
TEST(ReadRecord, SecondFrequencyIsReadWhereTheModelHasIt)
{
    struct Case {
        int model;
        int channel;
        std::vector<std::string> wire;
    };
    const Case cases[] = {
        {model::TS850S, 5, {"mr0 05;", "mr1 05;"}},
        {model::TS850S, 99, {"mr0 99;", "mr1 99;"}},
        {model::TS440S, 89, {"mr0 89;"}},
        {model::TS440S, 90, {"mr0 90;", "mr1 90;"}},
        {model::R5000, 99, {"mr0 99;"}},
        {model::TS140S, 30, {"mr0 30;"}},
        {model::TS140S, 31, {}},
        {0, 50, {"mr0 50;"}},
    };
    for (const Case& c : cases) {
        SimRadio radio(c.model);
        // Every case uses a channel below 100, so each one gets a memory on the simulated radio.
        if (c.channel < 100) {
            radio.state().memories[static_cast<std::size_t>(c.channel)] = {
                .frequencyHz = 21'100'000, .mode = '3', .flag = '0', .frequency2Hz = 21'150'000, .mode2 = '2'};
        }
        ChannelRecord r = channel(c.channel, "00000000000", "0", "00000000000", "0");
        readRecord(*radio.link, r, ravtune::radiolink::radioModelFor(c.model));
        EXPECT_EQ(radio.writes(), c.wire) << c.model << " ch " << c.channel;
        // An empty wire list means nothing was read, so the zeroed first side is left unchecked.
        if (!c.wire.empty()) {
            EXPECT_EQ(r.frequency, "00021100000") << c.model << " ch " << c.channel;
            EXPECT_EQ(r.mode, "3");
        }
        // Exactly two reads means the second side was asked for too. With one read or none,
        // frequency2 keeps the zeros set above.
        if (c.wire.size() == 2) {
            EXPECT_EQ(r.frequency2, "00021150000") << c.model << " ch " << c.channel;
            EXPECT_EQ(r.mode2, "2");
        } else {
            EXPECT_EQ(r.frequency2, "00000000000") << c.model << " ch " << c.channel;
        }
    }
}

// A silent radio clears the defaults to empty strings rather than keeping them, so a missed
// channel can be told apart from a read one.
TEST(ReadRecord, NoReplyLeavesEmptyFieldsAndIsCounted)
{
    SimRadio radio(model::R5000);
    radio.sim->radio().setFault(ravtune::radiosim::Fault::Silent);
    ChannelRecord r = channel(3);
    const PassCount count = readRecord(*radio.link, r, ravtune::radiolink::radioModelFor(model::R5000));
    EXPECT_EQ(r.frequency, "");
    EXPECT_EQ(r.mode, "");
    EXPECT_TRUE(count.radioSilent());
}

TEST(ReadRecord, ReplyThatIsNoMemoryReplyCountsAsNoAnswer)
{
    SimRadio radio(model::TS850S);
    // The garbage fault makes the radio answer with bytes that are not a memory reply. These must
    // count as no answer, just as silence does.
    radio.sim->radio().setFault(ravtune::radiosim::Fault::Garbage);
    ChannelRecord r = channel(3);
    const PassCount count = readRecord(*radio.link, r, ravtune::radiolink::radioModelFor(model::TS850S));
    EXPECT_EQ(r.frequency, "") << "noise is not taken as a frequency";
    EXPECT_EQ(r.frequency2, "");
    EXPECT_TRUE(count.radioSilent());
}

// Each written side is followed by its own 165 ms wait. A side the model has is sent as "mw1"
// (frequency2 and mode2) before "mw0" (frequency and mode). A channel the model cannot hold sends
// nothing but still takes one wait.
TEST(WriteRecord, PerModelSequencesWithTheirWaits)
{
    struct Case {
        int model;
        int channel;
        std::vector<std::string> wire;
        std::vector<int> waits;
    };
    // Traced from channel(25): "mw0", then the TS-940S channel form "205", then the 11-digit
    // frequency "00014250000", mode "2", flag "0", four spaces and ";". That is 24 bytes, padded
    // to 25.
    const std::string mw0_25_940 = nul("mw0205000142500002" "0    ;", 25);
    const Case cases[] = {
        {model::TS940S, 25, {mw0_25_940}, {165}},
        {model::TS940S, 45, {}, {165}},
        {model::TS850S, 7, {nul("mw1 07000143000003" "0    ;", 25), nul("mw0 07000142500002" "0    ;", 25)},
         {165, 165}},
        {model::TS140S, 5, {nul("mw0 05000142500002" "0    ;", 25)}, {165}},
        {model::TS140S, 15, {nul("mw1 15000143000003" "0    ;", 25), nul("mw0 15000142500002" "0    ;", 25)},
         {165, 165}},
        {model::TS140S, 35, {}, {165}},
        {model::TS440S, 89, {nul("mw0 89000142500002" "0    ;", 25)}, {165}},
        {model::TS440S, 90, {nul("mw1 90000143000003" "0    ;", 25), nul("mw0 90000142500002" "0    ;", 25)},
         {165, 165}},
        {model::R5000, 99, {nul("mw0 99000142500002" "0    ;", 25)}, {165}},
        {0, 0, {nul("mw1 00000143000003" "0    ;", 25), nul("mw0 00000142500002" "0    ;", 25)}, {165, 165}},
    };
    for (const Case& c : cases) {
        SimRadio radio(c.model);
        writeRecord(*radio.link, channel(c.channel), ravtune::radiolink::radioModelFor(c.model));
        EXPECT_EQ(radio.writes(), c.wire) << c.model << " ch " << c.channel;
        EXPECT_EQ(radio.clock.sleeps(), c.waits) << c.model << " ch " << c.channel;
    }
}

// Only the first side goes out on the R5000. The flag follows the mode: "00007050000", then mode
// "1", then flag "1", then the spaces and ";".
TEST(WriteRecord, R5000Channel12AndAFlagAfterTheMode)
{
    SimRadio radio(model::R5000);
    writeRecord(*radio.link, channel(12, "00007050000", "1", "00000000000", "0", "1"), ravtune::radiolink::radioModelFor(model::R5000));
    ASSERT_EQ(radio.writes().size(), 1u);
    EXPECT_EQ(radio.writes()[0], nul("mw0 12000070500001" "1    ;", 25));
    // The radio took it.
    EXPECT_EQ(radio.state().memories[12].frequencyHz, 7'050'000);
    EXPECT_EQ(radio.state().memories[12].flag, '1');
}

// Writes a blank set with two filled channels on each model, then reads the radio back into a
// fresh blank set.
TEST(RadioPasses, LoadThenReadGivesBackWhatWasWritten)
{
    for (int m : {model::TS850S, model::TS440S, model::TS140S, model::TS940S, model::R5000}) {
        SimRadio radio(m);
        ChannelList set;
        fillBlankMemorySet(set);
        set.at(3) = channel(3, "00003550000", "1", "00003600000", "1");
        set.at(25) = channel(25, "00028400000", "2", "00000000000", "0");
        int progressCalls = 0;
        // The progress callback runs once per record, before that record is written. Here done is
        // the index of the next record and total is 100. Returning true lets the pass go on.
        writeAllMemories(*radio.link, set, ravtune::radiolink::radioModelFor(m), [&](int done, int total, const ChannelRecord& next) {
            EXPECT_EQ(total, 100);
            EXPECT_EQ(next.channel, set.at(done).channel);
            ++progressCalls;
            return true;
        });
        EXPECT_EQ(progressCalls, 100);

        ChannelList back;
        fillBlankMemorySet(back);
        // The read-back passes no callback, so it runs over all 100 channels.
        const PassCount count = readAllMemories(*radio.link, back, ravtune::radiolink::radioModelFor(m));
        EXPECT_FALSE(count.radioSilent());
        EXPECT_EQ(back.at(3).frequency, "00003550000") << m;
        EXPECT_EQ(back.at(25).frequency, "00028400000") << m;
        EXPECT_EQ(back.at(25).mode, "2") << m;
    }
}

// The TS-850S reads both sides of all 100 channels, which makes 200 exchanges and 200 writes.
TEST(RadioPasses, FullTs850sReadIs200Transactions)
{
    SimRadio radio(model::TS850S);
    ChannelList list;
    fillBlankMemorySet(list);
    const PassCount count = readAllMemories(*radio.link, list, ravtune::radiolink::radioModelFor(model::TS850S));
    EXPECT_EQ(count.exchanges, 200);
    EXPECT_EQ(radio.writes().size(), 200u);
    EXPECT_EQ(count.unanswered, 0);
}

// Under load the radio answers channel 84 after the 165 ms wait. Each memory reply echoes
// its side and channel: a missing reply, or one for another channel, is drained and the
// channel read once more, so 84 gets its own data and 85 never gets 84's.
TEST(RadioPasses, ALateReplyIsNeverFiledUnderTheNextChannel)
{
    // The R5000 has no second side, so the read for channel N is exactly the Nth write on the
    // wire.
    SimRadio radio(model::R5000);  // one "mr0" a channel
    radio.state().memories[84] = {.frequencyHz = 14'084'000, .mode = '3'};
    radio.state().memories[85] = {.frequencyHz = 7'085'000, .mode = '1'};
    ChannelList list;
    fillBlankMemorySet(list);
    // The callback runs before each channel's read, so the 150 ms latency applies only while
    // channel 84 is read and every other channel gets 20 ms.
    const PassCount count = readAllMemories(*radio.link, list, ravtune::radiolink::radioModelFor(model::R5000), [&](int, int, const ChannelRecord& next) {
        radio.sim->radio().setLatencyMs(next.channel == "84" ? 150.0 : 20.0);
        return true;
    });
    EXPECT_EQ(list.at(84).frequency, "00014084000");
    EXPECT_EQ(list.at(84).mode, "3");
    EXPECT_EQ(list.at(85).frequency, "00007085000");
    EXPECT_EQ(list.at(85).mode, "1");
    // Channel 86 has no memory on the simulated radio, so it must come back as zeros rather than
    // 85's data.
    EXPECT_EQ(list.at(86).frequency, "00000000000");
    EXPECT_EQ(count.unanswered, 0);

    // On the wire: one read a channel. 84's reply, late for its 165 ms wait, is listened
    // for and taken by its own read; only that read waits longer, until its reply is in.
    std::vector<std::string> reads;
    for (const auto& w : radio.sim->writes())
        reads.push_back(w.bytes);
    // The writes at indexes 83 to 86 are the reads for channels 83 to 86. This shows no channel
    // was read twice.
    const std::vector<std::string> around(reads.begin() + 83, reads.begin() + 87);
    EXPECT_EQ(around, (std::vector<std::string>{nul("mr0 83;", 7), nul("mr0 84;", 7), nul("mr0 85;", 7),
                                                nul("mr0 86;", 7)}));
    EXPECT_EQ(reads.size(), 100u);
    const std::vector<int>& sleeps = radio.clock.sleeps();
    EXPECT_EQ(std::count(sleeps.begin(), sleeps.end(), 165), 100);
    // Each read makes exactly one 165 ms wait. The rest of the sleep total is the extra listening
    // done for 84's late reply, which must be between 1 and 99 ms.
    const int listened = std::accumulate(sleeps.begin(), sleeps.end(), 0) - 100 * 165;
    EXPECT_GT(listened, 0);
    EXPECT_LT(listened, 100) << "84's reply, all of it, within 100 ms of the end of its wait";
}

// Answers each write with the next scripted reply; an empty one is no answer.
class ScriptedPort final : public ravtune::radiolink::SerialPort {
public:
    // Each write pulls the next scripted reply. Once the script is used up, writes get no answer.
    explicit ScriptedPort(std::vector<std::string> replies) : replies_(std::move(replies)) {}
    bool write(std::string_view bytes) override
    {
        // Keeps every write so a test can compare the exact bytes and the number of reads sent.
        writes.emplace_back(bytes);
        if (next_ < replies_.size())
            pending_ += replies_[next_++];
        return true;
    }
    // Hands over everything received since the last call and empties the buffer. Replies from two
    // writes would run together if neither was read in between.
    std::string readAvailable() override { return std::exchange(pending_, {}); }
    void clearErrors() override {}
    void close() override {}
    bool isOpen() const override { return true; }
    std::vector<std::string> writes;

private:
    std::vector<std::string> replies_;
    std::size_t next_ = 0;
    std::string pending_;
};

// Only R5000 first-side reads of channel 3 are used, so every write is expected to be "mr0 03;". A
// second-side reply, another channel's reply or a reply cut short counts as wrong, and after three
// reads the channel is counted unanswered.
TEST(ReadRecord, OnlyAReplyForTheSideAndChannelAskedIsStored)
{
    // Memory replies as the radios send them: 24 bytes.
    const std::string own = "MR0 0300014250000" "20    ;";
    struct Case {
        const char* why;
        std::vector<std::string> replies;  // to the read and to the second read
        const char* stored;
        std::size_t reads;
        std::vector<int> sleeps;
    };
    // A read that got something else listens on until 400 ms after its write and is tried
    // again, three reads at most; one that got nothing is tried once more.
    const Case cases[] = {
        {"channel 04's reply, then none", {"MR0 0400014100000" "20    ;", ""}, "", 3, {165, 235, 165, 235, 165}},
        {"the transmit side's reply, twice", {"MR1 0300014300000" "30    ;", "MR1 0300014300000" "30    ;"}, "", 3,
         {165, 235, 165, 235, 165, 235}},
        {"cut short before the channel, then none", {"MR0 0", ""}, "", 3, {165, 235, 165, 235, 165}},
        {"another channel's reply, then its own", {"MR0 0400014100000" "20    ;", own}, "00014250000", 2,
         {165, 235, 165}},
        {"none, then its own", {"", own}, "00014250000", 2, {165, 165}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ravtune::radiolink::VirtualClock clock;
        // The link owns the port once it is moved in. The raw pointer is kept only to look at the
        // writes afterwards.
        auto port = std::make_unique<ScriptedPort>(c.replies);
        ScriptedPort* wire = port.get();
        ravtune::radiolink::RadioLink link(std::move(port), clock);
        ChannelRecord r = channel(3);
        const PassCount count = readRecord(link, r, ravtune::radiolink::radioModelFor(model::R5000));
        EXPECT_EQ(r.frequency, c.stored);
        // A non-empty expected frequency means the reply was stored, so no unanswered channel is
        // counted.
        EXPECT_EQ(count.unanswered, *c.stored ? 0 : 1);
        EXPECT_EQ(wire->writes, std::vector<std::string>(c.reads, nul("mr0 03;", 7)));
        EXPECT_EQ(clock.sleeps(), c.sleeps);
    }
}

// done is the number of records the load went through, in list order. The text names runs of
// consecutive channels the model can write, skipping any it cannot.
TEST(WrittenChannelRuns, NameTheChannelsALoadStoppedPartWayWrote)
{
    // What the message after a cancelled load says was written.
    ChannelList full;
    fillBlankMemorySet(full);
    ChannelList gap;
    // A list with holes, so runs break at 09→12 and 12→40.
    for (int n : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 40, 41})
        gap.insert(channel(n));
    struct Case {
        const ChannelList& list;
        int done;
        int modelCode;
        const char* runs;
    };
    // For example, with the gap list and done 11, the records are 00 to 09 and 12, which gives "00
    // to 09, 12". The TS-940S drops 40 and 41 because they are above its 39.
    const Case cases[] = {
        {full, 0, model::TS850S, ""},
        {full, 1, model::TS850S, "00"},
        {full, 11, model::TS850S, "00 to 10"},
        {full, 100, model::TS940S, "00 to 39"},  // the rest are not the TS-940S's to write
        {full, 45, model::TS140S, "00 to 30"},
        {gap, 11, model::TS850S, "00 to 09, 12"},
        {gap, 13, model::TS850S, "00 to 09, 12, 40 to 41"},
        {gap, 13, model::TS940S, "00 to 09, 12"},
        {gap, 50, model::TS850S, "00 to 09, 12, 40 to 41"},  // done past the end of the list
    };
    for (const Case& c : cases)
        EXPECT_EQ(writtenChannelRuns(c.list, c.done, ravtune::radiolink::radioModelFor(c.modelCode)), c.runs)
            << c.done << " records of model " << c.modelCode;
}

// A count of 7 appends one NUL to the 6-byte channel command, and a count of 6 sends it bare.
// Neither waits on the clock.
TEST(ChannelCommands, UserChoiceHasANulScanStepHasNone)
{
    struct Case {
        int model;
        int position;
        int count;
        std::string bytes;
    };
    const Case cases[] = {
        {model::TS940S, 25, 7, std::string("mc205;\0", 7)},
        {model::R5000, 5, 7, std::string("mc 05;\0", 7)},
        {model::TS940S, 25, 6, "mc205;"},
        {model::TS850S, 99, 6, "mc 99;"},
    };
    for (const Case& c : cases) {
        SimRadio radio(c.model);
        writeChannelCommand(*radio.link, c.position, ravtune::radiolink::radioModelFor(c.model), c.count);
        EXPECT_EQ(radio.writes(), std::vector<std::string>{c.bytes});
        EXPECT_TRUE(radio.clock.sleeps().empty());
    }
}

// The two limits differ on the TS-140S: the memory window tunes up to 19, but the channel list
// shows up to 30. The TS-940S stops at 39 for both.
TEST(ChannelCommands, ModelLimits)
{
    EXPECT_TRUE(memoryWindowTunes(39, ravtune::radiolink::radioModelFor(model::TS940S)));
    EXPECT_FALSE(memoryWindowTunes(40, ravtune::radiolink::radioModelFor(model::TS940S)));
    EXPECT_TRUE(memoryWindowTunes(19, ravtune::radiolink::radioModelFor(model::TS140S)));
    EXPECT_FALSE(memoryWindowTunes(20, ravtune::radiolink::radioModelFor(model::TS140S)));
    EXPECT_TRUE(memoryWindowTunes(99, ravtune::radiolink::radioModelFor(model::R5000)));
    EXPECT_TRUE(channelListShows(39, ravtune::radiolink::radioModelFor(model::TS940S)));
    EXPECT_FALSE(channelListShows(40, ravtune::radiolink::radioModelFor(model::TS940S)));
    EXPECT_TRUE(channelListShows(30, ravtune::radiolink::radioModelFor(model::TS140S)));
    EXPECT_FALSE(channelListShows(31, ravtune::radiolink::radioModelFor(model::TS140S)));
    EXPECT_TRUE(channelListShows(99, ravtune::radiolink::radioModelFor(model::TS850S)));
}

// Sends "IF;" plus a NUL, waits the given 185 ms, and takes the channel from the status reply. A
// silent radio yields 0.
TEST(CurrentChannel, ReadsTheStatusReplysChannel)
{
    SimRadio radio(model::TS940S);
    radio.state().channel = 27;
    EXPECT_EQ(currentChannel(*radio.link, ravtune::radiolink::radioModelFor(model::TS940S), 185), 27);
    EXPECT_EQ(radio.writes(), std::vector<std::string>{std::string("IF;\0", 4)});
    EXPECT_EQ(radio.clock.sleeps(), std::vector<int>{185});

    SimRadio silent(model::TS850S);
    silent.sim->radio().setFault(ravtune::radiosim::Fault::Silent);
    EXPECT_EQ(currentChannel(*silent.link, ravtune::radiolink::radioModelFor(model::TS850S), 185), 0);
}

TEST(ScanStep, CyclesTheTableAndIgnoresAnEmptyScan)
{
    SimRadio radio(model::TS850S);
    ScanState scan;
    // The interval is 2048 ms before any scan parameters are taken.
    EXPECT_EQ(scan.intervalMs(), 2048);
    // With no channels to scan, a step selects nothing and sends nothing.
    EXPECT_FALSE(scanStep(scan, *radio.link, ravtune::radiolink::radioModelFor(model::TS850S)));
    EXPECT_TRUE(radio.writes().empty());

    // A pause of 5 gives an interval of 5120 ms.
    takeScanParameters(scan, {3, 7, 12}, 5);
    EXPECT_EQ(scan.intervalMs(), 5120);
    std::vector<int> selected;
    for (int i = 0; i < 4; ++i)
        selected.push_back(*scanStep(scan, *radio.link, ravtune::radiolink::radioModelFor(model::TS850S)));
    EXPECT_EQ(selected, (std::vector<int>{3, 7, 12, 3}));
    EXPECT_EQ(radio.writes(), (std::vector<std::string>{"mc 03;", "mc 07;", "mc 12;", "mc 03;"}));

    // Nothing chosen: the scan is emptied, the pause kept.
    takeScanParameters(scan, {}, 60);
    EXPECT_EQ(scan.count(), 0);
    EXPECT_EQ(scan.pause, 5);
}

// Only a complete memory reply is stored: before, one cut short ("MR0 0300014250", no
// ";") was taken because only its letters, side and channel were looked at.
TEST(ReadRecord, AReplyCutShortOrGarbledIsNeverStored)
{
    // Only a full 24-byte reply whose frequency is all digits and which ends in ";" is stored.
    // Replies that are short, garbled or one byte too long are all rejected.
    struct Case {
        const char* why;
        std::string reply;  // to the first read; the second gets none
        const char* stored;
    };
    const Case cases[] = {
        {"whole", "MR0 0300014250000" "20    ;", "00014250000"},
        {"cut short in the frequency", "MR0 0300014250", ""},
        {"cut short before its ';'", "MR0 0300014250000" "20    ", ""},
        {"a letter in the frequency", "MR0 03000142x0000" "20    ;", ""},
        {"one byte too many", "MR0 0300014250000" "20     ;", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ravtune::radiolink::VirtualClock clock;
        // The second scripted reply is empty, so the retry gets no answer and the first reply
        // alone decides what is stored.
        ravtune::radiolink::RadioLink link(std::make_unique<ScriptedPort>(std::vector<std::string>{c.reply, ""}), clock);
        ChannelRecord r = channel(3);
        const PassCount count = readRecord(link, r, ravtune::radiolink::radioModelFor(model::R5000));
        EXPECT_EQ(r.frequency, c.stored);
        EXPECT_EQ(count.unanswered, *c.stored ? 0 : 1);
    }
}

// A record marked notRead is never sent, so the radio keeps what it holds. The 165 ms wait is
// still taken, as for a channel the model cannot hold.
TEST(WriteRecord, AChannelNotReadIsNeverWrittenButKeepsItsWait)
{
    SimRadio radio(model::TS850S);
    ChannelRecord r = channel(25, "00007050000", "1", "00007100000", "2");
    r.notRead = true;
    EXPECT_FALSE(writesRecord(r, ravtune::radiolink::radioModelFor(model::TS850S)));
    writeRecord(*radio.link, r, ravtune::radiolink::radioModelFor(model::TS850S));
    EXPECT_TRUE(radio.writes().empty());
    EXPECT_EQ(radio.clock.sleeps(), std::vector<int>{165});
}
