/*
 * Checks what owning the ad removal does to each ad format at start, during a run and for the
 * coffee break. The ownership flag is stored through ManagerStats, so a test sets it before Start,
 * or sets it later and calls RefreshNoAds to apply it. StepSeconds then moves the time on which
 * loading and showing depend. Rewarded videos are outside the removal and must still pay.
 */
#include "AdsTestWorld.h"
#include "engine/Time.h"
#include "publisher/ManagerSave.h"
#include "publisher/ManagerStats.h"

namespace adstest {
namespace {

using curbside::LocalAdNetwork;
using curbside::ManagerAds;

class NoAdsTest : public AdsTest {};

TEST_F(NoAdsTest, ABoughtRemovalMeansNoBannerAndNoInterstitialButRewardedVideosStay) {
    curbside::ManagerStats::SetPremiumNoAds(true);
    Start();
    StepSeconds(1);
    EXPECT_TRUE(ManagerAds::IsNoAdsOwned());
    EXPECT_EQ(LocalAdNetwork::VisibleBanner(), nullptr);
    // Having no load times shows that these ads were not even requested, which is stricter than
    // not being shown.
    EXPECT_TRUE(LoadTimes("b").empty());
    EXPECT_TRUE(LoadTimes("i").empty());
    ManagerAds::ShowInterstitial();
    ManagerAds::GameStart();
    StepSeconds(50);
    ManagerAds::TryShowInterstitial();
    EXPECT_EQ(Card(), nullptr);
    int paid = 0;
    ManagerAds::ShowRewardedAd([&] { ++paid; });
    ASSERT_NE(Card(), nullptr);
    // One frame more than the full length, so that the video has ended; the counter then shows
    // that the reward was paid exactly once.
    StepSeconds(curbside::AdCard::REWARDED_LENGTH + FRAME);
    EXPECT_EQ(paid, 1);
}

// The counterpart to the test above: without the flag the same formats do appear, so their absence
// there comes from the removal.
TEST_F(NoAdsTest, WithoutTheRemovalEveryFormatShows) {
    Start();
    StepSeconds(1);
    EXPECT_FALSE(ManagerAds::IsNoAdsOwned());
    EXPECT_NE(LocalAdNetwork::VisibleBanner(), nullptr);
    ManagerAds::ShowInterstitial();
    EXPECT_NE(Card(), nullptr);
}

TEST_F(NoAdsTest, ARemovalBoughtDuringTheRunTakesTheBannerAndTheNextInterstitial) {
    Start();
    StepSeconds(1);
    ASSERT_NE(LocalAdNetwork::VisibleBanner(), nullptr);
    // The interstitial is already loaded here, so the later check proves that even a ready one is
    // held back.
    ASSERT_TRUE(ManagerAds::IsInterstitialReady());
    curbside::ManagerStats::SetPremiumNoAds(true);
    ManagerAds::RefreshNoAds();
    EXPECT_TRUE(log.Contains("Destroy Banner"));
    EXPECT_EQ(LocalAdNetwork::Banner("b"), nullptr);
    ManagerAds::ShowInterstitial();
    EXPECT_EQ(Card(), nullptr);
    ManagerAds::SetRestrictedWaterfall();  // a switch of sets brings no banner back
    StepSeconds(1);
    EXPECT_EQ(LocalAdNetwork::VisibleBanner(), nullptr);
}

TEST_F(NoAdsTest, NoCoffeeBreakForAPlayerWhoBoughtTheRemoval) {
    curbside::ManagerSave::SetQuidoraID("4711");
    curbside::ManagerStats::SetPremiumNoAds(true);
    Start();
    ManagerAds::GameStart();
    StepSeconds(50);
    // Even after ten tries past the 50 seconds, neither the call's log line nor a changed time
    // scale may appear.
    for (int i = 0; i < 10; ++i) ManagerAds::TryShowCoffeeBreak();
    EXPECT_FALSE(log.Contains("WATERFALL: CALL COFFEE"));
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace
}  // namespace adstest
