/*
 * Checks the decimal text helpers: toNumber and isNumber on padded, signed, malformed and
 * out-of-range texts, and zeroPadded's widths.
 */
#include "common/decimal.h"

#include <gtest/gtest.h>

using ravtune::isNumber;
using ravtune::toNumber;
using ravtune::zeroPadded;

TEST(DecimalConversion, AcceptsBlanksSignAndPaddingElseZero)
{
    struct Case {
        const char* text;
        int value;
        bool number;
    };
    // A failed parse gives 0, and values beyond int are clamped yet still count as numbers: eleven
    // nines give 2147483647.
    const Case cases[] = {
        {"14250", 14250, true},   {"  -6", -6, true},      {"+8", 8, true},
        {"00014250000", 14250000, true}, {"25 ", 25, true}, {"err", 0, false},
        {"", 0, false},           {"-", 0, false},         {"14a", 0, false},
        {"1 4", 0, false},        {"99999999999", 2147483647, true}, {"-99999999999", -2147483647 - 1, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toNumber(c.text), c.value) << c.text;
        EXPECT_EQ(isNumber(c.text), c.number) << c.text;
    }
}

TEST(DecimalConversion, ZeroPaddedKeepsWidthAndSign)
{
    EXPECT_EQ(zeroPadded(14250000, 11), "00014250000");
    EXPECT_EQ(zeroPadded(9998890, 11), "00009998890");
    // A width below the digit count never cuts digits.
    EXPECT_EQ(zeroPadded(123, 2), "123");
    // The sign takes one place of the width: -5 at width 4 gives -005.
    EXPECT_EQ(zeroPadded(-5, 4), "-005");
}
