// The store's record read as authored and as it may be spoilt: every problem is logged with the
// file and the field, and whatever it touches is left out whole while the rest is read.

#include "economy/IAPManager.h"
#include "economy/IAPSettings.h"
#include "economy/ProductData.h"
#include "engine/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace curbside {
namespace {

using nlohmann::json;

// Reads the shipped iap.json, then makes one change at a time to a parsed copy and checks which
// offers survive and what is logged. Each Spoil carries a function that edits the JSON; the
// SpoiltRecord test applies it to a fresh Shipped() result, turns that back into text and gives it
// to IAPSettings::Parse. Offers are compared by their node names through Nodes and Has. The
// expected log paths hold array positions, so reordering the shipped offers or items means
// updating them here.
json Shipped() {
    std::ifstream in(std::string(CURBSIDE_TEST_CONTENT_DIR) + "/iap.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str());
}

// Keeps the order of settings.offers, so comparing the whole list, as the shipped-record test
// does, checks the order as well as the names.
std::vector<std::string> Nodes(const IAPSettings& settings) {
    std::vector<std::string> nodes;
    for (const auto& offer : settings.offers) nodes.push_back(offer.node);
    return nodes;
}

bool Has(const std::vector<std::string>& nodes, const std::string& node) {
    return std::find(nodes.begin(), nodes.end(), node) != nodes.end();
}

TEST(IAPSettings, TheShippedRecordHoldsEveryProductAndEveryOfferWithoutAProblem) {
    engine::LogCapture log(engine::LogLevel::Warning);
    IAPSettings settings = IAPSettings::Load(std::string(CURBSIDE_TEST_CONTENT_DIR) + "/iap.json");
    // The streamed message is evaluated only when the check fails, and then the log has at least
    // one entry, so front() is valid.
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
    EXPECT_EQ(settings.storeItems.size(), 6u);
    EXPECT_EQ(Nodes(settings), (std::vector<std::string>{"StarterPack", "NoAds", "GoldSmall", "GoldMedium", "GoldBig",
                                                         "PowerUpsPack", "MoneyForAds", "FreeCoins"}));
    const IAPStoreOfferData* small = settings.FindOffer("GoldSmall");
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->productKey, ProductKeyType::GoldSmall);
    EXPECT_GT(small->coinsAmount, 0);
}

struct Spoil {
    const char* name;
    std::function<void(json&)> change;
    // These are offer nodes, even when the spoilt record is a store item: an item that is dropped
    // takes the offers selling it along.
    std::vector<std::string> leftOut;  // offers no longer read
    const char* field;                 // the field the log names
};

// Returns a reference into root, so assigning through it edits the record itself. Throwing on an
// unknown node makes a case fail if the shipped offer is renamed, instead of quietly spoiling
// nothing.
json& Offer(json& root, const std::string& node) {
    for (json& offer : root["offers"])
        if (offer["node"] == node) return offer;
    throw std::runtime_error("no offer " + node);
}
// The same lookup for store items, by their key. A case that changes productKeyType must look the
// item up by its old key first.
json& Item(json& root, const std::string& key) {
    for (json& item : root["storeItems"])
        if (item["productKeyType"] == key) return item;
    throw std::runtime_error("no item " + key);
}

// Offer indices follow the shipped order checked above: GoldSmall is 2, GoldMedium 3, GoldBig 4,
// PowerUpsPack 5 and FreeCoins 7. When two items share a key or an id, both offers go, not just
// the later one.
const Spoil SPOILS[] = {
    {"OfferWhoseKeyHasNoItem",
     [](json& root) {
         auto& items = root["storeItems"];
         // remove_if only moves the kept items forward; erase then cuts off the tail. The offer
         // itself is untouched, so the log blames offers[3].productKey, which now points at no
         // item.
         items.erase(std::remove_if(items.begin(), items.end(),
                                    [](const json& i) { return i["productKeyType"] == "GoldMedium"; }),
                     items.end());
     },
     {"GoldMedium"},
     "offers[3].productKey"},
    {"TwoItemsWithOneKey",
     [](json& root) { Item(root, "GoldBig")["productKeyType"] = "GoldSmall"; },
     {"GoldSmall", "GoldBig"},
     "storeItems[3].productKeyType"},
    {"TwoItemsWithOneId",
     [](json& root) { Item(root, "GoldBig")["androidID"] = Item(root, "GoldSmall")["androidID"]; },
     {"GoldSmall", "GoldBig"},
     "storeItems[3].androidID"},
    {"AnUnknownKey",
     [](json& root) { Offer(root, "GoldBig")["productKey"] = "GoldHuge"; },
     {"GoldBig"},
     "offers[4].productKey"},
    {"ANegativeAmount",
     [](json& root) { Offer(root, "GoldSmall")["coinsAmount"] = -5; },
     {"GoldSmall"},
     "offers[2].coinsAmount"},
    {"AMissingDuration",
     [](json& root) { Offer(root, "FreeCoins").erase("timerDurationInMinutes"); },
     {"FreeCoins"},
     "offers[7].timerDurationInMinutes"},
    {"AnItemOfAnUnknownType",
     [](json& root) { Item(root, "NoAds")["productType"] = "Forever"; },
     {"NoAds"},
     "storeItems[0].productType"},
    {"AnOfferThatIsNotAnObject", [](json& root) { root["offers"][5] = 7; }, {"PowerUpsPack"}, "offers[5]"},
};

class SpoiltRecord : public ::testing::TestWithParam<Spoil> {};

TEST_P(SpoiltRecord, LeavesOutWhatItTouchesAndLogsTheFileAndField) {
    const Spoil& spoil = GetParam();
    // Parsed anew for each case, so one case's change cannot leak into the next.
    json root = Shipped();
    spoil.change(root);
    engine::LogCapture log(engine::LogLevel::Warning);
    IAPSettings settings = IAPSettings::Parse(root.dump(), "iap.json");
    const std::vector<std::string> nodes = Nodes(settings);
    for (const std::string& node : spoil.leftOut) EXPECT_FALSE(Has(nodes, node)) << node << " is left out";
    // Together with the loop above, the count proves that nothing else was dropped: two items with
    // one key must leave 8 - 2 = 6 offers. The 8 is the shipped total and has to follow iap.json.
    EXPECT_EQ(nodes.size(), 8u - spoil.leftOut.size()) << "the other offers are read";
    EXPECT_TRUE(log.Contains(std::string("iap.json: ") + spoil.field)) << "the log names the file and the field";
}

INSTANTIATE_TEST_SUITE_P(Spoils, SpoiltRecord, ::testing::ValuesIn(SPOILS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IAPSettings, AMissingOrUnreadableFileIsLoggedAndGivesAnEmptyStore) {
    // No text at all, JSON cut off halfway, and valid JSON whose root is an array instead of an
    // object.
    for (const char* text : {"", "{\"storeItems\": [", "[1, 2]"}) {
        // A new capture for each text, so a message about one cannot satisfy the check for
        // another.
        engine::LogCapture log(engine::LogLevel::Warning);
        IAPSettings settings = IAPSettings::Parse(text, "iap.json");
        EXPECT_TRUE(settings.offers.empty()) << text;
        EXPECT_TRUE(settings.storeItems.empty()) << text;
        EXPECT_TRUE(log.Contains("iap.json")) << text;
    }
    engine::LogCapture log(engine::LogLevel::Warning);
    IAPSettings missing = IAPSettings::Load("/nonexistent/iap.json");
    EXPECT_TRUE(missing.offers.empty());
    // Load logs the path it was given, while Parse uses the name passed beside the text.
    EXPECT_TRUE(log.Contains("/nonexistent/iap.json"));
}

TEST(ProductData, PricesShowTwoDecimals) {
    // 5 cents needs a padding zero to give "0.05" and not "0.5"; 120000 shows that thousands get
    // no separator.
    const std::pair<long long, const char*> cases[] = {{0, "0.00"}, {5, "0.05"}, {199, "1.99"}, {120000, "1200.00"}};
    for (const auto& [cents, text] : cases) {
        ProductData data;
        data.priceCents = cents;
        EXPECT_EQ(data.PriceText(), text);
    }
}

}  // namespace
}  // namespace curbside
