/*
 * Drives the simulated ad network directly, without the manager, through loading, showing, closing
 * and paying. Calls change the network's state at once, but events and card notices are delivered
 * by later frames, so the tests step time between a call and the check of its event. The fixture
 * subscribes to all event types and records them in one list, which the counting and searching
 * helpers read. Latency, fill and failure rates come from ads.json and therefore have to be shaped
 * before the network starts.
 */
#include "AdsTestWorld.h"
#include "publisher/AdBanner.h"

namespace adstest {
namespace {

using curbside::AdCard;
using curbside::AdError;
using curbside::AdEvent;
using curbside::AdEventType;
using curbside::AdFormat;
using curbside::LocalAdNetwork;

// The network on its own, as an SDK, with the manager's units.
class LocalAdNetworkTest : public AdsTest {
protected:
    // Only ads.json is written, as the units are passed in directly and no publisher settings are
    // needed. Subscribing after InitializeSdk still catches the start event, because that is
    // raised by the first update.
    void StartNetwork() {
        WriteFile("ads.json", ads.dump());
        LocalAdNetwork::InitializeSdk({"b", "i", "r"});
        // The cast expects the event types to be numbered from 0 without gaps up to
        // AD_EVENT_TYPE_COUNT.
        for (int type = 0; type < curbside::AD_EVENT_TYPE_COUNT; ++type)
            LocalAdNetwork::Subscribe(static_cast<AdEventType>(type),
                                      [this](const AdEvent& e) { events.push_back(e); });
    }
    int CountOf(AdEventType type) const {
        return static_cast<int>(
            std::count_if(events.begin(), events.end(), [type](auto& e) { return e.type == type; }));
    }
    // Returns the newest event of the type, or null if there is none. The pointer goes into the
    // vector, so it holds only until another event is recorded.
    const AdEvent* Last(AdEventType type) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->type == type) return &*it;
        return nullptr;
    }
    std::vector<AdEvent> events;
};

TEST_F(LocalAdNetworkTest, EventsComeFromTheUpdateNeverFromTheCall) {
    StartNetwork();
    EXPECT_TRUE(events.empty());
    StepSeconds(FRAME);
    EXPECT_EQ(CountOf(AdEventType::SdkInitialized), 1);
    LocalAdNetwork::LoadInterstitial("i");
    StepSeconds(1);
    ASSERT_TRUE(LocalAdNetwork::IsInterstitialReady("i"));
    LocalAdNetwork::ShowInterstitial("i");
    // The card already blocks the screen here, while its event waits for the next frame.
    EXPECT_EQ(CountOf(AdEventType::InterstitialDisplayed), 0);
    EXPECT_TRUE(LocalAdNetwork::IsShowingFullScreen());
    StepSeconds(FRAME);
    EXPECT_EQ(CountOf(AdEventType::InterstitialDisplayed), 1);
}

TEST_F(LocalAdNetworkTest, ALoadAnswersAfterItsAuthoredLatency) {
    ads["units"]["i"] = Unit(2.0);
    StartNetwork();
    LocalAdNetwork::LoadInterstitial("i");
    // Two seconds are 128 frames. After 127 the load is still open and the next one answers it;
    // the check can be this sharp because sums of 1/64 s are exact.
    StepSeconds(2.0 - FRAME);
    EXPECT_FALSE(LocalAdNetwork::IsInterstitialReady("i"));
    EXPECT_EQ(CountOf(AdEventType::InterstitialLoaded), 0);
    StepSeconds(FRAME);
    EXPECT_TRUE(LocalAdNetwork::IsInterstitialReady("i"));
    EXPECT_EQ(CountOf(AdEventType::InterstitialLoaded), 1);
}

TEST_F(LocalAdNetworkTest, FailuresAndNoFillFollowTheAuthoredRates) {
    struct Case {
        double fill, failure;
        AdEventType expected;
        AdError error;
    };
    // The last row has both rates at 1 and must fail, which shows that a network failure takes
    // precedence over a fill.
    for (const Case& c : {Case{1, 0, AdEventType::RewardedLoaded, AdError::None},
                          Case{0, 0, AdEventType::RewardedLoadFailed, AdError::NoFill},
                          Case{1, 1, AdEventType::RewardedLoadFailed, AdError::NetworkFailure}}) {
        SCOPED_TRACE(::testing::Message() << c.fill << "/" << c.failure);
        TearDown();
        SetUp();
        // Rebuilding the fixture leaves this list alone, and two rows wait for the same failure
        // type, so an old event could pass for a new one.
        events.clear();
        ads["units"]["r"] = Unit(0.25, c.fill, c.failure);
        StartNetwork();
        LocalAdNetwork::LoadRewardedAd("r");
        StepSeconds(0.5);
        const AdEvent* event = Last(c.expected);
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->error, c.error);
        EXPECT_EQ(LocalAdNetwork::IsRewardedAdReady("r"), c.expected == AdEventType::RewardedLoaded);
    }
}

TEST_F(LocalAdNetworkTest, AHalfFillRateFillsAboutHalfTheLoads) {
    // With no latency a load answers in the next frame, so each round needs a single step.
    ads["default"] = Unit(0.0, 0.5);
    StartNetwork();
    int filled = 0;
    for (int i = 0; i < 200; ++i) {
        LocalAdNetwork::LoadRewardedAd("r");
        StepSeconds(FRAME);
        if (LocalAdNetwork::IsRewardedAdReady("r")) {
            ++filled;
            // The ad has to be used up and its card closed, otherwise it would stay ready and be
            // counted again in later rounds.
            LocalAdNetwork::ShowRewardedAd("r");
            StepSeconds(FRAME);
            LocalAdNetwork::CurrentCard()->Close();
        }
    }
    // 200 loads at 0.5 average 100 fills with a standard deviation of about 7, so the limits lie
    // some four deviations out on either side.
    EXPECT_GT(filled, 70);
    EXPECT_LT(filled, 130);
}

TEST_F(LocalAdNetworkTest, NoFillEverywhereAnswersNoFillToEveryLoad) {
    // Set before the start, and it must outlast it. The default unit would fill every time, so the
    // failures can only come from this switch.
    LocalAdNetwork::SetNoFillEverywhere(true);
    StartNetwork();
    LocalAdNetwork::CreateBanner("b");
    LocalAdNetwork::LoadInterstitial("i");
    LocalAdNetwork::LoadRewardedAd("r");
    StepSeconds(1);
    for (AdEventType failed :
         {AdEventType::BannerLoadFailed, AdEventType::InterstitialLoadFailed, AdEventType::RewardedLoadFailed}) {
        ASSERT_NE(Last(failed), nullptr);
        EXPECT_EQ(Last(failed)->error, AdError::NoFill);
    }
    EXPECT_EQ(LocalAdNetwork::VisibleBanner(), nullptr);
    EXPECT_FALSE(LocalAdNetwork::IsInterstitialReady("i"));
}

TEST_F(LocalAdNetworkTest, ShowingWithoutAnAdOrOverAnotherCardFailsTheDisplay) {
    StartNetwork();
    LocalAdNetwork::ShowInterstitial("i");
    StepSeconds(FRAME);
    ASSERT_NE(Last(AdEventType::InterstitialDisplayFailed), nullptr);
    EXPECT_EQ(Last(AdEventType::InterstitialDisplayFailed)->error, AdError::NotReady);
    LocalAdNetwork::LoadInterstitial("i");
    LocalAdNetwork::LoadRewardedAd("r");
    StepSeconds(1);
    // The interstitial takes the screen first, so the rewarded ad, though loaded, is turned away
    // as busy rather than as not ready.
    LocalAdNetwork::ShowInterstitial("i");
    LocalAdNetwork::ShowRewardedAd("r");
    StepSeconds(FRAME);
    ASSERT_NE(Last(AdEventType::RewardedDisplayFailed), nullptr);
    EXPECT_EQ(Last(AdEventType::RewardedDisplayFailed)->error, AdError::FullScreenBusy);
    EXPECT_TRUE(LocalAdNetwork::IsRewardedAdReady("r"));  // still held for later
}

TEST_F(LocalAdNetworkTest, AnInterstitialCardClosesOnlyOnceItsButtonShows) {
    StartNetwork();
    LocalAdNetwork::LoadInterstitial("i");
    StepSeconds(1);
    LocalAdNetwork::ShowInterstitial("i");
    const AdCard* card = LocalAdNetwork::CurrentCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Format(), AdFormat::Interstitial);
    // Stops a quarter of a second before the button appears. Close then returns false and leaves
    // the card up, and the remaining time is compared to within a frame.
    StepSeconds(AdCard::INTERSTITIAL_CLOSE_DELAY - 0.25);
    EXPECT_FALSE(card->IsCloseVisible());
    EXPECT_NEAR(card->SecondsLeft(), 0.25, FRAME);
    EXPECT_FALSE(card->Close());
    EXPECT_TRUE(LocalAdNetwork::IsShowingFullScreen());
    StepSeconds(0.25);
    EXPECT_TRUE(card->IsCloseVisible());
    card->Click();
    EXPECT_TRUE(card->Close());
    EXPECT_FALSE(LocalAdNetwork::IsShowingFullScreen());
    StepSeconds(FRAME);
    EXPECT_EQ(CountOf(AdEventType::InterstitialClicked), 1);
    EXPECT_EQ(CountOf(AdEventType::InterstitialHidden), 1);
    EXPECT_FALSE(LocalAdNetwork::IsInterstitialReady("i"));  // the ad was used up
}

TEST_F(LocalAdNetworkTest, ARewardedCardPaysWhenItReachesItsEndAndNotOnClose) {
    StartNetwork();
    LocalAdNetwork::LoadRewardedAd("r");
    StepSeconds(1);
    LocalAdNetwork::ShowRewardedAd("r");
    const AdCard* card = LocalAdNetwork::CurrentCard();
    ASSERT_NE(card, nullptr);
    // Unlike an interstitial, a rewarded card can be closed from the beginning; leaving early
    // costs the reward instead.
    EXPECT_TRUE(card->IsCloseVisible());
    StepSeconds(AdCard::REWARDED_LENGTH);
    EXPECT_TRUE(card->HasReachedEnd());
    EXPECT_FALSE(card->WouldForfeit());
    EXPECT_EQ(CountOf(AdEventType::RewardedReceivedReward), 1);
    EXPECT_EQ(CountOf(AdEventType::RewardedDisplayed), 1);
    EXPECT_EQ(CountOf(AdEventType::RewardedRevenuePaid), 1);
    // The card stays up after its end until it is closed, and neither the extra time nor the
    // closing may pay a second time.
    StepSeconds(2);
    ASSERT_TRUE(card->Close());
    StepSeconds(FRAME);
    EXPECT_EQ(CountOf(AdEventType::RewardedReceivedReward), 1);
    EXPECT_EQ(CountOf(AdEventType::RewardedHidden), 1);
}

TEST_F(LocalAdNetworkTest, CardListenersHearOfOpeningAndClosingFromTheUpdate) {
    StartNetwork();
    std::vector<std::pair<AdFormat, bool>> heard;
    int id =
        LocalAdNetwork::AddCardListener([&](const AdCard& c, bool opened) { heard.emplace_back(c.Format(), opened); });
    LocalAdNetwork::LoadRewardedAd("r");
    StepSeconds(1);
    LocalAdNetwork::ShowRewardedAd("r");
    // The show call itself tells listeners nothing; opening and closing are each heard in the
    // frame after their call.
    EXPECT_TRUE(heard.empty());
    StepSeconds(FRAME);
    LocalAdNetwork::CurrentCard()->Close();
    StepSeconds(FRAME);
    EXPECT_EQ(heard, (std::vector<std::pair<AdFormat, bool>>{{AdFormat::Rewarded, true}, {AdFormat::Rewarded, false}}));
    // The listener holds a reference to the local list, so it has to be gone before the list is
    // destroyed.
    LocalAdNetwork::RemoveCardListener(id);
}

TEST_F(LocalAdNetworkTest, ABannerShowsInItsColourAndRaisesItsEvents) {
    StartNetwork();
    LocalAdNetwork::CreateBanner("b");
    // The blue value of 2.0 is out of range and comes back as 1.0 below.
    LocalAdNetwork::SetBannerBackgroundColor("b", {0.5f, 0.5f, 2.0f, 1.0f});
    // Asking early is enough: the wish is remembered, and the banner appears by itself once its
    // load is answered.
    LocalAdNetwork::ShowBanner("b");
    EXPECT_EQ(LocalAdNetwork::VisibleBanner(), nullptr);  // not loaded yet
    StepSeconds(1);
    ASSERT_NE(LocalAdNetwork::VisibleBanner(), nullptr);
    EXPECT_EQ(LocalAdNetwork::VisibleBanner()->background, glm::vec4(0.5f, 0.5f, 1.0f, 1.0f));
    EXPECT_EQ(CountOf(AdEventType::BannerLoaded), 1);
    EXPECT_EQ(CountOf(AdEventType::BannerRevenuePaid), 1);
    LocalAdNetwork::ClickBanner("b");
    StepSeconds(FRAME);
    for (AdEventType type : {AdEventType::BannerClicked, AdEventType::BannerExpanded, AdEventType::BannerCollapsed})
        EXPECT_EQ(CountOf(type), 1);
    LocalAdNetwork::HideBanner("b");
    EXPECT_EQ(LocalAdNetwork::VisibleBanner(), nullptr);
    LocalAdNetwork::DestroyBanner("b");
    LocalAdNetwork::DestroyBanner("b");  // a second time is ignored
    EXPECT_EQ(LocalAdNetwork::Banner("b"), nullptr);
}

TEST_F(LocalAdNetworkTest, AFailedBannerTriesAgainOnItsOwn) {
    ads["bannerRetrySeconds"] = 10;
    ads["units"]["b"] = Unit(0.5, 0.0);
    StartNetwork();
    LocalAdNetwork::CreateBanner("b");
    // The first request fails at 0.5 s and the retry about 10 s later fails before 12 s. A third
    // could not come before 20 s, so exactly two are expected.
    StepSeconds(12);
    EXPECT_EQ(LoadTimes("b").size(), 2u);
    EXPECT_EQ(CountOf(AdEventType::BannerLoadFailed), 2);
}

TEST_F(LocalAdNetworkTest, TheBannerStripIsTheBottomEightyPixelsOfTheSafeArea) {
    // The strip keeps the lower edge y = 40 and takes 80 of the 880 pixels. The second area is
    // only 50 high, so the strip shrinks to fit it.
    EXPECT_EQ(curbside::AdBanner::Strip({0, 40, 540, 880}), (curbside::AdRect{0, 40, 540, 80}));
    EXPECT_EQ(curbside::AdBanner::Strip({10, 0, 520, 50}), (curbside::AdRect{10, 0, 520, 50}));
}

TEST_F(LocalAdNetworkTest, CallsBeforeTheStartAndForUnknownUnitsAreIgnored) {
    // Early calls are dropped, not queued: after the start they leave no load request and no
    // banner.
    LocalAdNetwork::LoadInterstitial("i");
    LocalAdNetwork::CreateBanner("b");
    StartNetwork();
    LocalAdNetwork::LoadInterstitial("nope");
    LocalAdNetwork::ShowRewardedAd("nope");
    StepSeconds(1);
    EXPECT_TRUE(LocalAdNetwork::LoadRequests().empty());
    EXPECT_EQ(LocalAdNetwork::Banner("b"), nullptr);
    EXPECT_EQ(events.size(), 1u);  // the start alone
}

}  // namespace
}  // namespace adstest
