// The signal meter's answer, its strength as Hamlib reports it, and how the window reads it.
#include "radiolink/radio_model.h"
#include "radiolink/signal_meter.h"

#include <gtest/gtest.h>

using namespace ravtune::radiolink;

namespace {
// Every case looks up its model row by code and reads the meter from it.
const RadioModel& row(int code) { return radioModelFor(code); }
}  // namespace

TEST(SignalMeter, OnlyTheLaterRadiosAreAskedAndEachInItsOwnForm)
{
    struct Case {
        int code;
        const char* query;  // "" : not asked
        int fullScale;
    };
    // Six rows, including code 0, are never asked. The rest use "SM;" or "SM0;", and every full
    // scale is 30 except the TS-480's 20.
    const Case cases[] = {
        {model::TS940S, "", 0},    {model::TS440S, "", 0},    {model::R5000, "", 0},
        {model::TS140S, "", 0},    {model::TS850S, "", 0},    {0, "", 0},
        {model::TS450S, "SM;", 30}, {model::TS690S, "SM;", 30}, {model::TS50S, "SM;", 30},
        {model::TS870S, "SM;", 30}, {model::TS950S, "SM;", 30}, {model::TS950SDX, "SM;", 30},
        {model::TS570D, "SM;", 30}, {model::TS570S, "SM;", 30}, {model::TS2000, "SM0;", 30},
        {model::TS480, "SM0;", 20}, {model::TS590S, "SM0;", 30}, {model::TS590SG, "SM0;", 30},
    };
    for (const Case& c : cases) {
        const SignalMeter& m = row(c.code).meter;
        // A meter counts as present exactly when its query is not empty. Absent meters have a full
        // scale of 0.
        EXPECT_EQ(m.present(), *c.query != '\0') << c.code;
        EXPECT_EQ(m.fullScale(), c.fullScale) << c.code;
        if (!m.present())
            continue;
        EXPECT_EQ(m.query, c.query) << c.code;
        // The link checks the answer: its length is the row's.
        EXPECT_EQ(row(c.code).replyLength(m.query.substr(0, m.query.size() - 1)), static_cast<int>(m.query.size()) + 4)
            << c.code;
    }
}

TEST(SignalMeter, ReadsOnlyAWholeAnswerToItsOwnQuery)
{
    const SignalMeter& sm = row(model::TS570S).meter;    // "SM;"
    const SignalMeter& sm0 = row(model::TS590S).meter;   // "SM0;"
    // After the query's letters come exactly four digits and a ';'. "SM0015;" reads 15, and for
    // the "SM0;" meter "SM00030;" reads 30.
    EXPECT_EQ(meterReading(sm, "SM0015;"), 15);
    EXPECT_EQ(meterReading(sm, "SM0000;"), 0);
    EXPECT_EQ(meterReading(sm0, "SM00030;"), 30);
    struct Bad {
        const SignalMeter* meter;
        const char* reply;
        const char* why;
    };
    const Bad bad[] = {
        {&sm, "", "no answer"},
        {&sm, "?;", "refused"},
        {&sm, "SM001;", "cut short"},
        {&sm, "SM00150;", "one digit too many"},
        {&sm, "SM0x15;", "a non-digit"},
        {&sm, "SM0015", "no end"},
        {&sm, "FA0015;", "other letters"},
        {&sm0, "SM0015;", "the old form from a radio asked for the main receiver"},
        {&sm0, "SM10015;", "the sub receiver"},
        {&row(model::TS850S).meter, "SM0015;", "a radio not asked"},
    };
    // Each malformed, foreign or unasked answer gives no reading rather than a partial number.
    for (const Bad& b : bad)
        EXPECT_EQ(meterReading(*b.meter, b.reply), std::nullopt) << b.why;
}

TEST(SignalMeter, StrengthFollowsHamlibsScalesAndTheWindowReadsSUnits)
{
    struct Case {
        int code;
        int reading;
        int db;            // what Hamlib's rigctl reports for the reading
        const char* text;  // what the window shows
    };
    // A TS-590S reading of 99 gives the same 60 dB as its full scale of 30. Below S9 the window
    // counts 6 dB an S-unit and shows the lower unit between two: -12 and -8 both show S7, -26
    // shows S4. Nothing shows below S0, as -60 shows.
    const Case cases[] = {
        {model::TS590S, 0, -60, "S0"},      {model::TS590S, 3, -48, "S1"},     {model::TS590S, 12, -12, "S7"},
        {model::TS590S, 13, -8, "S7"},      {model::TS590S, 15, 0, "S9"},      {model::TS590S, 20, 20, "S9+20 dB"},
        {model::TS590S, 27, 48, "S9+48 dB"}, {model::TS590S, 30, 60, "S9+60 dB"}, {model::TS590S, 99, 60, "S9+60 dB"},
        {model::TS2000, 0, -54, "S0"},      {model::TS2000, 14, -4, "S8"},
        {model::TS480, 11, 0, "S9"},        {model::TS480, 20, 60, "S9+60 dB"}, {model::TS480, 4, -42, "S2"},
        // Hamlib's 4 dB a step where it has no table.
        {model::TS450S, 7, -26, "S4"},      {model::TS50S, 15, 6, "S9+6 dB"},
        // TS-870S: 3.6 dB a step, cut towards zero as Hamlib's integer.
        {model::TS870S, 7, -28, "S4"},      {model::TS870S, 15, 0, "S9"},
        {model::TS950S, 22, 30, "S9+30 dB"}, {model::TS950S, 18, 12, "S9+12 dB"},
    };
    for (const Case& c : cases) {
        const int db = strengthDb(row(c.code).meter, c.reading);
        EXPECT_EQ(db, c.db) << c.code << " " << c.reading;
        EXPECT_EQ(signalText(db), c.text) << c.code << " " << c.reading;
    }
}
