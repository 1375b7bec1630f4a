// The timers' texts from their authored patterns.
#include "economy/TimespanFormat.h"

#include <gtest/gtest.h>

namespace {

using curbside::TimespanFormat;

// One row of the table: an authored pattern, the duration in seconds as a double, and the exact
// text that must come out.
struct SpanCase {
    const char* pattern;
    double seconds;
    const char* text;
};

class TimespanTest : public ::testing::TestWithParam<SpanCase> {};

TEST_P(TimespanTest, WritesTheDuration) {
    auto text = TimespanFormat::Format(GetParam().pattern, GetParam().seconds);
    // Format's result is tested before it is dereferenced, so a refused pattern ends this case
    // only.
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, GetParam().text);
}

// Fractions are cut, not rounded: 1199.9 s gives 19:59. Negative spans read as zero. A pattern
// without hours drops them, so 3725 s (1 h 2 min 5 s) is 02:05. Without a day field hh takes in
// the days, 2 * 24 = 48; with one it shows just the hours left over.
INSTANTIATE_TEST_SUITE_P(
    Patterns, TimespanTest,
    ::testing::Values(SpanCase{"{0:mm\\:ss}", 1200, "20:00"}, SpanCase{"{0:mm\\:ss}", 300, "05:00"},
                      SpanCase{"{0:mm\\:ss}", 1199.9, "19:59"}, SpanCase{"{0:mm\\:ss}", 0, "00:00"},
                      SpanCase{"{0:mm\\:ss}", -30, "00:00"}, SpanCase{"{0:mm\\:ss}", 3725, "02:05"},
                      SpanCase{"{0:hh\\:mm\\:ss}", 3725, "01:02:05"},
                      SpanCase{"{0:hh\\:mm\\:ss}", 2 * 86400 + 61, "48:01:01"},
                      SpanCase{"{0:d\\.hh\\:mm}", 2 * 86400 + 3660, "2.01:01"}, SpanCase{"{0:m's'}", 65, "1s"},
                      SpanCase{"in {0:mm\\:ss} {{x}}", 61, "in 01:01 {x}"}, SpanCase{"{0:ss\\.ff}", 1.25, "01.25"},
                      SpanCase{"{0}", 3725, "01:02:05"}));

TEST(TimespanFormat, RefusesPatternsItCannotWrite) {
    // Among these are a bare colon, a run of three m's, an argument index of 1, and braces or
    // quotes left unpaired.
    for (const char* pattern : {"{0:mm:ss}", "{0:mmm}", "{1:mm}", "{0:mm\\}", "{0:mm", "mm}", "{0:'open}", "{0:}"})
        EXPECT_FALSE(TimespanFormat::IsValid(pattern)) << pattern;
}

}  // namespace
