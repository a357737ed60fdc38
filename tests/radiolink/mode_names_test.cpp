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

}  // namespace
}  // namespace ravtune::radiolink
