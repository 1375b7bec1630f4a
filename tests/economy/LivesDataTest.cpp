// The authored tuning of lives.
#include "economy/LivesData.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using curbside::LivesData;

// An empty log matters as much as the values: a rejected field would also end up at its default,
// but with a warning.
TEST(LivesData, TheShippedFileHoldsTheDefaults) {
    engine::LogCapture log(engine::LogLevel::Warning);
    LivesData data = LivesData::Load(std::filesystem::path(CURBSIDE_TEST_CONTENT_DIR) / LivesData::FILE_NAME);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(data.maxLivesCount, 5);
    EXPECT_EQ(data.oneLifeRestorationDuration, 1200);
    EXPECT_EQ(data.fullText, "FULL!");
    EXPECT_EQ(data.FormatTimespan(1200), "20:00");
    // The hours appear from 3600 seconds on: 3599 is 59 minutes and 59 seconds, and one second
    // more switches to the long form.
    EXPECT_EQ(data.FormatDuration(3599), "59:59");
    EXPECT_EQ(data.FormatDuration(3600), "01:00:00");
}

// A file text with one bad field, and the name of that field as the log must give it. The label
// only serves failure messages.
struct BadCase {
    const char* label;
    const char* text;
    const char* field;
};

class BadLivesFileTest : public ::testing::TestWithParam<BadCase> {};

// All three fields are compared each time, so a bad value in one must not disturb the others.
TEST_P(BadLivesFileTest, KeepsTheDefaultAndNamesTheField) {
    engine::LogCapture log;
    LivesData data = LivesData::Parse(GetParam().text, "lives.json");
    EXPECT_TRUE(log.Contains(std::string("lives.json: ") + GetParam().field)) << GetParam().label;
    const LivesData defaults;
    EXPECT_EQ(data.maxLivesCount, defaults.maxLivesCount);
    EXPECT_EQ(data.oneLifeRestorationDuration, defaults.oneLifeRestorationDuration);
    EXPECT_EQ(data.timespanFormat, defaults.timespanFormat);
}

// The last format is refused for its bare colon; a literal colon has to be escaped, as in the test
// below.
INSTANTIATE_TEST_SUITE_P(
    Files, BadLivesFileTest,
    ::testing::Values(BadCase{"zero lives", R"({"maxLivesCount": 0})", "maxLivesCount"},
                      BadCase{"too many lives", R"({"maxLivesCount": 1000})", "maxLivesCount"},
                      BadCase{"zero duration", R"({"oneLifeRestorationDuration": 0})", "oneLifeRestorationDuration"},
                      BadCase{"duration as text", R"({"oneLifeRestorationDuration": "20"})",
                              "oneLifeRestorationDuration"},
                      BadCase{"bad format", R"({"timespanFormat": "{0:mm:ss}"})", "timespanFormat"}));

TEST(LivesData, AuthoredValuesAreRead) {
    // The doubled backslash is JSON's escape for one, so the format read is {0:m\:ss}. The single
    // m drops the leading zero: 65 seconds give "1:05".
    LivesData data = LivesData::Parse(R"({"maxLivesCount": 3, "oneLifeRestorationDuration": 600,
        "fullText": "MAX", "timespanFormat": "{0:m\\:ss}"})",
                                      "lives.json");
    EXPECT_EQ(data.maxLivesCount, 3);
    EXPECT_EQ(data.oneLifeRestorationDuration, 600);
    EXPECT_EQ(data.fullText, "MAX");
    EXPECT_EQ(data.FormatTimespan(65), "1:05");
}

}  // namespace
