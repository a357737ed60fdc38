/*
 * Checks the step arithmetic without a window. computeTuneStep turns a scroll position into the
 * command text and the frequency to show, for a VFO or a memory source. computeFineStep rewrites
 * the last three frequency digits. nextAutoscrollPosition gives the position after the current
 * one. Records come from the two builders below, and each table row is run through the function
 * and labelled with its reason.
 */
#include "tuning/tune_step.h"

#include "radiolink/radio_model.h"

#include <gtest/gtest.h>

namespace ravtune::tuning {
namespace {

// Builds a VFO A record with prefix "fa", function '0' and channel field " 05". The defaults give
// kind 'f' over 100..30000 with step 1 and mode '2'. Rows override kind, limits, step and mode as
// they need.
SourceRecord vfoA(const char* frequency, char kind = 'f', int lower = 100, int upper = 30000, int step = 1,
                  char mode = '2')
{
    SourceRecord r;
    r.frequency = frequency;
    r.prefix = "fa";
    r.mode = mode;
    r.kind = kind;
    r.function = '0';
    r.channelField = " 05";
    r.lower = lower;
    r.upper = upper;
    r.step = step;
    return r;
}

// Starts from a VFO A record at "00014085000", so a memory record carries that frequency. A
// channel step must leave it unchanged. The lower limit is 0 and upper is the top channel.
SourceRecord memory(const char* field, int upper)
{
    SourceRecord r = vfoA("00014085000");
    r.function = '2';
    r.prefix = "mc";
    r.channelField = field;
    r.lower = 0;
    r.upper = upper;
    return r;
}

// For kind 's', the position times the step plus the lower limit's remainder gives the kHz. With
// lower 9502 and step 5 the remainder is 2, so 1901 gives 9507. 1800 gives 9002, which is clamped
// to 9502. 2100 gives 10502, which is clamped to 9900. In mode '6' the command adds the RTTY
// offset (14086000 + 2110 = 14088110), but the shown frequency does not.
TEST(TuneStep, VfoPositionsKeepTheSubKilohertzDigitsAndTheLowerLimitRemainder)
{
    struct Case {
        const char* why;
        SourceRecord record;
        int position;
        int rtty;
        const char* command;
        const char* shown;
    };
    const Case cases[] = {
        {"one line step in wideband", vfoA("00014085000"), 14086, 0, "fa00014086000;", "00014086000"},
        {"sub-kilohertz part kept", vfoA("00007050990"), 7051, 0, "fa00007051990;", "00007051990"},
        {"FSK: the radio gets the frequency before correction", vfoA("00014085000", 'f', 100, 30000, 1, '6'),
         14086, 2110, "fa00014088110;", "00014086000"},
        {"reversed FSK reads uncorrected, so nothing is added", vfoA("00014085000", 'f', 100, 30000, 1, '9'), 14086,
         170, "fa00014086000;", "00014086000"},
        {"negative offset (carrier)", vfoA("00014085000", 'f', 100, 30000, 1, '6'), 14086, -2110,
         "fa00014083890;", "00014086000"},
        {"sub-band step 5 from 9500", vfoA("00009500000", 's', 9500, 9900, 5), 1901, 0, "fa00009505000;",
         "00009505000"},
        {"remainder 2 of a lower limit 9502 kept", vfoA("00009502000", 's', 9502, 9900, 5), 1901, 0,
         "fa00009507000;", "00009507000"},
        {"below the limits: the lower limit", vfoA("00009502000", 's', 9502, 9900, 5), 1800, 0, "fa00009502000;",
         "00009502000"},
        {"above the limits: the upper limit", vfoA("00009502000", 's', 9502, 9900, 5), 2100, 0, "fa00009900000;",
         "00009900000"},
        {"two-digit kHz on a VFO", vfoA("00000050000", 'm', 0, 1000), 50, 0, "fa00000050000;", "00000050000"},
        {"one-digit kHz on a VFO", vfoA("00000005000", 'm', 0, 1000), 7, 0, "fa00000007000;", "00000007000"},
        {"one megahertz under 500 kHz never goes negative", vfoA("00000200000", 'm', -300, 700), -300, 0,
         "fa00000000000;", "00000000000"},
    };
    for (const Case& c : cases) {
        // Every row uses model code 4. A failure prints the row's reason.
        const TuneStep step = computeTuneStep(c.record, c.position, radiolink::radioModelFor(4), c.rtty);
        EXPECT_EQ(step.command, c.command) << c.why;
        EXPECT_EQ(step.tuned.frequency, c.shown) << c.why;
    }
}

TEST(TuneStep, VfoBUsesItsOwnPrefix)
{
    SourceRecord r = vfoA("00007050000");
    r.prefix = "fb";
    r.function = '1';
    // The record's own prefix starts the command: position 7060 on a "fb" record gives
    // "fb00007060000;".
    EXPECT_EQ(computeTuneStep(r, 7060, radiolink::radioModelFor(9), 0).command, "fb00007060000;");
}

TEST(TuneStep, MemoryPositionsAreChannelsInTheModelsFieldLayout)
{
    struct Case {
        int model;
        int upper;
        int position;
        const char* field;
    };
    // On model 3 (upper 39), 7 gives "007" and 25 gives "205": tens digit, '0', units digit. 45
    // lies above the upper limit of 39 and gives "309", the field for 39. Models 4, 6 and 9 give a
    // space and two digits.
    const Case cases[] = {{4, 99, 7, " 07"}, {3, 39, 7, "007"}, {3, 39, 25, "205"},
                          {6, 30, 30, " 30"}, {9, 99, 99, " 99"}, {3, 39, 45, "309"}};
    for (const Case& c : cases) {
        const TuneStep step = computeTuneStep(memory(" 05", c.upper), c.position, radiolink::radioModelFor(c.model), 0);
        EXPECT_EQ(step.tuned.channelField, c.field) << c.model << " " << c.position;
        // The command is "mc", the new field, then ';'.
        EXPECT_EQ(step.command, std::string("mc") + c.field + ";");
        EXPECT_EQ(step.tuned.frequency, "00014085000") << "a channel step leaves the frequency to the refresh";
    }
}

TEST(FineStep, LastThreeDigitsBecomeTensOfHertz)
{
    // The position becomes two digits plus a trailing zero in the last three places. 5 gives
    // "050", 99 gives "990" and 0 gives "000".
    EXPECT_EQ(*computeFineStep(vfoA("00007050990"), 5, 0).command, "fa00007050050;");
    EXPECT_EQ(*computeFineStep(vfoA("00007050990"), 99, 0).command, "fa00007050990;");
    EXPECT_EQ(*computeFineStep(vfoA("00007050990"), 0, 0).command, "fa00007050000;");
    // The shown frequency keeps 14085 kHz with 120 Hz. The command adds the 2110 offset: 14085120
    // + 2110 = 14087230.
    const FineStep fsk = computeFineStep(vfoA("00014085000", 'f', 100, 30000, 1, '6'), 12, 2110);
    EXPECT_EQ(*fsk.command, "fa00014087230;");
    EXPECT_EQ(fsk.tuned.frequency, "00014085120");
}

TEST(FineStep, MemorySourceSendsNothing)
{
    // A memory source has no frequency to fine-tune, so the optional command stays empty and the
    // frequency is unchanged.
    const FineStep step = computeFineStep(memory(" 05", 99), 5, 0);
    EXPECT_FALSE(step.command.has_value());
    EXPECT_EQ(step.tuned.frequency, "00014085000");
}

TEST(Autoscroll, NextPositionWrapsAtTheTopOfTheRange)
{
    struct Case {
        const char* why;
        SourceRecord record;
        int position;
        int next;
    };
    // At the top of the range the next position is the lower end. 30000 goes to 100 and channel 39
    // goes to 0. For the sub-band, 1980 (9900/5) goes to 1900 (9500/5). Anywhere else the position
    // goes up by one.
    const Case cases[] = {
        {"wideband top wraps to 100 kHz", vfoA("00030000000"), 30000, 100},
        {"wideband middle", vfoA("00014085000"), 14085, 14086},
        {"TS-940S channel 39 wraps to 0", memory("309", 39), 39, 0},
        {"sub-band step 5 top", vfoA("00009900000", 's', 9500, 9900, 5), 1980, 1900},
        {"sub-band step 5 middle", vfoA("00009500000", 's', 9500, 9900, 5), 1900, 1901},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nextAutoscrollPosition(c.position, c.record), c.next) << c.why;
}

}  // namespace
}  // namespace ravtune::tuning
