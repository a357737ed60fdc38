#include "radiolink/mode_names.h"

#include "radiolink/radio_model.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace ravtune::radiolink {
namespace {

// Every digit a model takes has a row, named for every reader that must name it; the
// names a file is read back by (log, Hamlib/CHIRP) lead to one digit each.
TEST(ModeNames, EveryDigitAModelTakesIsNamedForEveryReader)
{
    for (const RadioModel& model : radioModels()) {
        for (char digit : model.modeDigits) {
            const ModeSpelling* m = modeSpelling(digit);
            ASSERT_NE(m, nullptr) << model.name << " digit " << digit;
            EXPECT_FALSE(m->row.empty()) << digit;
            EXPECT_FALSE(m->userBand.empty()) << digit;
            EXPECT_FALSE(m->hamlib.empty()) << digit;
            EXPECT_FALSE(m->adif.empty()) << digit;
        }
    }
    std::set<std::string_view> hamlib, names, userBands;
    for (const ModeSpelling& m : kModeSpellings) {
        EXPECT_TRUE(hamlib.insert(m.hamlib).second) << m.hamlib;
        EXPECT_TRUE(userBands.insert(m.userBand).second) << m.userBand;
        if (!m.name.empty()) {
            EXPECT_TRUE(names.insert(m.name).second) << m.name;
            EXPECT_EQ(modeSpellingNamed(m.name), &m);
        }
    }
    for (char none : {'0', '8', ' ', '\0'})
        EXPECT_EQ(modeSpelling(none), nullptr) << static_cast<int>(none);
    EXPECT_EQ(modeSpellingNamed(""), nullptr);
    EXPECT_EQ(modeSpellingNamed("usb"), nullptr);  // the log writes capitals
}

// The later radios' names for 7 and 9 in every reader; CHIRP's and ADIF's stay names
// those files know (CWR, RTTYR; CW, RTTY), and the first radios keep theirs.
TEST(ModeNames, ReversedNamesOnTheLaterRows)
{
    const ModeSpelling* cw = modeSpelling('7', true);
    const ModeSpelling* fsk = modeSpelling('9', true);
    ASSERT_TRUE(cw && fsk);
    EXPECT_EQ(cw->name, "CW-R");
    EXPECT_EQ(cw->memory, "cw-r");
    EXPECT_EQ(cw->hamlib, "CWR");
    EXPECT_EQ(cw->adif, "CW");
    EXPECT_EQ(fsk->name, "FSK-R");
    EXPECT_EQ(fsk->memory, "fsk-r");
    EXPECT_EQ(fsk->hamlib, "RTTYR");
    EXPECT_EQ(fsk->adif, "RTTY");
    EXPECT_EQ(modeSpelling('7', false), modeSpelling('7'));
    EXPECT_EQ(modeSpelling('7', false)->name, "CWN");
    EXPECT_EQ(modeSpelling('3', true), modeSpelling('3'));
    EXPECT_EQ(modeSpelling('8', true), nullptr);
    EXPECT_EQ(modeSpellingNamed("CW-R"), cw);
    EXPECT_EQ(modeSpellingNamed("FSK-R"), fsk);
    EXPECT_EQ(modeSpellingNamed("CWN"), modeSpelling('7'));
    // The user band and rigctld names are the same digit's either way.
    for (const ModeSpelling& m : kReversedModeSpellings) {
        EXPECT_EQ(m.userBand, modeSpelling(m.digit)->userBand) << m.digit;
        EXPECT_EQ(m.hamlib, modeSpelling(m.digit)->hamlib) << m.digit;
    }
}

}  // namespace
}  // namespace ravtune::radiolink
