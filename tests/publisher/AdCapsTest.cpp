// The network's frequency caps on interstitials, on the ads' stepped clock: the game asks for one
// at every level advance and replay, and the network declines those its caps forbid through its
// ordinary "display failed" event, keeping the ad for a later show.
#include "AdsTestWorld.h"
#include "publisher/AdCard.h"
#include "publisher/LocalAdConfig.h"

#include <fstream>
#include <optional>
#include <sstream>

namespace adstest {
namespace {

using curbside::AdCard;
using curbside::AdError;
using curbside::AdEvent;
using curbside::AdEventType;
using curbside::LocalAdNetwork;
using curbside::ManagerAds;

// The caps as shipped in content/ads.json.
nlohmann::json ShippedCaps() {
    std::ifstream file(std::string(CURBSIDE_TEST_CONTENT_DIR) + "/ads.json");
    std::stringstream text;
    text << file.rdbuf();
    nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
    return root.is_object() && root.contains("interstitialCaps") ? root["interstitialCaps"] : nlohmann::json();
}

class AdCapsTest : public AdsTest {
protected:
    void StartCapped(const nlohmann::json& caps) {
        ads["interstitialCaps"] = caps;
        Start();
        LocalAdNetwork::Subscribe(AdEventType::InterstitialDisplayFailed,
                                  [this](const AdEvent& e) { failures.push_back(e.error); });
        StepSeconds(1);  // every unit loaded
    }
    // One request as the level flow makes it, from the given level; true when a card showed.
    // A shown card is watched until its close shows and closed.
    bool AskFromLevel(int level) {
        ManagerAds::SetPlayerLevel(level);
        ManagerAds::ShowInterstitial();
        const bool shown = Card() != nullptr;
        StepSeconds(FRAME);
        if (!shown) return false;
        StepSeconds(AdCard::INTERSTITIAL_CLOSE_DELAY);
        EXPECT_TRUE(Card() && Card()->Close());
        StepSeconds(FRAME);
        return true;
    }
    void WatchRewarded() {
        ManagerAds::ShowRewardedAd([this] { ++rewardsPaid; });
        ASSERT_NE(Card(), nullptr);
        StepSeconds(AdCard::REWARDED_LENGTH + 0.25);
        ASSERT_TRUE(Card()->Close());
        StepSeconds(1);  // the next video loads
    }

    std::vector<AdError> failures;
    int rewardsPaid = 0;
};

TEST_F(AdCapsTest, TheShippedFileCapsInterstitials) {
    const nlohmann::json caps = ShippedCaps();
    ASSERT_TRUE(caps.is_object()) << "content/ads.json has no interstitialCaps";
    std::optional<curbside::LocalAdConfig> config =
        curbside::LocalAdConfig::LoadFile(std::string(CURBSIDE_TEST_CONTENT_DIR) + "/ads.json");
    ASSERT_TRUE(config.has_value());
    EXPECT_GE(config->interstitialCaps.graceLevels, 3);
    EXPECT_GE(config->interstitialCaps.minSecondsBetween, 90.0f);
    EXPECT_GE(config->interstitialCaps.skipAfterRewarded, 1);
}

// Each case: an earlier interstitial shown from level 10 that many seconds before (none when
// negative), a rewarded video watched just before or not, then one request from the level.
TEST_F(AdCapsTest, EachCapDeclinesItsRequestsAndNothingElse) {
    struct Case {
        const char* name;
        int level;
        double sinceLastShown;
        bool rewardedBefore;
        bool shown;
    };
    const std::vector<Case> cases = {
        {"a new player's first level", 1, -1, false, false},
        {"a new player's third level", 3, -1, false, false},
        {"the fourth level", 4, -1, false, true},
        {"a level not reported yet", 0, -1, false, true},
        {"60 s after the last one", 10, 60, false, false},
        {"89.5 s after the last one", 10, 89.5, false, false},
        {"90 s after the last one", 10, 90, false, true},
        {"right after a rewarded video", 10, -1, true, false},
        {"right after a rewarded video, long after the last one", 10, 200, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        failures.clear();
        StartCapped(ShippedCaps());
        if (c.sinceLastShown >= 0) {
            ASSERT_TRUE(AskFromLevel(10));
            // The time the card was up counts as play too.
            StepSeconds(c.sinceLastShown - AdCard::INTERSTITIAL_CLOSE_DELAY - 2 * FRAME);
        }
        if (c.rewardedBefore) WatchRewarded();
        const std::size_t failedBefore = failures.size();
        const std::size_t loadsBefore = LoadTimes("i").size();
        EXPECT_EQ(AskFromLevel(c.level), c.shown);
        if (c.shown) continue;
        ASSERT_EQ(failures.size(), failedBefore + 1);
        EXPECT_EQ(failures.back(), AdError::FrequencyCapped);
        EXPECT_TRUE(ManagerAds::IsInterstitialReady());  // kept for a later show
        EXPECT_EQ(LoadTimes("i").size(), loadsBefore);   // not fetched again
    }
}

// A new player on the shipped caps: about a level every 40 s, a loss and replay on level 2, a
// rewarded video watched on the complete page of level 6.
TEST_F(AdCapsTest, ANewPlayersSessionSeesInterstitialsOnlyWhereTheCapsAllow) {
    StartCapped(ShippedCaps());
    struct Request {
        int level;  // the level the request is made from
        double playBefore;
        bool rewardedBefore;
        bool shown;
    };
    const std::vector<Request> session = {
        {1, 40, false, false},  // level 1 won
        {2, 40, false, false},  // level 2 lost: replay
        {2, 40, false, false},  // level 2 won
        {3, 40, false, false},  // level 3 won
        {4, 40, false, true},   // level 4 won: the first interstitial, at 200 s of play
        {5, 40, false, false},  // 43 s after it
        {6, 60, true, false},   // a video watched on the complete page, 109 s after the last one
        {7, 40, false, true},   // the next request shows
        {8, 40, false, false},  // 43 s after it
        {9, 40, false, false},  // 83 s after it
        {10, 40, false, true},  // 123 s after it
    };
    int shown = 0;
    for (std::size_t i = 0; i < session.size(); ++i) {
        const Request& r = session[i];
        SCOPED_TRACE("request " + std::to_string(i + 1) + " from level " + std::to_string(r.level));
        StepSeconds(r.playBefore);
        if (r.rewardedBefore) WatchRewarded();
        const bool wasShown = AskFromLevel(r.level);
        EXPECT_EQ(wasShown, r.shown);
        shown += wasShown ? 1 : 0;
    }
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(rewardsPaid, 1);
    EXPECT_EQ(static_cast<int>(failures.size()), static_cast<int>(session.size()) - shown);
}

TEST_F(AdCapsTest, WithoutCapsEveryRequestWithAnAdShows) {
    Start();
    StepSeconds(1);
    LocalAdNetwork::SetUserLevel(1);
    for (int i = 0; i < 3; ++i) {
        ManagerAds::ShowInterstitial();
        ASSERT_NE(Card(), nullptr);
        StepSeconds(AdCard::INTERSTITIAL_CLOSE_DELAY + FRAME);
        ASSERT_TRUE(Card()->Close());
        StepSeconds(1);
    }
}

TEST_F(AdCapsTest, AWrongCapTurnsAdsOffNamingTheField) {
    struct Case {
        const char* field;
        nlohmann::json value;  // null: the field is removed
    };
    const std::vector<Case> cases = {
        {"graceLevels", -1},        {"graceLevels", 2.5},           {"minSecondsBetween", "90"},
        {"minSecondsBetween", 1e6}, {"skipAfterRewarded", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value.dump());
        std::optional<curbside::LocalAdConfig> config;
        nlohmann::json caps = {{"graceLevels", 3}, {"minSecondsBetween", 90}, {"skipAfterRewarded", 1}};
        if (c.value.is_null())
            caps.erase(c.field);
        else
            caps[c.field] = c.value;
        nlohmann::json root = DefaultAds();
        root["interstitialCaps"] = caps;
        config = curbside::LocalAdConfig::Parse(root.dump(), "ads.json");
        EXPECT_FALSE(config.has_value());
        bool named = false;
        for (const auto& entry : log.Entries())
            named = named || (entry.level == engine::LogLevel::Error &&
                              entry.message.find(std::string("interstitialCaps.") + c.field) != std::string::npos);
        EXPECT_TRUE(named);
    }
}

}  // namespace
}  // namespace adstest
