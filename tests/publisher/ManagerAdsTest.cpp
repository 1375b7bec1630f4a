/*
 * Tests the manager that sits between the game and the ad network: which unit set it uses, when it
 * reloads, how it paces ads and when it pays rewards. A start reads the settings and initialises
 * the network; the network's first event then sets off the loads, and later events drive retries,
 * reloads and rewards. Tests therefore step past the 0.5 s default latency before they show
 * anything. Much of the state is static and is read through the class, while log lines show which
 * unit set acted.
 */
#include "AdsTestWorld.h"
#include "engine/GameObject.h"
#include "publisher/ManagerQuidora.h"
#include "publisher/ManagerSave.h"
#include "publisher/Settings.h"

namespace adstest {
namespace {

using curbside::AdFormat;
using curbside::LocalAdNetwork;
using curbside::ManagerAds;

class ManagerAdsTest : public AdsTest {};

TEST_F(ManagerAdsTest, InitStartsTheNetworkWithTheSixUnitsKeyUserAndConsent) {
    Start(true);
    EXPECT_TRUE(LocalAdNetwork::IsInitialized());
    // The order matters: banner, interstitial and rewarded, first the unrestricted set and then
    // the restricted one. Other tests index into this list.
    EXPECT_EQ(LocalAdNetwork::AdUnitIds(), (std::vector<std::string>{"b", "i", "r", "bL", "iL", "rL"}));
    EXPECT_EQ(LocalAdNetwork::SdkKey(), "test-key");
    EXPECT_TRUE(LocalAdNetwork::HasUserConsent());
    EXPECT_TRUE(log.Contains("USER ID: " + LocalAdNetwork::UserId()));
    // Without a reward app id a 32-character id is made up instead.
    EXPECT_EQ(LocalAdNetwork::UserId().size(), 32u);
    ASSERT_NE(ManagerAds::Instance(), nullptr);
    EXPECT_EQ(ManagerAds::Instance()->gameObject()->transform()->parent()->gameObject()->name(), "Managers");
}

TEST_F(ManagerAdsTest, TheRewardAppIdIsTheUserIdWhenThereIsOne) {
    // Has to precede the start, because the user id is handed to the network there.
    curbside::ManagerSave::SetQuidoraID("4711");
    Start();
    EXPECT_EQ(LocalAdNetwork::UserId(), "4711");
    EXPECT_TRUE(log.Contains("USER ID: 4711"));
}

TEST_F(ManagerAdsTest, TheSdkStartLoadsAllThreeAndShowsTheWhiteBanner) {
    Start();
    StepSeconds(1);
    for (const char* line : {"WATERFALL: LOADING UNRESTRICTED BANNER", "WATERFALL: LOADING UNRESTRICTED INTER AD",
                             "WATERFALL: LOADING UNRESTRICTED RW AD", "WATERFALL: SHOWING UNRESTRICTED BANNER"})
        EXPECT_EQ(log.Count(line), 1) << line;
    const curbside::AdBanner* banner = LocalAdNetwork::VisibleBanner();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->unitId, "b");
    EXPECT_EQ(banner->background, glm::vec4(1, 1, 1, 1));
    EXPECT_TRUE(ManagerAds::IsInterstitialReady());
    EXPECT_TRUE(ManagerAds::IsRewardedAdReady());
}

TEST_F(ManagerAdsTest, RetryDelaysDoubleUpToSixtyFourSeconds) {
    // Two to the power of the failure count, capped at six: 0 gives 1, 3 gives 8, and 6 or more
    // gives 64. Powers of two are exact in float, so plain equality works.
    const std::vector<float> expected = {1, 2, 4, 8, 16, 32, 64, 64, 64};
    for (int failures = 0; failures < static_cast<int>(expected.size()); ++failures)
        EXPECT_EQ(ManagerAds::RetryDelay(failures), expected[failures]) << failures;
}

// The interstitial never loads; the rewarded video loads once, late or very late. Between one
// failed load and the next request lies the retry delay; a success of the other format resets
// the shared count.
TEST_F(ManagerAdsTest, FailedLoadsRetryAfterTwoFourEightAndASuccessOfTheOtherFormatResets) {
    struct Case {
        double rewardedLatency;
        std::vector<double> delays;
    };
    // With a rewarded latency of 5 s, the interstitial fails at 0.5 and is asked for again at 2.5,
    // fails at 3 and is asked for again at 7. The rewarded load at 5 cleared the count, so the
    // failure at 7.5 waits 2 s, not 8. With 100 s nothing loads within the test and the delays
    // keep doubling.
    for (const Case& c : {Case{100.0, {2, 4, 8}}, Case{5.0, {2, 4, 2}}}) {
        SCOPED_TRACE(c.rewardedLatency);
        TearDown();
        SetUp();
        ads["units"]["i"] = Unit(0.5, 1.0, 1.0);
        ads["units"]["r"] = Unit(c.rewardedLatency);
        Start();
        // Without a reset the fourth request comes at about 15.5 s, so 20 s covers the four that
        // are needed.
        StepSeconds(20);
        std::vector<double> times = LoadTimes("i");
        ASSERT_GE(times.size(), 4u);
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(times[k + 1] - times[k] - 0.5, c.delays[k], 2 * FRAME) << "after failure " << k + 1;
    }
}

TEST_F(ManagerAdsTest, TheRetryCountIsSharedByBothFormats) {
    ads["units"]["i"] = Unit(0.5, 1.0, 1.0);
    ads["units"]["r"] = Unit(0.5, 0.0);  // no fill
    Start();
    // Both first loads have failed by now, and the earliest retry is still two seconds off, so the
    // count is exactly one per format.
    StepSeconds(0.6);
    EXPECT_EQ(ManagerAds::RetryAttempt(), 2);
}

TEST_F(ManagerAdsTest, ASwitchOfSetsShowsNothingUntilTheNewSetHasLoaded) {
    // Slower than the other units, which opens a window where the old set's ad is ready and the
    // new one's is not.
    ads["units"]["iL"] = Unit(3.0);
    Start();
    StepSeconds(1);
    ASSERT_TRUE(LocalAdNetwork::IsInterstitialReady("i"));
    ManagerAds::SetRestrictedWaterfall();
    EXPECT_TRUE(log.Contains("WATERFALL : RESTRICTED = TRUE"));
    EXPECT_TRUE(log.Contains("WATERFALL: LOADING RESTRICTED BANNER"));
    EXPECT_TRUE(log.Contains("WATERFALL: LOADING RESTRICTED INTER AD"));
    EXPECT_TRUE(log.Contains("WATERFALL: LOADING RESTRICTED RW AD"));
    EXPECT_EQ(LocalAdNetwork::Banner("b"), nullptr);
    // The unrestricted ad is loaded but belongs to the wrong set, so nothing may be shown or
    // logged as displayed.
    ManagerAds::ShowInterstitial();
    EXPECT_EQ(Card(), nullptr);
    EXPECT_FALSE(log.Contains("DISPLAY"));
    StepSeconds(3.5);
    EXPECT_TRUE(LocalAdNetwork::IsInterstitialReady("i"));  // still held, no longer shown
    ManagerAds::ShowInterstitial();
    ASSERT_NE(Card(), nullptr);
    EXPECT_EQ(Card()->UnitId(), "iL");
    EXPECT_TRUE(log.Contains("WATERFALL: DISPLAY RESTRICTED INTER AD"));
    const curbside::AdBanner* banner = LocalAdNetwork::VisibleBanner();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->unitId, "bL");
    EXPECT_EQ(banner->background, glm::vec4(0.5f, 0.5f, 0.5f, 1));
    EXPECT_TRUE(log.Contains("WATERFALL: SHOWING RESTRICTED BANNER"));
}

TEST_F(ManagerAdsTest, UnrestrictingReturnsToTheUnrestrictedUnits) {
    Start();
    StepSeconds(1);
    ManagerAds::SetRestrictedWaterfall();
    StepSeconds(1);
    ManagerAds::UnRestrictWaterFall();
    EXPECT_TRUE(log.Contains("WATERFALL : RESTRICTED = FALSE"));
    // Switching back destroys the banner of the set being left, just as the switch to the
    // restricted set does.
    EXPECT_EQ(LocalAdNetwork::Banner("bL"), nullptr);
    StepSeconds(1);
    ManagerAds::ShowRewardedAd([] {});
    ASSERT_NE(Card(), nullptr);
    EXPECT_EQ(Card()->UnitId(), "r");
    EXPECT_TRUE(log.Contains("WATERFALL: DISPLAY UNRESTRICTED RW AD"));
}

TEST_F(ManagerAdsTest, EmptyRestrictedIdsFallBackToTheUnrestrictedUnits) {
    struct Case {
        const char* field;
        const char* fallback;
    };
    for (const Case& c :
         {Case{"adsBANNER_LIMIT_ID", "b"}, Case{"adsINTER_LIMIT_ID", "i"}, Case{"adsRW_LIMIT_ID", "r"}}) {
        SCOPED_TRACE(c.field);
        TearDown();
        SetUp();
        publisher[c.field] = "";
        Start();
        const curbside::Settings* settings = curbside::Settings::Instance();
        std::vector<std::string> restricted = {settings->AdsBANNER_LIMIT_ID(), settings->AdsINTER_LIMIT_ID(),
                                               settings->AdsRW_LIMIT_ID()};
        // Only one field is blank in each row, and its fallback must turn up among the three
        // restricted ids.
        EXPECT_NE(std::find(restricted.begin(), restricted.end(), c.fallback), restricted.end());
        // Skips the three unrestricted ids. Begin and end come from separate calls, so AdUnitIds
        // has to return a reference to the same list.
        std::vector<std::string> units(LocalAdNetwork::AdUnitIds().begin() + 3, LocalAdNetwork::AdUnitIds().end());
        EXPECT_EQ(units, restricted);
    }
}

TEST_F(ManagerAdsTest, AnEmptyRestrictedInterstitialShowsTheUnrestrictedUnitUnderTheRestrictedSet) {
    publisher["adsINTER_LIMIT_ID"] = "";
    Start();
    StepSeconds(1);
    ManagerAds::SetRestrictedWaterfall();
    // A single frame is enough because the shared unit was already loaded before the switch.
    StepSeconds(FRAME);
    ManagerAds::ShowInterstitial();
    ASSERT_NE(Card(), nullptr);
    EXPECT_EQ(Card()->UnitId(), "i");
    EXPECT_TRUE(log.Contains("WATERFALL: DISPLAY RESTRICTED INTER AD"));
}

TEST_F(ManagerAdsTest, OfTwoRewardedRequestsOnlyTheSecondPays) {
    ads["units"]["r"] = Unit(2.0);
    Start();
    int first = 0, second = 0;
    // Nothing is loaded yet, so no card opens, but the callback stays pending. The second request
    // replaces it, which is why the first is never paid.
    ManagerAds::ShowRewardedAd([&] { ++first; });
    EXPECT_EQ(Card(), nullptr);
    EXPECT_TRUE(ManagerAds::HasPendingReward());
    StepSeconds(3);
    ManagerAds::ShowRewardedAd([&] { ++second; });
    ASSERT_NE(Card(), nullptr);
    StepSeconds(curbside::AdCard::REWARDED_LENGTH + 0.5);
    EXPECT_TRUE(Card()->Close());
    StepSeconds(1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(ManagerAds::HasPendingReward());
}

TEST_F(ManagerAdsTest, ARewardedVideoWatchedToTheEndPaysOnceAndReportsOnce) {
    Start();
    StepSeconds(1);
    int paid = 0;
    ManagerAds::ShowRewardedAd([&] { ++paid; });
    ASSERT_NE(Card(), nullptr);
    // This step and the next straddle the end of the video, from 0.25 s before it to 0.25 s after,
    // and the payment must fall between them while the card is still open.
    StepSeconds(curbside::AdCard::REWARDED_LENGTH - 0.25);
    EXPECT_EQ(paid, 0);
    StepSeconds(0.5);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(curbside::ManagerQuidora::ApiCallCount(), 1);
    StepSeconds(3);
    ASSERT_TRUE(Card()->Close());
    StepSeconds(1);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(curbside::ManagerQuidora::ApiCallCount(), 1);
    EXPECT_TRUE(ManagerAds::IsRewardedAdReady());  // reloaded after it was hidden
}

TEST_F(ManagerAdsTest, ARewardedVideoClosedEarlyPaysNothingAndLoadsAnother) {
    Start();
    StepSeconds(1);
    int paid = 0;
    ManagerAds::ShowRewardedAd([&] { ++paid; });
    ASSERT_NE(Card(), nullptr);
    // Two seconds is well short of the end, so closing is allowed but gives up the reward.
    StepSeconds(2);
    EXPECT_TRUE(Card()->IsCloseVisible());
    EXPECT_TRUE(Card()->WouldForfeit());
    EXPECT_TRUE(Card()->Close());
    StepSeconds(10);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(curbside::ManagerQuidora::ApiCallCount(), 0);
    // One load from the start and one after the card was hidden; the ten idle seconds must add no
    // more.
    EXPECT_EQ(LoadTimes("r").size(), 2u);
}

TEST_F(ManagerAdsTest, AShownInterstitialResetsThePacingReportsAndReloadsWhenHidden) {
    Start();
    StepSeconds(1);
    ManagerAds::GameStart();
    StepSeconds(20);
    ManagerAds::ShowInterstitial();
    // The pacing timer is cleared by the call itself, without a frame in between, whereas the
    // report waits for an event from the update.
    EXPECT_EQ(ManagerAds::InterTimer(), 0);
    EXPECT_TRUE(log.Contains("WATERFALL: DISPLAY UNRESTRICTED INTER AD"));
    StepSeconds(FRAME);
    EXPECT_EQ(curbside::ManagerQuidora::ApiCallCount(), 1);
    StepSeconds(curbside::AdCard::INTERSTITIAL_CLOSE_DELAY + FRAME);
    ASSERT_TRUE(Card()->Close());
    // Leaves time for the hidden event and the 0.5 s reload that it sets off.
    StepSeconds(1);
    EXPECT_EQ(LoadTimes("i").size(), 2u);
    EXPECT_TRUE(ManagerAds::IsInterstitialReady());
}

TEST_F(ManagerAdsTest, ASecondInitReplacesTheManagerAndItsHandlers) {
    ads["units"]["i"] = Unit(0.5, 1.0, 1.0);
    ads["units"]["r"] = Unit(0.5, 0.0);
    Start();
    ManagerAds* first = ManagerAds::Instance();
    ManagerAds::GameStart();
    // Runs before any frame, so neither network has answered a load yet. Handlers left over from
    // the first manager would double the count of two failures to four.
    ManagerAds::Init(true);
    EXPECT_NE(ManagerAds::Instance(), first);
    EXPECT_TRUE(ManagerAds::IsGameStarted());  // kept
    EXPECT_TRUE(LocalAdNetwork::HasUserConsent());
    StepSeconds(0.6);
    // Two failed loads, each counted once: the first Init's handlers are gone.
    EXPECT_EQ(ManagerAds::RetryAttempt(), 2);
    EXPECT_EQ(log.Count("retrying in"), 2);
}

TEST_F(ManagerAdsTest, TheFrameTimersCountPlayOnlyAfterGameStart) {
    Start();
    StepSeconds(5);
    // This timer runs from the start, while the interstitial timer stays at 0 until the game
    // begins.
    EXPECT_NEAR(ManagerAds::ApiTimer(), 5, 0.05);
    EXPECT_EQ(ManagerAds::InterTimer(), 0);
    ManagerAds::GameStart();
    StepSeconds(30);
    EXPECT_NEAR(ManagerAds::InterTimer(), 30, 0.05);
    // The timer drops from 30 to 20. The first call, made at 0, took nothing off, or the reading
    // after 30 s would have been lower.
    ManagerAds::GameStart();  // a head start of ten seconds comes off
    EXPECT_NEAR(ManagerAds::InterTimer(), 20, 0.05);
    ManagerAds::ResetAdValues();
    EXPECT_EQ(ManagerAds::InterTimer(), 0);
}

TEST_F(ManagerAdsTest, OnlyLaterFocusGainsLogTheResume) {
    Start();
    StepSeconds(FRAME);
    // The first gain of focus belongs to the launch and is not a resume; only a loss followed by a
    // gain is logged.
    runtime->SetFocus(true);
    EXPECT_TRUE(ManagerAds::IsFirstFocus());
    EXPECT_FALSE(log.Contains("Ads On App Resume: False"));
    runtime->SetFocus(false);
    runtime->SetFocus(true);
    EXPECT_EQ(log.Count("Ads On App Resume: False"), 1);
    EXPECT_EQ(Card(), nullptr);
}

TEST_F(ManagerAdsTest, TryShowInterstitialStartsTheGameFirstThenWaitsForTheAdsTimer) {
    Start();
    StepSeconds(1);
    // An interstitial is already loaded, yet this call only starts the game and its timer.
    ManagerAds::TryShowInterstitial();
    EXPECT_TRUE(log.Contains("Coffee Break Appelé avant le Game Start"));
    EXPECT_TRUE(ManagerAds::IsGameStarted());
    StepSeconds(44);
    ManagerAds::TryShowInterstitial();
    EXPECT_EQ(Card(), nullptr);
    // 44 s of play is short of the adsTimer of 45 and shows nothing; 45.5 s is past it, and the
    // same call opens a card.
    StepSeconds(1.5);
    ManagerAds::TryShowInterstitial();
    EXPECT_NE(Card(), nullptr);
}

TEST_F(ManagerAdsTest, TryShowPopupReportsOnTheSecondActionAfterThirtySeconds) {
    curbside::ManagerSave::SetQuidoraID("4711");
    Start();
    // The first action is counted but reports nothing. After 31 s the second meets both
    // conditions, reports once and clears the counter and the timer.
    ManagerAds::TryShowPopup();
    StepSeconds(31);
    EXPECT_EQ(curbside::ManagerQuidora::ApiCallCount(), 0);
    ManagerAds::TryShowPopup();
    EXPECT_EQ(curbside::ManagerQuidora::ApiCallCount(), 1);
    EXPECT_EQ(ManagerAds::PopupActionCount(), 0);
    EXPECT_EQ(ManagerAds::ApiTimer(), 0);
}

TEST_F(ManagerAdsTest, WithoutARewardAppIdNoCoffeeBreakIsEverShown) {
    Start();
    StepSeconds(1);
    ManagerAds::GameStart();
    StepSeconds(60);
    // Sixty seconds and twenty actions are far beyond what a break needs, so only the absent id
    // holds it back. The actions are not even counted.
    for (int action = 0; action < 20; ++action) ManagerAds::TryShowCoffeeBreak();
    EXPECT_EQ(ManagerAds::ActionCount(), 0);
    EXPECT_FALSE(log.Contains("WATERFALL: CALL COFFEE"));
}

}  // namespace
}  // namespace adstest
