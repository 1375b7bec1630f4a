// The store's record read from skins.json: what it sells, and what it makes of bad records
// (each logged with the file and the field; the skin left out or drawn plain; the rest sold).

#include "dock/SkinTemplates.h"
#include "economy/SkinsDatabase.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace curbside {
namespace {

// Feeds small hand-written product lists through the store parser and compares what is kept with
// what is logged. Read wraps each list in a fixed two-tab store, so a tabId in a test is an index
// into TABS: 0 is the World tab, 1 the Bus tab. The bad-record cases share one parameterised body,
// while the last two tests carry on to binding, where a skin's look is turned into prefabs. A
// LogCapture has to exist before the parse, because the assertions read the warnings left in it.
const char* const TABS = R"("tabs": [{"uniqueId": "world", "name": "WORLD", "type": "World"},
                                     {"uniqueId": "bus", "name": "BUS", "type": "Bus"}])";

// The products text goes between the square brackets as it is, so it must be JSON objects
// separated by commas, with no comma at the end.
SkinsDatabase Read(const std::string& products, engine::LogCapture& log) {
    log.Clear();
    return SkinsDatabase::Parse(
        std::string(R"({"store": {"coinsForAdsAmount": 50, )") + TABS + R"(, "products": [)" + products + "]}}",
        "skins.json");
}

TEST(SkinsDatabase, ReadsTabsSkinsPricesAndTheVideoReward) {
    engine::LogCapture log(engine::LogLevel::Warning);
    SkinsDatabase store = Read(R"({"uniqueId": "a", "tabId": 0, "name": "A", "cost": 0},
        {"uniqueId": "b", "tabId": 1, "purchaseType": "RewardedVideo", "cost": 3},
        {"uniqueId": "c", "tabId": 0, "isDummy": true})",
                               log);
    // Between them the three records omit name, purchaseType, cost and isDummy, so an empty log
    // shows that these fields may be absent without a warning.
    EXPECT_TRUE(log.Entries().empty());
    ASSERT_EQ(store.tabs.size(), 2u);
    EXPECT_EQ(store.tabs[1].type, SkinTab::Bus);
    ASSERT_EQ(store.products.size(), 3u);
    EXPECT_EQ(store.products[1].Tab(), SkinTab::Bus);
    EXPECT_EQ(store.products[1].purchaseType, SkinData::PurchaseType::RewardedVideo);
    EXPECT_EQ(store.products[1].cost, 3);
    EXPECT_TRUE(store.products[2].isDummy);
    EXPECT_EQ(store.coinsForAdsAmount, 50);
}

struct BadCase {
    const char* name;
    const char* products;
    const char* field;  // the path the log names
    std::size_t kept;   // skins sold
};

class SkinsDatabaseBadInput : public ::testing::TestWithParam<BadCase> {};

TEST_P(SkinsDatabaseBadInput, IsLoggedWithFileAndFieldAndTheRestIsSold) {
    const BadCase c = GetParam();
    engine::LogCapture log(engine::LogLevel::Warning);
    SkinsDatabase store = Read(c.products, log);
    EXPECT_TRUE(log.Contains(std::string("skins.json: ") + c.field)) << c.field;
    EXPECT_EQ(store.products.size(), c.kept);
    // front() needs a list that is not empty, so a new case must keep at least one skin and put
    // the one called "ok" first.
    EXPECT_EQ(store.products.front().uniqueId, "ok");
}

// The index in each field is the record's place in the JSON array. A tabId of 7 fails because TABS
// has only indices 0 and 1. The last two cases have a single record and still keep 1: a missing
// sprite or a price of -5 is logged, but the skin stays on sale.
INSTANTIATE_TEST_SUITE_P(
    Records, SkinsDatabaseBadInput,
    ::testing::Values(BadCase{"UnknownTab", R"({"uniqueId": "ok", "tabId": 0}, {"uniqueId": "x", "tabId": 7})",
                              "store.products[1].tabId", 1},
                      BadCase{"DuplicateId", R"({"uniqueId": "ok", "tabId": 0}, {"uniqueId": "ok", "tabId": 1})",
                              "store.products[1].uniqueId", 1},
                      BadCase{"MissingPicture", R"({"uniqueId": "ok", "tabId": 0, "openedSprite": "NoSuchSprite"})",
                              "store.products[0].openedSprite", 1},
                      BadCase{"BadPrice", R"({"uniqueId": "ok", "tabId": 0, "cost": -5})", "store.products[0].cost",
                              1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SkinsDatabase, ASkinOfAnUnknownLookIsLeftOutWhenBound) {
    engine::LogCapture log(engine::LogLevel::Warning);
    SkinsDatabase store = Read(R"({"uniqueId": "ok", "tabId": 0, "look": "City Road"},
        {"uniqueId": "gone", "tabId": 0, "look": "Moon Base"})",
                               log);
    // Binding edits the store in place: it fills the prefabs and removes skins whose look is not
    // found. A default SkinLooks already knows "City Road" but not "Moon Base".
    SkinTemplates::BindStore(store, SkinLooks(), ElementLooks(), 4.5f, "skins.json");
    ASSERT_EQ(store.products.size(), 1u);
    EXPECT_TRUE(static_cast<bool>(store.products[0].prefab));
    EXPECT_TRUE(static_cast<bool>(store.products[0].previewPrefab));
    // The path still says products[1], the skin's place in the record, although the list now holds
    // one skin.
    EXPECT_TRUE(log.Contains("skins.json: store.products[1].look"));
}

TEST(SkinsDatabase, TheShippedLooksParseWithoutAWord) {
    engine::LogCapture log(engine::LogLevel::Warning);
    SkinLooks looks = SkinLooks::Load(std::string(CURBSIDE_TEST_CONTENT_DIR) + "/skins.json");
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_GE(looks.AllWorlds().size(), 3u);
    EXPECT_GE(looks.AllBuses().size(), 3u);
    SkinsDatabase store = SkinsDatabase::Load(std::string(CURBSIDE_TEST_CONTENT_DIR) + "/skins.json");
    SkinTemplates::BindStore(store, looks, ElementLooks(), 4.5f, "skins.json");
    // The same capture has been open since the looks were loaded, so this second check covers the
    // store's parse and the binding.
    EXPECT_TRUE(log.Entries().empty());
    // Counted after binding, so a shipped skin whose look cannot be found would also bring this
    // below eight.
    EXPECT_EQ(store.products.size(), 8u);
}

}  // namespace
}  // namespace curbside
