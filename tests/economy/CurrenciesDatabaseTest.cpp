// The authored currencies: what a good file gives, and that a bad one is reported by file and
// field while coins go on working.
#include "economy/CurrenciesDatabase.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using curbside::CurrenciesDatabase;
using curbside::CurrencyType;

// The capture starts at Warning, so even a misspelt field in the shipped file fails the test. The
// default amount is checked only for not being negative, which leaves it free to be tuned.
TEST(CurrenciesDatabase, TheShippedFileHoldsCoins) {
    engine::LogCapture log(engine::LogLevel::Warning);
    CurrenciesDatabase database =
        CurrenciesDatabase::Load(std::filesystem::path(CURBSIDE_TEST_CONTENT_DIR) / CurrenciesDatabase::FILE_NAME);
    EXPECT_TRUE(log.Entries().empty());
    ASSERT_EQ(database.currencies.size(), 1u);
    EXPECT_EQ(database.currencies[0].currencyType, CurrencyType::Coins);
    EXPECT_GE(database.currencies[0].defaultAmount, 0);
}

TEST(CurrenciesDatabase, AGoodFileIsReadField) {
    engine::LogCapture log(engine::LogLevel::Warning);
    // The type is given here by its number, 0, while the cases further down use the name "Coins";
    // both forms are read. The second argument is only the name used in messages, so no such file
    // has to exist.
    CurrenciesDatabase database = CurrenciesDatabase::Parse(
        R"({"currencies": [{"currencyType": 0, "defaultAmount": 75, "icon": "gold", "displayAlways": false,
            "floatingCloud": {"addToCloud": false}}]})",
        "currencies.json");
    EXPECT_TRUE(log.Entries().empty());
    ASSERT_EQ(database.currencies.size(), 1u);
    const curbside::Currency& coins = database.currencies[0];
    EXPECT_EQ(coins.defaultAmount, 75);
    EXPECT_EQ(coins.icon, "gold");
    EXPECT_FALSE(coins.displayAlways);
    EXPECT_FALSE(coins.floatingCloud.addToCloud);
}

// One broken text with what its error must mention. The last field tells how much of the entry
// survives: 0 where the amount is lost, the authored number where only another field is bad.
struct BadCase {
    const char* label;
    const char* text;
    const char* logged;  // the field (or reason) the error names
    int defaultAmount;   // what coins start with
};

class BadFileTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadFileTest, IsReportedAndCoinsStillWork) {
    engine::LogCapture log;
    // Parse hands back a usable database even for broken text, so the log is the one place where
    // the failure shows.
    CurrenciesDatabase database = CurrenciesDatabase::Parse(GetParam().text, "bad/currencies.json");
    bool named = false;
    // One single entry must be an error and hold both the file and the field; finding them spread
    // over two entries does not count.
    for (const auto& entry : log.Entries())
        named |= entry.level == engine::LogLevel::Error &&
                 entry.message.find("bad/currencies.json") != std::string::npos &&
                 entry.message.find(GetParam().logged) != std::string::npos;
    EXPECT_TRUE(named) << "no error naming the file and " << GetParam().logged;
    // Stops the test before the first entry is read from an empty list.
    ASSERT_FALSE(database.currencies.empty());
    EXPECT_EQ(database.currencies[0].currencyType, CurrencyType::Coins);
    EXPECT_EQ(database.currencies[0].defaultAmount, GetParam().defaultAmount);
}

// An entry whose type is missing or unknown is not used, so its 4 is lost and coins start at 0. A
// bad amount also becomes 0, including 99999999999, which is beyond the int limit of 2147483647. A
// bad floatingCloud costs only itself, and the 8 beside it is kept.
INSTANTIATE_TEST_SUITE_P(
    Files, BadFileTest,
    ::testing::Values(
        BadCase{"not_json", "{\"currencies\": [", "not a JSON object", 0},
        BadCase{"no_list", "{}", "currencies: missing field", 0},
        BadCase{"list_not_array", R"({"currencies": 3})", "currencies: expected a list", 0},
        BadCase{"unknown_type", R"({"currencies": [{"currencyType": "Gems", "defaultAmount": 4}]})",
                "currencies[0].currencyType", 0},
        BadCase{"missing_type", R"({"currencies": [{"defaultAmount": 4}]})", "currencies[0].currencyType", 0},
        BadCase{"negative_amount", R"({"currencies": [{"currencyType": "Coins", "defaultAmount": -5}]})",
                "currencies[0].defaultAmount", 0},
        BadCase{"amount_as_text", R"({"currencies": [{"currencyType": "Coins", "defaultAmount": "9"}]})",
                "currencies[0].defaultAmount", 0},
        BadCase{"huge_amount", R"({"currencies": [{"currencyType": "Coins", "defaultAmount": 99999999999}]})",
                "currencies[0].defaultAmount", 0},
        BadCase{"cloud_not_object",
                R"({"currencies": [{"currencyType": "Coins", "defaultAmount": 8, "floatingCloud": 1}]})",
                "currencies[0].floatingCloud", 8},
        BadCase{"entry_not_object", R"({"currencies": [7]})", "currencies[0]", 0}));

// A file that cannot be opened is handled like a broken one: the log names the path and the
// database still holds one entry, for coins.
TEST(CurrenciesDatabase, AMissingFileGivesDefaultCoins) {
    engine::LogCapture log;
    CurrenciesDatabase database = CurrenciesDatabase::Load("/nonexistent/currencies.json");
    EXPECT_TRUE(log.Contains("/nonexistent/currencies.json"));
    ASSERT_EQ(database.currencies.size(), 1u);
    EXPECT_EQ(database.currencies[0].currencyType, CurrencyType::Coins);
}

// The returned database is dropped because only the message matters. It must give the file, the
// index of the entry and the name as misspelt, so that an author can find it.
TEST(CurrenciesDatabase, AMisspeltFieldIsWarnedAbout) {
    engine::LogCapture log;
    CurrenciesDatabase::Parse(R"({"currencies": [{"currencyType": "Coins", "defaultAmout": 5}]})", "c.json");
    EXPECT_TRUE(log.Contains("c.json: currencies[0].defaultAmout: unknown field"));
}

}  // namespace
