// The ad views against the local ad network, pressed as a player presses: real pointer events
// through the event system, frames stepped on the ad tests' clock.

#include "AdViewsTestWorld.h"
#include "core/ui/UiLayout.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "publisher/AdCard.h"
#include "publisher/CoffeeBreak.h"
#include "publisher/CoffeeBreakView.h"
#include "publisher/LocalAdNetwork.h"

#include <filesystem>
#include <string>

namespace adstest {
namespace {

using curbside::AdBanner;
using curbside::AdRect;
using curbside::AdViews;
using curbside::LocalAdNetwork;
using curbside::ManagerAds;
using engine::ui::EventSystem;

TEST_F(AdViewsTest, ACardTheNetworkOpensIsShownAndTakesThePressesMeantForTheBoard) {
    StartWithViews();
    EXPECT_FALSE(EventSystem::IsPointerOverUI(BOARD_POINT)) << "before the card, the board has the press";
    ManagerAds::ShowInterstitial();
    runtime->StepFrames(1, FRAME);
    ASSERT_NE(Card(), nullptr);
    EXPECT_TRUE(CardView().IsShown());
    EXPECT_EQ(CardView().ShownCardId(), Card()->Id());
    EXPECT_TRUE(EventSystem::IsPointerOverUI(BOARD_POINT));
    // Tap steps a single frame, and the check follows directly because it asks about the current
    // frame only.
    Tap(BOARD_POINT);
    EXPECT_TRUE(EventSystem::PressTakenThisFrame()) << "the board must not see this press";
    // One pixel inside each corner of the 540 by 960 screen: the card must take presses
    // everywhere, not just on its panel.
    for (glm::vec2 corner : {glm::vec2{1, 1}, glm::vec2{539, 959}, glm::vec2{1, 959}, glm::vec2{539, 1}})
        EXPECT_TRUE(EventSystem::IsPointerOverUI(corner)) << corner.x << ", " << corner.y;
}

TEST_F(AdViewsTest, TheCardLayerDrawsAboveTheTransitionOverlay) {
    StartWithViews();
    auto* canvas = CardView().GetComponent<engine::ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    // The transition overlay sits at 999. The order must stay strict, card over notice over
    // banner, because a coffee break opens its interstitial while the notice is up.
    EXPECT_GT(canvas->EffectiveSortingOrder(), 999);
    EXPECT_GT(AdViews::CARD_SORTING_ORDER, AdViews::NOTICE_SORTING_ORDER);
    EXPECT_GT(AdViews::NOTICE_SORTING_ORDER, AdViews::BANNER_SORTING_ORDER);
}

// The close button's place is pressed at each time; before it appears the press closes nothing.
struct CloseCase {
    // Becomes part of the test's name, so it must be unique in its list and made of letters,
    // digits or underscores.
    const char* name;
    bool rewarded;
    double pressAt;  // seconds after the card opened
    bool closeShown;
    bool closes;
};

class CloseButtonTest : public AdViewsTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseButtonTest, IsThereOnlyWhenTheCardAllowsClosingAndClosesWhenPressed) {
    const CloseCase& c = GetParam();
    StartWithViews();
    if (c.rewarded)
        ManagerAds::ShowRewardedAd([] {});
    else
        ManagerAds::ShowInterstitial();
    runtime->StepFrames(1, FRAME);
    ASSERT_TRUE(CardView().IsShown());
    // One frame has already passed since the card opened, so it is taken off to press at the
    // stated time.
    StepSeconds(c.pressAt - FRAME);
    EXPECT_EQ(CardView().IsCloseShown(), c.closeShown);
    // The centre is worked out from the layout even while the button is hidden, so an early press
    // lands exactly where the button will be and shows that nothing reacts there yet.
    TapAndSettle(CloseButtonCentre());
    EXPECT_EQ(LocalAdNetwork::IsShowingFullScreen(), !c.closes);
    EXPECT_EQ(CardView().IsShown(), !c.closes);
    if (!c.closes) return;
    // The card already counts as not shown once it is closed, but its canvas is switched off only
    // at the end of the fade, so these checks wait for that.
    runtime->StepFrames(32, FRAME);  // the fade away
    EXPECT_FALSE(EventSystem::IsPointerOverUI(BOARD_POINT)) << "presses are the board's again";
    EXPECT_FALSE(CardView().GetComponent<engine::ui::Canvas>()->enabled());
}

// The interstitial cases sit on both sides of the 3 second mark. A rewarded card can be closed
// from the start, and still can after its reward at 5 seconds.
INSTANTIATE_TEST_SUITE_P(Cards, CloseButtonTest,
                         ::testing::Values(CloseCase{"InterstitialAtOneSecond", false, 1.0, false, false},
                                           CloseCase{"InterstitialJustBeforeThree", false, 2.9, false, false},
                                           CloseCase{"InterstitialAfterThree", false, 3.1, true, true},
                                           CloseCase{"RewardedAtOnce", true, 0.1, true, true},
                                           CloseCase{"RewardedAtTheEnd", true, 5.5, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// How long the player watches a rewarded card before pressing close, and what it pays.
struct WatchCase {
    const char* name;
    double watch;
    // Payouts expected: 0 when closed before 5 seconds, and 1 from then on, however long the card
    // stays open.
    int pays;
    const char* countdown;  // shown just before the close press ("" once the reward is earned)
};

class RewardedWatchTest : public AdViewsTest, public ::testing::WithParamInterface<WatchCase> {};

TEST_P(RewardedWatchTest, PaysOnlyWhenWatchedToTheEndAndThenOnce) {
    const WatchCase& c = GetParam();
    StartWithViews();
    int paid = 0;
    ManagerAds::ShowRewardedAd([&paid] { ++paid; });
    runtime->StepFrames(1, FRAME);
    ASSERT_TRUE(CardView().IsShown());
    StepSeconds(c.watch);
    // The countdown is the time left, rounded up to whole seconds: after 2.2 of 5 seconds, 2.8 are
    // left and it says 3; after 4.8 it still says 1.
    EXPECT_EQ(CardView().CountdownText(), c.countdown);
    EXPECT_EQ(CardView().IsRewardEarnedShown(), c.pays > 0);
    TapAndSettle(CloseButtonCentre());
    EXPECT_FALSE(LocalAdNetwork::IsShowingFullScreen());
    // Runs on well past the close, so that a late or second payout would be counted too.
    StepSeconds(10);
    EXPECT_EQ(paid, c.pays);
}

INSTANTIATE_TEST_SUITE_P(Rewarded, RewardedWatchTest,
                         ::testing::Values(WatchCase{"ClosedAtOnce", 0.25, 0, "Reward in 5"},
                                           WatchCase{"ClosedHalfWay", 2.2, 0, "Reward in 3"},
                                           WatchCase{"ClosedInTheLastSecond", 4.8, 0, "Reward in 1"},
                                           WatchCase{"WatchedToTheEnd", 5.1, 1, ""},
                                           WatchCase{"LeftOpenLong", 30.0, 1, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdViewsTest, TheInterstitialCountsDownToItsCloseButton) {
    StartWithViews();
    ManagerAds::ShowInterstitial();
    runtime->StepFrames(1, FRAME);
    // The waits add up to 1, 2 and 3 seconds after this first frame. At 3 the text is empty and
    // the button is there in the same check, so one takes over from the other without a gap.
    EXPECT_EQ(CardView().CountdownText(), "Close in 3");
    StepSeconds(1.0);
    EXPECT_EQ(CardView().CountdownText(), "Close in 2");
    StepSeconds(1.0);
    EXPECT_EQ(CardView().CountdownText(), "Close in 1");
    StepSeconds(1.0);
    EXPECT_EQ(CardView().CountdownText(), "") << "the button replaces the countdown";
    EXPECT_TRUE(CardView().IsCloseShown());
}

TEST_F(AdViewsTest, TheCardsBodyIsTheAdsClick) {
    StartWithViews();
    ManagerAds::ShowInterstitial();
    runtime->StepFrames(1, FRAME);
    StepSeconds(0.5);  // the pop-in is over
    std::vector<std::string> clicks;
    // The callback writes to the local list by reference, so it has to be unsubscribed before the
    // list goes out of scope.
    int id = LocalAdNetwork::Subscribe(curbside::AdEventType::InterstitialClicked,
                                       [&clicks](const curbside::AdEvent& e) { clicks.push_back(e.unitId); });
    // Measured after the pop-in, when the panel has its full size, so that the press lands where
    // the button really is.
    TapAndSettle(RectOf(curbside::UiLayout::Find(CardView().Content(), "Panel/Cta")).center());
    LocalAdNetwork::Unsubscribe(id);
    EXPECT_EQ(clicks, std::vector<std::string>{"i"});
    EXPECT_TRUE(CardView().IsShown()) << "a click is no close";
}

TEST_F(AdViewsTest, ACardLayoutThatCannotBeReadStillGivesACardThatCloses) {
    // Has to come before StartWithViews, which builds the views from the layouts; the fixture's
    // SetUp has already copied this one in.
    std::filesystem::remove(root / "ui" / "ad_card.json");
    StartWithViews();
    EXPECT_TRUE(log.Contains("ad_card.json"));
    ManagerAds::ShowInterstitial();
    runtime->StepFrames(1, FRAME);
    ASSERT_TRUE(CardView().IsShown());
    // Even without its layout the card must cover the board and offer a working close button after
    // 3 seconds, or the player would be stuck behind it.
    EXPECT_TRUE(EventSystem::IsPointerOverUI(BOARD_POINT));
    StepSeconds(3.1);
    ASSERT_TRUE(CardView().IsCloseShown());
    TapAndSettle(CloseButtonCentre());
    EXPECT_FALSE(LocalAdNetwork::IsShowingFullScreen());
}

TEST_F(AdViewsTest, TheCardShowsWhileTheGameIsPaused) {
    StartWithViews();
    // Scaled time now stands still, so an animation driven by it would stay at its first value.
    // Half a second of unscaled time is enough for both the fade and the pop to finish.
    engine::Time::SetTimeScale(0.0f);
    ManagerAds::ShowInterstitial();
    StepSeconds(0.5);
    auto* group = CardView().GetComponent<engine::ui::CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha, 1.0f) << "the fade runs on unscaled time";
    auto* panel = curbside::UiLayout::Find(CardView().Content(), "Panel");
    EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 1.0f) << "so does the pop";
    // The time scale belongs to the engine, not to this test, so it is put back to normal.
    engine::Time::SetTimeScale(1.0f);
}

// Safe areas the banner sits in: insets left, bottom, right, top, in pixels.
struct StripCase {
    const char* name;
    glm::vec4 insets;
};

class BannerStripTest : public AdViewsTest, public ::testing::WithParamInterface<StripCase> {};

TEST_P(BannerStripTest, LiesInTheBottomEightyPixelsOfTheSafeAreaAndTakesOnlyItsPresses) {
    const glm::vec4 in = GetParam().insets;
    engine::Screen::SetSafeAreaInsets(in.x, in.y, in.z, in.w);
    StartWithViews();
    ASSERT_NE(LocalAdNetwork::VisibleBanner(), nullptr);
    runtime->StepFrames(1, FRAME);
    ASSERT_TRUE(BannerView().IsShown());
    // The safe area is x, y, width and height, while the insets are distances from the edges.
    // Insets of 20, 48, 20 and 90 on a 540 by 960 screen leave 20, 48, 500 and 822, so the strip
    // is 500 wide and runs from y 48 to 128.
    const glm::vec4 safe = engine::Screen::safeArea();
    const engine::ui::UiRect strip = RectOf(BannerView().StripRect()->gameObject());
    EXPECT_NEAR(strip.min.x, safe.x, 0.01f);
    EXPECT_NEAR(strip.min.y, safe.y, 0.01f);
    EXPECT_NEAR(strip.width(), safe.z, 0.01f);
    EXPECT_NEAR(strip.height(), AdBanner::STRIP_HEIGHT, 0.01f);
    const float middle = safe.x + safe.z / 2;
    EXPECT_TRUE(EventSystem::IsPointerOverUI({middle, safe.y + 40}));
    EXPECT_FALSE(EventSystem::IsPointerOverUI({middle, safe.y + 81})) << "nothing above the strip";
    EXPECT_FALSE(EventSystem::IsPointerOverUI(BOARD_POINT));
    // With no bottom inset the point would be at y = -1, off the screen, so it is tried only where
    // there is an inset.
    if (in.y > 1) {
        EXPECT_FALSE(EventSystem::IsPointerOverUI({middle, safe.y - 1})) << "nor below, in the inset";
    }
}

INSTANTIATE_TEST_SUITE_P(SafeAreas, BannerStripTest,
                         ::testing::Values(StripCase{"WholeScreen", {0, 0, 0, 0}},
                                           StripCase{"HomeIndicator", {0, 34, 0, 0}},
                                           StripCase{"NotchAndSides", {20, 48, 20, 90}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdViewsTest, TheBannerFollowsItsModelAndAPressOnItIsItsClick) {
    StartWithViews();
    runtime->StepFrames(1, FRAME);
    ASSERT_TRUE(BannerView().IsShown());
    EXPECT_EQ(BannerView().ShownUnit(), "b");
    // This one image is read again after the unit changes: the view recolours the strip it has and
    // does not build another.
    auto* fill = BannerView().StripRect()->gameObject()->GetComponent<engine::ui::Image>();
    EXPECT_EQ(fill->color(), glm::vec4(1.0f)) << "the unrestricted banner is white";
    int clicks = 0;
    int id = LocalAdNetwork::Subscribe(curbside::AdEventType::BannerClicked,
                                       [&clicks](const curbside::AdEvent&) { ++clicks; });
    Tap({270, 40});
    EXPECT_TRUE(EventSystem::PressTakenThisFrame());
    runtime->StepFrames(3, FRAME);
    EXPECT_EQ(clicks, 1);
    LocalAdNetwork::Unsubscribe(id);

    ManagerAds::SetRestrictedWaterfall();
    StepSeconds(1);
    ASSERT_TRUE(BannerView().IsShown());
    EXPECT_EQ(BannerView().ShownUnit(), "bL");
    EXPECT_EQ(fill->color(), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f)) << "the restricted banner is grey";

    // Hidden through the network and not through the view, to show that the view follows the
    // network's state by the next frame.
    LocalAdNetwork::HideBanner("bL");
    runtime->StepFrames(1, FRAME);
    EXPECT_FALSE(BannerView().IsShown());
    EXPECT_FALSE(EventSystem::IsPointerOverUI({270, 40})) << "a hidden banner leaves its strip to the game";
}

TEST_F(AdViewsTest, TheBannersTextStaysReadableOnItsBackground) {
    // Text is dark on white, its channels adding up to less than 1, and pure white on mid grey, so
    // 0.5 already counts as a dark background.
    const glm::vec4 dark = curbside::AdBannerView::TextColourFor({1, 1, 1, 1});
    const glm::vec4 light = curbside::AdBannerView::TextColourFor({0.5f, 0.5f, 0.5f, 1});
    EXPECT_LT(dark.r + dark.g + dark.b, 1.0f);
    EXPECT_EQ(light, glm::vec4(1.0f));
}

TEST_F(AdViewsTest, TheCoffeeBreakNoticeIsShownWhileTheBreakPausesPlay) {
    StartWithViews();
    auto& notice = *AdViews::Notice();
    curbside::CoffeeBreak::Instance()->CallCoffeeBreak();
    runtime->StepFrames(1, FRAME);
    EXPECT_TRUE(notice.IsShown());
    EXPECT_TRUE(EventSystem::IsPointerOverUI(BOARD_POINT));
    // Counted from the start of the break, the interstitial is up at about 1.1 seconds and the
    // notice is gone at about 2.1. The break's own state and the view are both checked then, as
    // they must agree.
    StepSeconds(1.1);
    EXPECT_TRUE(CardView().IsShown()) << "the break's interstitial comes up over the notice";
    StepSeconds(1.0);
    EXPECT_FALSE(curbside::CoffeeBreak::Instance()->IsNoticeShown());
    EXPECT_FALSE(notice.IsShown());
}

TEST_F(AdViewsTest, BuildingAgainKeepsTheOneSetOfViewsReadCleanlyFromTheShippedLayouts) {
    StartWithViews();
    EXPECT_FALSE(log.Contains("[UI Layout]")) << "every field of the shipped layouts is used";
    EXPECT_FALSE(log.Contains("[Ad Views]"));
    engine::GameObject* first = AdViews::Root();
    // A second build returns the same root, so calling it again does not stack another set of
    // layers over the game.
    EXPECT_EQ(AdViews::Build(), first);
    EXPECT_NE(AdViews::Card(), nullptr);
    EXPECT_NE(AdViews::Banner(), nullptr);
    EXPECT_NE(AdViews::Notice(), nullptr);
}

}  // namespace
}  // namespace adstest
