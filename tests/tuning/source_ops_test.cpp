/*
 * Tests the tuning controller's source operations on a Rig over the simulated radio. Covered are
 * selecting the active source, choosing the tuned row, split on and off, per-model split refusals,
 * and copying to a VFO or a memory channel. The later models get their own checks, where each set
 * is followed by an identity read and refusals become notices in rig.notices. Tests compare exact
 * write sequences, panel rows and controller state. rig.clear() separates the setup's writes from
 * those under test.
 */
#include "tuning_rig.h"

#include "radiolink/status_reply.h"
#include "tuning/source_ops.h"

#include "radiolink/radio_model.h"

#include <gtest/gtest.h>

namespace ravtune::tuning::test {
namespace {

using Writes = std::vector<std::string>;

// VFO A active, VFO B first inactive, memory channel 5 second inactive.
struct OnVfoA : Rig {
    // Memory 5 holds 21.2 MHz before the poll, so the third row has a real frequency to show.
    explicit OnVfoA(int model = 4) : Rig(model)
    {
        radio().channel = 5;
        radio().memories[5] = {21'200'000, '2', '0', 0, '0'};
        poll();
    }
};

TEST(SelectSource, SwapsRowsAndWritesOnlyTheFunction)
{
    OnVfoA rig;
    // Only fn1 is written. The new active row is named in capitals and the inactive rows in lower
    // case.
    rig.ctl().selectSource('1');
    EXPECT_EQ(rig.writes(), (Writes{"fn1;"}));
    EXPECT_EQ(rig.panel().rows[0].name, "VFO B");
    EXPECT_EQ(rig.panel().rows[1].name, "vfo A");
    EXPECT_EQ(rig.panel().rows[2].name, "memory 05");
    EXPECT_EQ(rig.ctl().state().tunable.prefix, "fb");
}

TEST(SelectSource, MemoryReadsTheChannelAndDisablesBandControls)
{
    OnVfoA rig;
    // A memory source also reads its channel with mr0. Jump and kind buttons are disabled and the
    // tuning step becomes 1.
    rig.ctl().selectSource('2');
    EXPECT_EQ(rig.writes(), (Writes{"fn2;", bytes("mr0 05;", 9)}));
    EXPECT_EQ(rig.panel().rows[0].name, "MEMORY 05");
    EXPECT_EQ(rig.panel().rows[0].frequency, "   21.20000");
    EXPECT_EQ(rig.panel().rows[2].name, "vfo A");
    EXPECT_FALSE(rig.panel().jumpButtonsEnabled);
    EXPECT_FALSE(rig.panel().kindButtonsEnabled);
    EXPECT_EQ(rig.ctl().state().tunable.step, 1);
}

TEST(ChooseTunable, SecondRowBecomesTheTunableCopy)
{
    OnVfoA rig;
    // Choosing a row writes nothing; the main scale position follows that row's frequency.
    rig.ctl().chooseTunable(1);
    EXPECT_EQ(rig.ctl().state().tunableIndex, 1);
    EXPECT_EQ(rig.ctl().state().tunable.prefix, "fb");
    EXPECT_EQ(rig.panel().main.pos, 7050);
    EXPECT_TRUE(rig.writes().empty());
}

TEST(Split, OnAndOffMoveTheRecords)
{
    OnVfoA rig;
    // An allowed split returns no notice.
    ASSERT_FALSE(rig.ctl().toggleSplit().has_value());
    EXPECT_EQ(rig.writes(), (Writes{bytes("sp1;", 5)}));
    const Panel& p = rig.panel();
    // With split on, the memory row moves first, VFO A becomes the receive row and VFO B the
    // transmit row. The labels swap, and the receive side becomes tunable.
    EXPECT_EQ(p.rows[0].name, "MEMORY 05");
    EXPECT_EQ(p.rows[1].name, "vfo A");
    EXPECT_EQ(p.rows[2].name, "vfo B");
    EXPECT_EQ(p.rxText, "Rx");
    EXPECT_EQ(p.txText, "Tx");
    EXPECT_EQ(p.tunableButton, 1);
    EXPECT_EQ(rig.ctl().state().tunable.prefix, "fa") << "the receive side is tuned";
    EXPECT_FALSE(p.sourceButtonsEnabled);
    EXPECT_EQ(p.activeLabel, "Inactive Sources");
    EXPECT_EQ(p.inactiveLabel, "Active Sources");
    EXPECT_TRUE(p.splitRows);

    rig.clear();
    // A second toggle writes sp0 and restores the normal rows and labels.
    ASSERT_FALSE(rig.ctl().toggleSplit().has_value());
    EXPECT_EQ(rig.writes(), (Writes{bytes("sp0;", 5)}));
    EXPECT_EQ(p.rows[0].name, "VFO A");
    EXPECT_EQ(p.rows[1].name, "memory 05");
    EXPECT_EQ(p.rows[2].name, "vfo B");
    EXPECT_EQ(p.rxText, "");
    EXPECT_EQ(p.txText, "");
    EXPECT_EQ(p.tunableButton, 0);
    EXPECT_TRUE(p.sourceButtonsEnabled);
    EXPECT_EQ(p.activeLabel, "Active Source");
    EXPECT_FALSE(p.splitRows);
}

TEST(SplitRefusal, PerModelChannelRules)
{
    struct Case {
        int model;
        const char* field;
        const char* message;  // nullptr: allowed
    };
    const char* ts940 = "Sorry, the TS-940S memories do not support split operation.";
    const char* ts440 = "Sorry, split operation is available only on channels 90-99";
    const char* ts140 = "Sorry, split operation is available only on channels 10-19";
    const char* ts850 = "Sorry, split operation is available only on channels 00-89";
    // Fields are the model's own three-character channel form. For model 6, channels 10–19 and 31
    // are allowed. For model 9, 90–99 are refused. Models 0 and 5 allow any channel.
    const Case cases[] = {
        {3, "000", ts940}, {3, "309", ts940}, {4, " 12", ts440}, {4, " 89", ts440}, {4, " 90", nullptr},
        {4, " 95", nullptr}, {6, " 00", ts140}, {6, " 09", ts140}, {6, " 10", nullptr}, {6, " 15", nullptr},
        {6, " 19", nullptr}, {6, " 20", ts140}, {6, " 25", ts140}, {6, " 30", ts140}, {6, " 31", nullptr},
        {9, " 89", nullptr}, {9, " 90", ts850}, {9, " 99", ts850}, {0, " 50", nullptr}, {5, " 50", nullptr},
    };
    for (const Case& c : cases) {
        const auto why = splitRefusal(radiolink::radioModelFor(c.model), c.field);
        if (c.message)
            EXPECT_EQ(why.value_or("(allowed)"), c.message) << c.model << " '" << c.field << "'";
        else
            EXPECT_FALSE(why.has_value()) << c.model << " '" << c.field << "'";
    }
}

struct SplitFromMemoryCase {
    int model;
    int channel;
    bool refused;
};

class SplitFromMemory : public ::testing::TestWithParam<SplitFromMemoryCase> {};

TEST_P(SplitFromMemory, RefusedWithAMessageOrReadsTheTransmitSide)
{
    // Each memory holds 14.2 MHz to receive and 14.25 MHz to transmit, so each row's read can be
    // told apart.
    const auto c = GetParam();
    Rig rig(c.model);
    rig.radio().function = 2;
    rig.radio().channel = c.channel;
    rig.radio().memories[static_cast<std::size_t>(c.channel)] = {14'200'000, '2', '0', 14'250'000, '2'};
    rig.poll();
    const auto notice = rig.ctl().toggleSplit();
    // A refusal comes back as a notice captioned Unavailable and is recorded exactly once. Nothing
    // is written and split stays off.
    if (c.refused) {
        ASSERT_TRUE(notice.has_value());
        EXPECT_EQ(notice->caption, "Unavailable");
        ASSERT_EQ(rig.notices.size(), 1u);
        EXPECT_EQ(rig.notices[0], *notice);
        EXPECT_TRUE(rig.writes().empty()) << "a refusal sends nothing";
        EXPECT_FALSE(rig.ctl().state().split);
        return;
    }
    EXPECT_FALSE(notice.has_value());
    // The transmit side of the same channel is read with mr1 and the model's field. The row names
    // drop the field's first character.
    const std::string field = radiolink::radioModelFor(c.model).channelFieldFor(c.channel);
    const Writes w = rig.writes();
    ASSERT_GE(w.size(), 2u);
    EXPECT_EQ(w[0], bytes("sp1;", 5));
    EXPECT_EQ(w[1], bytes(("mr1" + field + ";").c_str(), 9));
    EXPECT_EQ(rig.panel().rows[1].name, "memory " + field.substr(1));
    EXPECT_EQ(rig.panel().rows[2].name, "memory " + field.substr(1));
    EXPECT_EQ(rig.panel().rows[2].frequency, "   14.25000") << "the transmit row shows the memory's second frequency";
    EXPECT_EQ(rig.panel().rows[1].frequency, "   14.20000");
}

// Model 3 refuses split from every memory.
INSTANTIATE_TEST_SUITE_P(Models, SplitFromMemory,
                         ::testing::Values(SplitFromMemoryCase{4, 12, true}, SplitFromMemoryCase{4, 95, false},
                                           SplitFromMemoryCase{6, 25, true}, SplitFromMemoryCase{6, 15, false},
                                           SplitFromMemoryCase{9, 95, true}, SplitFromMemoryCase{9, 50, false},
                                           SplitFromMemoryCase{3, 12, true}));

TEST(SplitFromMemory, TuningTheTransmitRowSendsNothing)
{
    Rig rig(4);
    rig.radio().function = 2;
    rig.radio().channel = 95;
    rig.radio().memories[95] = {14'200'000, '2', '0', 14'250'000, '2'};
    rig.poll();
    rig.ctl().toggleSplit();
    rig.ctl().chooseTunable(2);
    rig.clear();
    // Scrolling the transmit row of a memory split sends no tuning command. Only the mr1 refresh
    // is written, and the channel stays 95.
    rig.scrollTo(96);
    // No tuning command; the refresh reads the transmit side of the same channel.
    EXPECT_EQ(rig.writes(), (Writes{bytes("mr1 95;", 9)}));
    EXPECT_EQ(rig.panel().rows[2].frequency, "   14.25000");
    EXPECT_EQ(rig.radio().channel, 95);
}

TEST(CopyToVfo, WritesFrequencyFunctionModeAndReturns)
{
    Rig rig(4);
    rig.radio().function = 1;
    rig.poll();
    rig.ctl().chooseTunable(1);  // VFO A
    rig.clear();
    // Tune the copy to 7050 kHz CWN first.
    rig.ctl().changeMode('7');
    rig.scrollTo(7050);
    rig.clear();
    rig.ctl().copyToVfo('1');
    EXPECT_EQ(rig.writes(), (Writes{"fb00007050000;", "fn1;", "md3;", "fn1;"}));
    EXPECT_EQ(rig.clock.sleeps(), (std::vector<int>{165}));
    const TuningState& s = rig.ctl().state();
    EXPECT_EQ(s.active.frequency, "00007050000");
    EXPECT_EQ(s.active.prefix, "fb");
    EXPECT_EQ(s.active.function, '1');
    EXPECT_EQ(rig.panel().rows[0].mode, "CWN");
}

TEST(CopyToVfo, TS440SExampleToVfoA)
{
    Rig rig(4);
    rig.radio().function = 1;
    rig.radio().vfoBHz = 7'050'000;
    rig.radio().mode = '7';
    rig.poll();
    // VFO B is active, so the copy writes fa, selects fn0 for the mode, and returns with fn1.
    rig.ctl().copyToVfo('0');
    EXPECT_EQ(rig.writes(), (Writes{"fa00007050000;", "fn0;", "md3;", "fn1;"}));
    EXPECT_EQ(rig.ctl().state().first.frequency, "00007050000");
    EXPECT_EQ(rig.ctl().state().first.prefix, "fa");
}

TEST(CopyToVfo, FskCopySendsTheRadioFrequency)
{
    // The radio gets 14 082 110 Hz, while the record keeps the shown 14 080 000.
    Rig rig(9, 2110);
    rig.radio().mode = '6';
    rig.radio().vfoAHz = 14'082'110;
    rig.poll();
    rig.ctl().copyToVfo('1');
    EXPECT_EQ(rig.writes()[0], "fb00014082110;");
    EXPECT_EQ(rig.ctl().state().first.frequency, "00014080000");
}

TEST(CopyToMemory, WritesTwentyFourBytes)
{
    Rig rig(4);
    rig.radio().channel = 5;
    rig.poll();
    // Activation comes before the copy. The memory record then takes the channel, prefix mc and
    // function '2'.
    rig.ctl().activated(true);
    rig.clear();
    rig.ctl().copyToMemory();
    const Writes w = rig.writes();
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0], "MW0 05000142000002" "0    ;");
    EXPECT_EQ(w[0].size(), 24u);
    EXPECT_EQ(rig.radio().memories[5].frequencyHz, 14'200'000);
    EXPECT_EQ(rig.ctl().state().second.frequency, "00014200000");
    EXPECT_EQ(rig.ctl().state().second.prefix, "mc");
    EXPECT_EQ(rig.ctl().state().second.function, '2');
}

TEST(CopyToMemory, FskStoresTheRadioFrequencyAndReadsBackCorrected)
{
    Rig rig(9, 2110);
    rig.radio().channel = 8;
    rig.radio().mode = '6';
    rig.radio().vfoAHz = 14'082'110;  // shown as 14080.000
    rig.poll();
    rig.ctl().copyToMemory();
    // The memory stores the radio frequency; reading it back as a source shows the corrected
    // 14.08000.
    EXPECT_EQ(rig.writes()[0], "MW0 08000140821106" "0    ;");
    rig.clear();
    rig.ctl().selectSource('2');
    EXPECT_EQ(rig.panel().rows[0].frequency, "   14.08000");
}

TEST(CopyToMemory, BeforeAnyActivationTheMemoryKeepsItsChannel)
{
    Rig rig(4);
    rig.radio().channel = 5;
    rig.poll();
    // Without activation, the memory record keeps its channel field, and a later selection reads "
    // 05".
    rig.ctl().copyToMemory();
    EXPECT_EQ(rig.ctl().state().second.channelField, " 05");
    rig.clear();
    rig.ctl().selectSource('2');
    EXPECT_EQ(rig.writes()[1], bytes("mr0 05;", 9));
}

// The later radios: Copy to MEM sends the row's own form, reads it back, or sends nothing.
struct LaterCopy {
    int model;
    const char* name;
    // Empty for models that refuse; these are then the only writes expected.
    std::vector<std::string> writes;  // after the activation poll
    bool refused;
};

class LaterCopyToMemory : public ::testing::TestWithParam<LaterCopy> {};

TEST_P(LaterCopyToMemory, SendsTheRowsFormOrNothing)
{
    const LaterCopy& c = GetParam();
    Rig rig(c.model);
    rig.radio().channel = 5;
    rig.poll();
    rig.ctl().activated(true);
    rig.clear();
    rig.ctl().copyToMemory();
    // Accepted models write MW and then read the channel back with MR. Refusing models write
    // nothing and leave memory 5 at zero.
    EXPECT_EQ(rig.writes(), c.writes) << c.name;
    if (c.refused) {
        ASSERT_EQ(rig.notices.size(), 1u) << c.name;
        EXPECT_EQ(rig.notices[0].text,
                  std::string("The ") + c.name + " has no command that writes a memory channel: nothing was stored.");
        EXPECT_EQ(rig.radio().memories[5].frequencyHz, 0) << "nothing stored";
    } else {
        EXPECT_TRUE(rig.notices.empty()) << c.name << ": " << (rig.notices.empty() ? "" : rig.notices[0].text);
        EXPECT_EQ(rig.radio().memories[5].frequencyHz, 14'200'000) << c.name;
        EXPECT_EQ(rig.radio().memories[5].mode, '2') << c.name;
    }
}

// The 24-byte write followed by a read of channel 05, shared by four of the models.
const std::vector<std::string> kShortWrite{"MW0 05000142000002" "0    ;", "MR0 05;"};

INSTANTIATE_TEST_SUITE_P(
    Rows, LaterCopyToMemory,
    ::testing::Values(LaterCopy{10, "TS-450S", kShortWrite, false}, LaterCopy{11, "TS-690S", kShortWrite, false},
                      LaterCopy{17, "TS-570D", kShortWrite, false}, LaterCopy{18, "TS-570S", kShortWrite, false},
                      LaterCopy{19, "TS-2000", {"MW000500014200000200010100000000000000000;", "MR0005;"}, false},
                      LaterCopy{13, "TS-50S", {}, true}, LaterCopy{15, "TS-870S", {}, true},
                      LaterCopy{8, "TS-950S", {}, true}, LaterCopy{12, "TS-950SDX", {}, true},
                      LaterCopy{20, "TS-480", {}, true}, LaterCopy{21, "TS-590S", {}, true},
                      LaterCopy{23, "TS-590SG", {}, true}),
    [](const auto& row) { return std::string(row.param.name).substr(3); });

TEST(LaterCopyToMemory, AChannelThatDoesNotHoldTheWriteIsReportedAndShownAsItIs)
{
    Rig rig(18);
    rig.radio().channel = 5;
    rig.poll();
    rig.ctl().activated(true);
    rig.clear();
    // A radio that stores the frequency to its own step and keeps the channel's old mode.
    rig.sim->onWrite([&rig](std::string_view bytes) {
        if (bytes.substr(0, 3) == "MR0")
            rig.radio().memories[5] = {14'199'990, '3', '0', 0, '0'};
    });
    rig.ctl().copyToMemory();
    EXPECT_EQ(rig.writes(), (Writes{"MW0 05000142000002" "0    ;", "MR0 05;"}));
    ASSERT_EQ(rig.notices.size(), 1u);
    EXPECT_EQ(rig.notices[0].text,
              "Memory channel 05 of the TS-570S does not hold what was sent (14.20000 USB): it reads 14.19999 CW.");
    EXPECT_EQ(rig.ctl().state().second.frequency, "00014199990");
    EXPECT_EQ(rig.panel().rows[2].mode, "cw");
}

TEST(LaterMemorySource, NoMemoryReadToARadioWithoutIt)
{
    // These models have no memory read. Selecting writes FR2 or FN2 and no MR command, and the row
    // is named from the polled channel.
    for (int model : {13, 15, 8, 12, 20, 21, 23}) {
        Rig rig(model);
        rig.radio().channel = 7;
        rig.poll();
        rig.ctl().selectSource('2');
        const Writes w = rig.writes();
        ASSERT_FALSE(w.empty()) << model;
        EXPECT_TRUE(w[0] == "FR2;" || w[0] == "FN2;") << model << " " << w[0];
        for (const std::string& sent : w)
            EXPECT_NE(sent.substr(0, 2), "MR") << model;
        EXPECT_EQ(rig.panel().rows[0].name, "MEMORY 07") << model;
    }
}

TEST(LaterSets, ARefusedModeIsReportedAndTheRadiosModeShown)
{
    Rig rig(13);  // TS-50S: no FSK
    rig.radio().mode = '3';
    rig.poll();
    // After the refused MD6, the ID check detects the refusal and IF re-reads the status. The
    // notice quotes the exact command, and the checked mode goes back to '3'.
    rig.ctl().changeMode('6');
    EXPECT_EQ(rig.writes(), (Writes{"MD6;", "ID;", "IF;"}));
    ASSERT_EQ(rig.notices.size(), 1u);
    EXPECT_EQ(rig.notices[0].text, "The TS-50S refused \"MD6;\": it does not take this command or setting.");
    EXPECT_EQ(rig.panel().rows[0].mode, "CW");
    EXPECT_EQ(rig.panel().checkedMode, '3');
    // The records too, not only the picture: the next render shows CW as well.
    EXPECT_EQ(rig.ctl().state().tunable.mode, '3');
    EXPECT_EQ(rig.ctl().state().active.mode, '3');
}

TEST(LaterSets, AnAcceptedSetCostsOneIdentityRead)
{
    Rig rig(21);
    rig.poll();
    // An accepted set costs exactly one ID write and raises no notice.
    rig.ctl().changeMode('3');
    EXPECT_EQ(rig.writes(), (Writes{"MD3;", "ID;"}));
    EXPECT_TRUE(rig.notices.empty());
    EXPECT_EQ(rig.radio().mode, '3');
}

TEST(LaterSplit, ARadioWithoutSplitIsSentNothing)
{
    Rig rig(8);  // TS-950S
    rig.poll();
    // A model without split gets a notice and no write at all.
    const auto notice = rig.ctl().toggleSplit();
    ASSERT_TRUE(notice.has_value());
    EXPECT_EQ(notice->text, "The TS-950S has no split command.");
    EXPECT_TRUE(rig.writes().empty());
}

TEST(CopyToMemory, CommandLayout)
{
    // memoryWriteCommand always pads to 24 bytes, even from empty fields. longMemoryWriteCommand
    // is 42 bytes and zero-fills a blank or short channel and frequency.
    EXPECT_EQ(memoryWriteCommand(" 05", "00014200000", '2'), "MW0 05000142000002" "0    ;");
    EXPECT_EQ(memoryWriteCommand("205", "00007050000", '3'), "MW020500007050000" "30    ;");
    EXPECT_EQ(memoryWriteCommand("", "", '\0').size(), 24u) << "short fields are padded, never a short command";
    EXPECT_EQ(longMemoryWriteCommand("005", "00014200000", '2'), "MW000500014200000200010100000000000000000;");
    EXPECT_EQ(longMemoryWriteCommand("005", "00014200000", '2').size(), 42u);
    EXPECT_EQ(longMemoryWriteCommand(" 5", "7050000", '3'), "MW000500007050000300010100000000000000000;")
        << "a blank or short field and frequency are zero-filled";
}

}  // namespace
}  // namespace ravtune::tuning::test

namespace ravtune::tuning::test {
namespace {

// A later radio's wideband scale is its own range: 6 m stays 6 m.
TEST(LaterRanges, WidebandScaleIsTheRadiosOwnRange)
{
    // After one kHz of scrolling, the expected FA frequency is 11 digits in Hz. For example, 50126
    // kHz gives FA00050126000;, and 9999 kHz would take four leading zeros.
    struct Case {
        int model;
        int vfoKhz;
        const char* low;
        const char* high;
    };
    const Case cases[] = {{21, 50125, "30", "60 MHz"}, {11, 50125, "500", "54 MHz"}, {19, 50125, "300", "60 MHz"},
                          {10, 14200, "500", "30 MHz"}};
    for (const Case& c : cases) {
        Rig rig(c.model);
        rig.radio().vfoAHz = c.vfoKhz * 1000LL;
        rig.poll();
        rig.ctl().tuneWideband();
        EXPECT_EQ(rig.panel().lowLabel, c.low) << c.model;
        EXPECT_EQ(rig.panel().highLabel, c.high) << c.model;
        EXPECT_EQ(rig.panel().main.pos, c.vfoKhz) << c.model;
        rig.clear();
        rig.scrollTo(c.vfoKhz + 1);
        EXPECT_EQ(rig.writes(), (Writes{"FA" + std::string(c.vfoKhz + 1 >= 10000 ? "000" : "0000")
                                        + std::to_string(c.vfoKhz + 1) + "000;"}))
            << c.model;
        EXPECT_EQ(rig.radio().vfoAHz, (c.vfoKhz + 1) * 1000LL) << c.model;
    }
    // The first five keep 100 kHz to 30 MHz, whatever they tune.
    for (int model : {3, 4, 5, 6, 9}) {
        Rig rig(model);
        rig.poll();
        rig.ctl().tuneWideband();
        EXPECT_EQ(rig.panel().lowLabel, "100") << model;
        EXPECT_EQ(rig.panel().highLabel, "30 MHz") << model;
        EXPECT_EQ(rig.panel().main.max, 30000) << model;
    }
}

// Copy to VFO on a later radio: each command a set of its own, paced by the row's pause
// after a write; the mode goes out only once the radio is on the VFO it is for.
TEST(LaterCopyToVfo, PacedByTheRowAndTheModeOnlyOnTheChosenVfo)
{
    struct Case {
        int model;
        const char* select;
        const char* back;
    };
    const Case cases[] = {{11, "FR0;", "FR1;"}, {8, "FR0;", "FR1;"}, {17, "FR0;", "FR1;"}, {19, "FR0;", "FR1;"},
                          {13, "FN0;", "FN1;"}};
    for (const Case& c : cases) {
        // The model's postWriteMs is the pause that every gap in the sequence is measured against.
        const int pause = radiolink::radioModelFor(c.model).manners.postWriteMs;
        Rig rig(c.model);
        rig.radio().function = 1;
        rig.radio().vfoBHz = 7'050'000;
        rig.radio().mode = '3';
        rig.poll();
        rig.ctl().copyToVfo('0');
        // The frequency set and its check come first, then the select of VFO A and its check. An
        // IF read confirms the VFO before MD3 and its check. The return select comes last.
        EXPECT_EQ(rig.writes(), (Writes{"FA00007050000;", "ID;", c.select, "ID;", "IF;", "MD3;", "ID;", c.back, "ID;"}))
            << c.model;
        EXPECT_TRUE(rig.notices.empty()) << c.model;
        const auto& w = rig.sim->writes();
        // Each ID follows its set after exactly the pause. Any other write waits at least that
        // long after the one before.
        for (std::size_t i = 1; i < w.size(); ++i) {
            // A set's check follows it after exactly the pause; a command after a reply no sooner.
            if (w[i].bytes == "ID;")
                EXPECT_EQ(w[i].atMs - w[i - 1].atMs, pause) << c.model << " " << w[i - 1].bytes;
            else
                EXPECT_GE(w[i].atMs - w[i - 1].atMs, pause) << c.model << " " << w[i].bytes;
        }
        EXPECT_EQ(rig.radio().vfoAHz, 7'050'000) << c.model;
        EXPECT_EQ(rig.radio().function, 1) << c.model << ": back on VFO B";
        EXPECT_EQ(rig.ctl().state().first.frequency, "00007050000") << c.model;
    }
}

TEST(LaterCopyToVfo, ASelectLostOnTheLineSendsNoMode)
{
    Rig rig(19);  // TS-2000
    rig.radio().function = 1;
    rig.radio().vfoBHz = 7'050'000;
    rig.radio().mode = '3';
    rig.poll();
    rig.radio().mode = '2';
    // "FR0;" never reaches the radio; it hears the check after it again.
    rig.sim->onWrite([&rig](std::string_view bytes) { rig.sim->radio().setPowered(bytes != "FR0;"); });
    rig.ctl().copyToVfo('0');
    EXPECT_EQ(rig.writes(), (Writes{"FA00007050000;", "ID;", "FR0;", "ID;", "IF;"}));
    ASSERT_EQ(rig.notices.size(), 1u);
    EXPECT_EQ(rig.notices[0].text, "The TS-2000 was not seen on VFO A after \"FR0;\": the mode was not sent.");
    EXPECT_EQ(rig.radio().function, 1);
    EXPECT_EQ(rig.radio().mode, '2') << "VFO B's mode untouched";
    EXPECT_EQ(rig.panel().rows[0].name, "VFO B");
}

// A TS-950S answers after more than the program's own waits; its row's 600 ms are waited.
TEST(LaterLine, ASlowTs950IsReadWithinItsRowsTimeout)
{
    Rig rig(8);
    rig.radio().vfoAHz = 14'250'000;
    // A 480 ms latency is still read within the model's own timeout.
    rig.sim->radio().setLatencyMs(480);
    rig.poll();
    EXPECT_EQ(rig.panel().rows[0].frequency, "   14.25000");
    EXPECT_EQ(rig.ctl().state().active.frequency, "00014250000");
}

// CW-R and FSK-R under their names on the later radios; the first five keep theirs.
TEST(LaterModes, ReversedModesNamedInTheRows)
{
    struct Case {
        int model;
        char mode;
        const char* shown;
    };
    // The later models show reversed names for modes '7' and '9'; models 9 and 6 keep CWN and FSK.
    const Case cases[] = {{19, '7', "CW-R"}, {19, '9', "FSK-R"}, {21, '7', "CW-R"}, {10, '9', "FSK-R"},
                          {9, '7', "CWN"},   {9, '9', "FSK"},   {6, '7', "CWN"}};
    for (const Case& c : cases) {
        Rig rig(c.model);
        rig.radio().mode = c.mode;
        rig.poll();
        EXPECT_EQ(rig.panel().rows[0].mode, c.shown) << c.model << " " << c.mode;
    }
}

}  // namespace
}  // namespace ravtune::tuning::test
