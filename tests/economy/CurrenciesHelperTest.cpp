// Amounts as the player sees them.
#include "economy/CurrenciesHelper.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using curbside::CurrenciesHelper;

// An amount and the exact text the player should see for it.
struct FormatCase {
    int value;
    const char* text;
};

class FormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTest, WritesAtMostThreeDigitsAndASuffix) {
    EXPECT_EQ(CurrenciesHelper::Format(GetParam().value), GetParam().text);
}

// Anything below 1000 is written whole, negatives included, so -5000 gets no suffix. Above that,
// two decimals are kept below ten units and one below a hundred, with trailing zeros dropped: 9999
// is 9.999 thousand and rounds up to 10K, and 12345 gives 12.3K. With three digits before the
// point the rest is cut off, so 999999 reads 999K and not 1000K.
INSTANTIATE_TEST_SUITE_P(Amounts, FormatTest,
                         ::testing::Values(FormatCase{0, "0"}, FormatCase{-10, "-10"}, FormatCase{-5000, "-5000"},
                                           FormatCase{100, "100"}, FormatCase{999, "999"}, FormatCase{1000, "1K"},
                                           FormatCase{1010, "1.01K"}, FormatCase{1100, "1.1K"},
                                           FormatCase{1230, "1.23K"}, FormatCase{1500, "1.5K"}, FormatCase{9999, "10K"},
                                           FormatCase{10000, "10K"}, FormatCase{10500, "10.5K"},
                                           FormatCase{12345, "12.3K"}, FormatCase{100000, "100K"},
                                           FormatCase{123456, "123K"}, FormatCase{999999, "999K"},
                                           FormatCase{1000000, "1M"}, FormatCase{1250000, "1.25M"},
                                           FormatCase{1000000000, "1B"}, FormatCase{INT_MAX, "2.15B"}));

// The index counts groups of three digits, so 1 stands for thousands. An index below or past the
// table gives an empty suffix instead of reading outside it.
TEST(CurrenciesHelper, SuffixesOutsideTheTableAreEmpty) {
    EXPECT_EQ(CurrenciesHelper::GetDigits(0), "");
    EXPECT_EQ(CurrenciesHelper::GetDigits(1), "K");
    EXPECT_EQ(CurrenciesHelper::GetDigits(4), "T");
    EXPECT_EQ(CurrenciesHelper::GetDigits(5), "Qa");
    EXPECT_EQ(CurrenciesHelper::GetDigits(6), "");
    EXPECT_EQ(CurrenciesHelper::GetDigits(-1), "");
}

}  // namespace
