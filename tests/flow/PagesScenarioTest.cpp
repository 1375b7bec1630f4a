// The level cycle as a player goes through it: menu, play, the complete or failed page, the
// next level or a replay, with the coins and lives each step pays or costs.

#include "PagesWorld.h"
#include "core/pool/PoolManager.h"
#include "core/tween/UIFadeAnimation.h"
#include "economy/AddLivesPanel.h"
#include "economy/CurrenciesController.h"
#include "economy/FloatingCloud.h"
#include "economy/LivesManager.h"
#include "economy/UILevelQuitPopUp.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "flow/UIComplete.h"
#include "flow/UIGame.h"
#include "flow/UIGameOver.h"
#include "flow/UIMainMenu.h"
#include "publisher/AdCard.h"
#include "publisher/LocalAdNetwork.h"
#include "publisher/ManagerAds.h"

#include <gtest/gtest.h>

namespace curbside {
namespace {

// Three reds for one red bus: tapped (0,0), (2,0), (1,1) it is won.
std::string WinnableLevel(int reward) {
    // The reward is pasted in as a bare JSON number, so WinnableLevel(40) ends in "coinsReward":
    // 40}. Each string in the grid is one row, the first one row 0, and a dot holds no block.
    return R"({"width": 3, "height": 2, "grid": ["R.R", ".R."], "busSpawnQueue": ["Block_Red"], "coinsReward": )" +
           std::to_string(reward) + "}";
}
// Positions are column first, then row: {2, 0} is the last character of "R.R" and {1, 1} the
// middle of ".R.".
const std::vector<ElementPosition> WINNING_LINE = {{0, 0}, {2, 0}, {1, 1}};
// Seven blues fill the dock while the red bus waits: lost.
const std::string LOSING_LEVEL =
    R"({"width": 7, "height": 2, "grid": ["BBBBBBB", "RRR####"], "busSpawnQueue": ["Block_Red", "Block_Blue"]})";
// Only the blue row 0 is tapped, column by column; the reds the first bus wants stay in row 1.
// Untouched reds are what keep that bus waiting and the blues without a bus.
const std::vector<ElementPosition> LOSING_LINE = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}};

int Coins() {
    return CurrenciesController::Get(CurrencyType::Coins);
}
template <typename Page>
Page* PageOf() {
    return UIController::GetPage<Page>();
}
// A page that does not exist counts as not shown. EXPECT_FALSE(Shown<...>()) therefore also holds
// when the page was never built, while EXPECT_TRUE needs it both built and displayed.
template <typename Page>
bool Shown() {
    Page* page = PageOf<Page>();
    return page && page->IsPageDisplayed();
}
// -1 lies outside the alpha range of 0 to 1, so a fade without a canvas group fails a comparison
// with 0 instead of passing for a hidden one.
float Alpha(const UIFadeAnimation& fade) {
    return fade.FadeCanvasGroup() ? fade.FadeCanvasGroup()->alpha : -1.0f;
}
// The placeholder matches none of the texts the tests expect, so a missing text component fails
// the comparison with a readable message and no null is dereferenced.
std::string TextOf(const engine::ui::Text* text) {
    return text ? text->text() : "<none>";
}

// gtest builds a new fixture object for each test, and with it a new world. The parameterised
// suites below derive from this class to get the same levels and helpers.
class PagesScenario : public ::testing::Test {
protected:
    // Levels are counted from 0 in code and from 1 on screen: Launch(1) opens "LEVEL 2", worth 40,
    // and the one after it is worth 25. The three rewards differ so that a coin total tells which
    // level was paid.
    void SetUp() override { world.WriteLevels({WinnableLevel(10), WinnableLevel(40), WinnableLevel(25)}); }

    // From the menu of level 1 (reward 40): play, win, and wait for the coins to land.
    void PlayToTheReward() {
        // The ASSERT macros need a function that returns void, and they leave only that function.
        // On return the page is shown and the 40 coins are in, but the no-thanks button is still
        // on its way; tests that need it wait longer.
        ASSERT_TRUE(world.Launch(1));
        ASSERT_TRUE(Shown<UIMainMenu>());
        world.Press(UIMainMenu::Instance()->playButton);
        ASSERT_TRUE(GameController::IsGameActive());
        ASSERT_TRUE(world.Play(WINNING_LINE));
        ASSERT_TRUE(world.StepUntil([] { return Shown<UIComplete>(); }, 300));
        // This wait has to follow the one for the page, because its condition dereferences the
        // page without a null check.
        ASSERT_TRUE(world.StepUntil([] { return PageOf<UIComplete>()->IsRewardPaid(); }, 600));
    }
    // The rewarded card is ready before the player asks for it.
    void WaitForRewardedAd() {
        ASSERT_TRUE(world.StepUntil([] { return ManagerAds::IsRewardedAdReady(); }, 600));
    }

    test::PagesWorld world;
};

// Coins go 0, 40, 160: the tripled 120 is paid on top of the first 40, not in place of it. Lives
// go 5, 4 for the start, 5 for the video, and stay at 5 when the level's own life comes back.
TEST_F(PagesScenario, AFullCyclePaysTheRewardTriplesItAndGoesOn) {
    ASSERT_TRUE(world.Launch(1));
    EXPECT_TRUE(Shown<UIMainMenu>());
    EXPECT_FALSE(Shown<UIGame>());
    EXPECT_EQ(TextOf(UIMainMenu::Instance()->levelText), "LEVEL 2");
    // The later life counts all build on a full set, so the test stops here if it does not start
    // with 5.
    ASSERT_EQ(LivesManager::Lives(), 5);

    world.Press(UIMainMenu::Instance()->playButton);
    EXPECT_TRUE(GameController::IsGameActive());
    EXPECT_TRUE(Shown<UIGame>());
    EXPECT_EQ(TextOf(PageOf<UIGame>()->levelText), "LEVEL 2");
    // The two waits bracket the moment the life is taken: 1.8 s is just short of the 2 s, and 1.8
    // + 0.3 = 2.1 s is just past it.
    world.Seconds(1.8);
    EXPECT_EQ(LivesManager::Lives(), 5) << "the life goes 2 s after the start, not before";
    world.Seconds(0.3);
    EXPECT_EQ(LivesManager::Lives(), 4);

    ASSERT_TRUE(world.Play(WINNING_LINE));
    ASSERT_TRUE(world.StepUntil([] { return Shown<UIComplete>(); }, 300));
    UIComplete* complete = PageOf<UIComplete>();
    EXPECT_FALSE(Shown<UIGame>());
    EXPECT_EQ(complete->CurrentReward(), 40);
    EXPECT_EQ(Coins(), 0);
    // Neither way off the page may be used before the coins land. The multiply button opens with
    // the payment, the no-thanks button within the second after it.
    EXPECT_FALSE(complete->multiplyRewardButton->interactable);
    EXPECT_FALSE(complete->noThanksButton->interactable);
    ASSERT_TRUE(world.StepUntil([&] { return TextOf(complete->rewardAmountText) == "+40"; }, 120));
    EXPECT_EQ(Coins(), 0) << "paid when the coins land, not when the count ends";
    // The wait ends at the first change of the balance, not at 40. Were the coins credited one by
    // one, it would stop at a smaller number and the next check would fail.
    ASSERT_TRUE(world.StepUntil([] { return Coins() != 0; }, 300));
    EXPECT_EQ(Coins(), 40);
    EXPECT_TRUE(complete->multiplyRewardButton->interactable);
    world.Seconds(1.0);
    EXPECT_TRUE(complete->noThanksButton->interactable);
    EXPECT_EQ(TextOf(complete->noThanksText), "NO, THANKS");

    // The press below needs a loaded ad: the very next check expects the full-screen card to be
    // up.
    WaitForRewardedAd();
    world.Press(complete->multiplyRewardButton);
    ASSERT_TRUE(ManagerAds::IsShowingFullScreen());
    // The card is closed only after it has reached its end. Closing it sooner gives the reward up,
    // as the cancelled video in a later test shows.
    ASSERT_TRUE(world.StepUntil([] { return LocalAdNetwork::CurrentCard()->HasReachedEnd(); }, 400));
    ASSERT_TRUE(LocalAdNetwork::CurrentCard()->Close());
    ASSERT_TRUE(world.StepUntil([&] { return complete->IsRewardMultiplied(); }, 60));
    EXPECT_EQ(LivesManager::Lives(), 5) << "the video's life";
    ASSERT_TRUE(world.StepUntil([&] { return TextOf(complete->rewardAmountText) == "+120"; }, 120));
    // As with the first payment, the wait ends at any change from 40, so the check for 160 also
    // proves that 40 + 120 arrives in one step.
    ASSERT_TRUE(world.StepUntil([] { return Coins() != 40; }, 300));
    EXPECT_EQ(Coins(), 160);
    EXPECT_EQ(TextOf(complete->noThanksText), "CONTINUE");
    EXPECT_TRUE(complete->noThanksButton->interactable);
    EXPECT_FALSE(complete->multiplyRewardButton->interactable);

    // The life, the level number and the loaded level are checked with no step in between, so the
    // press itself has to change them. Only the swap of the pages takes time, which the half
    // second below allows for.
    world.Press(complete->noThanksButton);
    EXPECT_EQ(LivesManager::Lives(), 5) << "the level's life back, capped at the maximum";
    EXPECT_EQ(LevelController::DisplayLevelNumber(), 2);
    EXPECT_EQ(LevelController::LoadedStageData()->CoinsReward(), 25);
    EXPECT_FALSE(GameController::IsGameActive());
    world.Seconds(0.5);
    EXPECT_TRUE(Shown<UIMainMenu>());
    EXPECT_FALSE(Shown<UIComplete>());
    EXPECT_EQ(TextOf(UIMainMenu::Instance()->levelText), "LEVEL 3");
    EXPECT_EQ(Coins(), 160);
}

TEST_F(PagesScenario, NoThanksGivesTheLifeBackAndAdvancesOnce) {
    PlayToTheReward();
    UIComplete* complete = PageOf<UIComplete>();
    // This covers two delays: the start's life is gone, so there is one to give back, and the
    // no-thanks button has become usable.
    world.Seconds(2.5);
    ASSERT_EQ(LivesManager::Lives(), 4);
    ASSERT_TRUE(complete->noThanksButton->interactable);
    // Both clicks come with no step between them, so the page has no time to go away. The level
    // number is what shows a doubled advance, as it would be 3; a second life would be hidden by
    // the maximum of 5.
    engine::ui::Button* noThanks = complete->noThanksButton;
    noThanks->Click();
    noThanks->Click();  // a second press while the page goes
    EXPECT_EQ(LevelController::DisplayLevelNumber(), 2);
    EXPECT_EQ(LivesManager::Lives(), 5);
    EXPECT_EQ(Coins(), 40);
}

TEST_F(PagesScenario, MultiplyBeforeNoThanksCancelsItsAppearanceUntilTheVideoIsGone) {
    PlayToTheReward();
    ASSERT_TRUE(ManagerAds::IsRewardedAdReady()) << "loaded while the level was played";
    UIComplete* complete = PageOf<UIComplete>();
    // The button's appearance must still be running here, or there would be nothing for the
    // multiply press to cancel.
    ASSERT_TRUE(complete->NoThanksAppearTween());
    ASSERT_TRUE(complete->NoThanksAppearTween()->IsActive);
    complete->multiplyRewardButton->Click();
    ASSERT_TRUE(ManagerAds::IsShowingFullScreen());
    // In the full cycle one second is enough for the button to appear. After two seconds, a button
    // that is still locked and at alpha 0 has been held back and is not merely late.
    world.Seconds(2.0);
    EXPECT_FALSE(complete->noThanksButton->interactable) << "its appearance was cancelled";
    EXPECT_EQ(Alpha(complete->noThanksButtonFade), 0.0f);
    // The player gives the video up: no reward, and the way on comes back.
    ASSERT_TRUE(LocalAdNetwork::CurrentCard()->WouldForfeit());
    ASSERT_TRUE(LocalAdNetwork::CurrentCard()->Close());
    ASSERT_TRUE(world.StepUntil([&] { return complete->noThanksButton->interactable; }, 120));
    EXPECT_FALSE(complete->IsRewardMultiplied());
    EXPECT_EQ(TextOf(complete->noThanksText), "NO, THANKS");
    EXPECT_EQ(Coins(), 40);
}

struct LossCase {
    const char* name;
    int livesAtReplay;
    int livesAfter;
};

class PagesLoss : public PagesScenario, public ::testing::WithParamInterface<LossCase> {};

// The expected counts are 5 to 4 with full lives and 3 to 3 with fewer. The press also marks the
// level as a replay, reloads it and leads back to the menu without starting play.
TEST_P(PagesLoss, ReplayCostsALifeOnlyWhenLivesAreFull) {
    world.WriteLevels({LOSING_LEVEL, WinnableLevel(40)});
    ASSERT_TRUE(world.Launch(0));
    ASSERT_TRUE(GameController::IsGameActive()) << "the very first level starts at once";
    EXPECT_TRUE(Shown<UIGame>());
    // The start's life must be taken before SetLifes sets the count below. Otherwise the delayed
    // removal could lower that count and look like the price of the replay.
    world.Seconds(2.5);
    ASSERT_TRUE(world.Play(LOSING_LINE));
    ASSERT_TRUE(world.StepUntil([] { return Shown<UIGameOver>(); }, 300));
    EXPECT_FALSE(Shown<UIGame>());
    LivesManager::SetLifes(GetParam().livesAtReplay);
    world.Seconds(1.0);
    UIGameOver* over = PageOf<UIGameOver>();
    world.Press(over->replayButton);
    EXPECT_EQ(LivesManager::Lives(), GetParam().livesAfter);
    EXPECT_TRUE(GameController::Progress()->ReplayingLevelAgain);
    EXPECT_EQ(LevelController::RealLevelNumber(), 0) << "the same level again";
    EXPECT_FALSE(GameController::IsGameActive());
    world.Seconds(0.6);
    EXPECT_TRUE(Shown<UIMainMenu>());
    EXPECT_FALSE(Shown<UIGameOver>());
}

// The generator turns the case name into the last part of the test name, giving
// Lives/PagesLoss.ReplayCostsALifeOnlyWhenLivesAreFull/Full. gtest takes only letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(Lives, PagesLoss, ::testing::Values(LossCase{"Full", 5, 4}, LossCase{"Fewer", 3, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// The panel is opened by the refused tap and the menu stays under it. Lives are then set to 2, so
// the second tap is refused because of the open panel and not for want of a life.
TEST_F(PagesScenario, ATapWithoutALifeOpensTheAddLivesPanelInsteadOfStarting) {
    ASSERT_TRUE(world.Launch(1));
    LivesManager::SetLifes(0);
    world.TapCell({0, 0});
    world.Step(2);
    EXPECT_FALSE(GameController::IsGameActive());
    EXPECT_TRUE(AddLivesPanel::IsPanelOpened());
    EXPECT_TRUE(Shown<UIMainMenu>());
    // The open panel keeps the board from the next tap, lives or not.
    LivesManager::SetLifes(2);
    world.TapCell({0, 0});
    world.Step(2);
    EXPECT_FALSE(GameController::IsGameActive());
}

TEST_F(PagesScenario, LivesComeBackForTheTimeTheGameWasClosed) {
    ASSERT_TRUE(world.Launch(1));
    // Three lives go so that the maximum cannot hide a wrong count: 5 - 3 = 2, two refills make 4,
    // and a third would show as 5.
    for (int i = 0; i < 3; ++i) LivesManager::RemoveLife();
    ASSERT_EQ(LivesManager::Lives(), 2);
    ASSERT_TRUE(world.Restart(45 * 60));
    world.Seconds(0.5);
    EXPECT_EQ(LivesManager::Lives(), 4) << "two whole refills of 20 minutes in 45";
    EXPECT_TRUE(Shown<UIMainMenu>());
    EXPECT_EQ(TextOf(UIMainMenu::Instance()->levelText), "LEVEL 2");
}

// Past the authored levels the level is drawn at random: a restart must not skip a hard one.
TEST_F(PagesScenario, AQuitInTheMiddleOfARandomLevelBringsTheSameLevelBack) {
    // Only levels 0 to 2 are written, so 7 lies past them. The display number stays 7 while the
    // real number is the drawn level, which is why the two are checked apart.
    ASSERT_TRUE(world.Launch(7));
    world.Press(UIMainMenu::Instance()->playButton);
    ASSERT_TRUE(GameController::IsGameActive());
    world.Seconds(3.0);  // the start's life is taken, and that change written
    SaveController::Save(false);
    SaveController::WaitForPendingWrites();
    // With every change already written, the quit has no other unsaved change to lean on, and the
    // interrupted level must still be marked for a replay after the reopening.
    ASSERT_FALSE(SaveController::IsSaveRequired());
    const int played = LevelController::RealLevelNumber();
    ASSERT_TRUE(world.QuitAndReopen(60));
    EXPECT_TRUE(GameController::Progress()->ReplayingLevelAgain);
    EXPECT_EQ(LevelController::RealLevelNumber(), played);
    EXPECT_EQ(LevelController::DisplayLevelNumber(), 7);
}

TEST_F(PagesScenario, AQuitOnTheCompletePageOpensTheNextLevelAndPaysNoReward) {
    PlayToTheReward();
    ASSERT_EQ(Coins(), 40);
    // The level was won but the no-thanks button never pressed, so the move from level 1 to 2 has
    // to come from the quit and reopening. The coins stay at 40 since the reward had already
    // landed.
    ASSERT_TRUE(world.QuitAndReopen(60));
    EXPECT_EQ(LevelController::DisplayLevelNumber(), 2);
    EXPECT_EQ(LevelController::CurrentReward(), 25);
    EXPECT_FALSE(GameController::Progress()->ReplayingLevelAgain);
    EXPECT_TRUE(Shown<UIMainMenu>());
    EXPECT_EQ(Coins(), 40);
    // The next level is paid its own reward, once.
    world.Press(UIMainMenu::Instance()->playButton);
    ASSERT_TRUE(world.Play(WINNING_LINE));
    ASSERT_TRUE(world.StepUntil([] { return Shown<UIComplete>(); }, 300));
    ASSERT_TRUE(world.StepUntil([] { return PageOf<UIComplete>()->IsRewardPaid(); }, 600));
    // The total is 40 + 25. Another 40 here would mean that the first level's reward had been
    // loaded or paid again.
    EXPECT_EQ(Coins(), 65);
    world.Seconds(2.5);
    PageOf<UIComplete>()->noThanksButton->Click();
    EXPECT_EQ(LevelController::DisplayLevelNumber(), 3) << "advanced once for the win";
}

// Level 1 won and the game closed on its complete page: the next start is level 2's, from the
// menu, not an automatic start of the very first level.
TEST_F(PagesScenario, AQuitAfterWinningTheFirstLevelOpensTheSecondFromTheMenu) {
    ASSERT_TRUE(world.Launch(0));
    ASSERT_TRUE(GameController::IsGameActive());
    ASSERT_TRUE(world.Play(WINNING_LINE));
    ASSERT_TRUE(world.StepUntil([] { return Shown<UIComplete>(); }, 300));
    ASSERT_TRUE(world.QuitAndReopen(60));
    EXPECT_EQ(LevelController::DisplayLevelNumber(), 1);
    EXPECT_EQ(LevelController::RealLevelNumber(), 1);
    EXPECT_FALSE(GameController::IsGameActive());
    EXPECT_TRUE(Shown<UIMainMenu>());
    EXPECT_FALSE(Shown<UIGame>());
}

// The coins are still in the air when the game quits: they are paid, once.
TEST_F(PagesScenario, AQuitBeforeTheRewardHasLandedStillPaysItOnce) {
    ASSERT_TRUE(world.Launch(1));
    world.Press(UIMainMenu::Instance()->playButton);
    ASSERT_TRUE(world.Play(WINNING_LINE));
    ASSERT_TRUE(world.StepUntil([] { return Shown<UIComplete>(); }, 300));
    // The test means something only if the quit comes before the payment, so it stops here if the
    // coins are already in.
    ASSERT_FALSE(PageOf<UIComplete>()->IsRewardPaid());
    ASSERT_TRUE(world.QuitAndReopen(60));
    EXPECT_EQ(Coins(), 40);
    EXPECT_EQ(LevelController::DisplayLevelNumber(), 2);
}

// The last bus still drives off when the game is closed: the complete page never showed, and its
// reward is paid all the same, once.
TEST_F(PagesScenario, AQuitWhileTheLastBusDrivesOffStillPaysTheRewardOnce) {
    ASSERT_TRUE(world.Launch(1));
    world.Press(UIMainMenu::Instance()->playButton);
    ASSERT_TRUE(world.Play(WINNING_LINE));
    // The result turns to Won before the complete page appears. The quit below falls into that
    // gap, and the next assertion makes sure of it.
    ASSERT_TRUE(world.StepUntil([] { return GameController::Result() == GameController::LevelResult::Won; }, 600));
    ASSERT_FALSE(Shown<UIComplete>());
    ASSERT_TRUE(world.QuitAndReopen(60));
    EXPECT_EQ(Coins(), 40);
    EXPECT_EQ(LevelController::DisplayLevelNumber(), 2);
    // The second quit shows that the settled reward was itself saved: a payment still pending in
    // the save would bring the coins to 80.
    ASSERT_TRUE(world.QuitAndReopen(60));
    EXPECT_EQ(Coins(), 40) << "paid once";
}

TEST_F(PagesScenario, AQuitBeforeTheMultipliedRewardHasLandedStillPaysIt) {
    PlayToTheReward();
    WaitForRewardedAd();
    UIComplete* complete = PageOf<UIComplete>();
    world.Press(complete->multiplyRewardButton);
    ASSERT_TRUE(ManagerAds::IsShowingFullScreen());
    ASSERT_TRUE(world.StepUntil([] { return LocalAdNetwork::CurrentCard()->HasReachedEnd(); }, 400));
    ASSERT_TRUE(LocalAdNetwork::CurrentCard()->Close());
    ASSERT_TRUE(world.StepUntil([&] { return complete->IsRewardMultiplied(); }, 60));
    // The video has been accepted but its 120 coins have not been added, so the reopened game must
    // make up the difference, 40 + 120 = 160.
    ASSERT_EQ(Coins(), 40) << "the tripled coins are still in the air";
    ASSERT_TRUE(world.QuitAndReopen(60));
    EXPECT_EQ(Coins(), 160);
    EXPECT_EQ(LevelController::DisplayLevelNumber(), 2);
}

// Past the authored levels: a won random level is not drawn again for being replayed.
TEST_F(PagesScenario, AQuitAfterWinningARandomLevelDoesNotMarkItForAReplay) {
    // Only the display number, 7 to 8, can be foretold past the written levels. The level drawn
    // next is random and is left unchecked.
    ASSERT_TRUE(world.Launch(7));
    world.Press(UIMainMenu::Instance()->playButton);
    ASSERT_TRUE(world.Play(WINNING_LINE));
    ASSERT_TRUE(world.StepUntil([] { return Shown<UIComplete>(); }, 300));
    ASSERT_TRUE(world.QuitAndReopen(60));
    EXPECT_EQ(LevelController::DisplayLevelNumber(), 8);
    EXPECT_FALSE(GameController::Progress()->ReplayingLevelAgain);
}

struct FirstStartCase {
    const char* name;
    int lives;
    bool started;
};
// gtest finds this overload by argument-dependent lookup and prints the case name in failure
// messages in place of the raw bytes of the struct.
void PrintTo(const FirstStartCase& c, std::ostream* os) {
    *os << c.name;
}

class PagesFirstStart : public PagesScenario, public ::testing::WithParamInterface<FirstStartCase> {};

// The very first level starts without the menu, but not without a life to pay for it.
TEST_P(PagesFirstStart, TheFirstLevelStartsAtOnceOnlyWithALife) {
    // The start is split in three because the lives have to be set before Build, which is where
    // the first level starts by itself. The first checks follow Build without a step.
    world.Start();
    world.PresetLives(GetParam().lives);
    ASSERT_TRUE(world.Build());
    EXPECT_EQ(GameController::IsGameActive(), GetParam().started);
    EXPECT_EQ(Shown<UIGame>(), GetParam().started);
    EXPECT_EQ(Shown<UIMainMenu>(), !GetParam().started);
    EXPECT_EQ(AddLivesPanel::IsPanelOpened(), !GetParam().started);
    world.Seconds(2.5);
    // A started level costs one life after its 2 s: 1 becomes 0 and 5 becomes 4. Without a start
    // the count stays at 0.
    EXPECT_EQ(LivesManager::Lives(), GetParam().started ? GetParam().lives - 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Lives, PagesFirstStart,
                         ::testing::Values(FirstStartCase{"NoLife", 0, false}, FirstStartCase{"OneLife", 1, true},
                                           FirstStartCase{"Full", 5, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PictureCase {
    const char* page;
    int level;
};
// The level is stored from 0 and printed from 1, so {"complete", 1} reads "complete on level 2",
// although its test name ends in complete_1.
void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << c.page << " on level " << c.level + 1;
}

class PagesPicture : public PagesScenario, public ::testing::WithParamInterface<PictureCase> {};

// A page shown for a picture pays, takes and gives nothing, whatever is pressed on it.
TEST_P(PagesPicture, APageShownForAPictureLeavesTheProgressAsItWas) {
    world.Start();
    if (GetParam().level > 0) world.PresetLevel(GetParam().level);
    GameSceneOptions options;
    options.page = GetParam().page;
    ASSERT_TRUE(world.Build(options));
    // Four seconds are well past the 2 s after which a real start takes its life, so a picture
    // that wrongly started a level would show in the lives below.
    world.Seconds(4.0);
    EXPECT_TRUE(GameController::IsPicture());
    EXPECT_FALSE(GameController::IsGameActive());
    // Whether a button is active is asked right before its press, as an earlier press may have
    // hidden or revealed it. The buttons of hidden pages are skipped.
    for (UIPage* page : UIController::Pages())
        for (engine::ui::Button* button : page->gameObject()->GetComponentsInChildren<engine::ui::Button>())
            if (button->gameObject()->activeInHierarchy()) world.Press(button);
    world.TapCell({0, 0});
    world.Seconds(3.0);
    EXPECT_FALSE(GameController::IsGameActive());
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(LivesManager::Lives(), 5);
    // The game is reopened with no time away, so no refill can make up for a life that was wrongly
    // taken. The reopening also checks what was saved, not only what was in memory.
    ASSERT_TRUE(world.QuitAndReopen(0));
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(LivesManager::Lives(), 5);
    EXPECT_EQ(LevelController::DisplayLevelNumber(), GetParam().level);
    EXPECT_FALSE(GameController::Progress()->ReplayingLevelAgain);
}

INSTANTIATE_TEST_SUITE_P(Pages, PagesPicture,
                         ::testing::Values(PictureCase{"complete", 1}, PictureCase{"complete", 0},
                                           PictureCase{"gameover", 1}, PictureCase{"game", 0}, PictureCase{"menu", 1}),
                         [](const auto& info) {
                             return std::string(info.param.page) + "_" + std::to_string(info.param.level);
                         });

struct DevCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the cases capture nothing; the HUD
    // is handed to them as an argument.
    void (*act)(UIGame&);
    int level;  // display and real number after it
};

class PagesDev : public PagesScenario, public ::testing::WithParamInterface<DevCase> {};

// The cases all start on level 1: reload stays at 1, next gives 2, previous gives 0. Typed numbers
// count from one, so "3" gives 2, and "0" is held at the first level. The result stays Playing,
// and the HUD stays up instead of the menu.
TEST_P(PagesDev, DeveloperControlsLeaveTheLevelWithoutAWinOrALoss) {
    world.Start();
    world.PresetLevel(1);
    GameSceneOptions options;
    options.dev = true;
    ASSERT_TRUE(world.Build(options));
    UIGame* hud = PageOf<UIGame>();
    ASSERT_NE(hud->devOverlay, nullptr);
    EXPECT_TRUE(hud->devOverlay->activeSelf()) << "shown with --dev";
    world.Press(UIMainMenu::Instance()->playButton);
    ASSERT_TRUE(GameController::IsGameActive());
    GetParam().act(*hud);
    EXPECT_FALSE(GameController::IsGameActive());
    EXPECT_EQ(LevelController::DisplayLevelNumber(), GetParam().level);
    EXPECT_EQ(LevelController::RealLevelNumber(), GetParam().level);
    EXPECT_TRUE(GameController::Progress()->ReplayingLevelAgain);
    EXPECT_EQ(GameController::Result(), GameController::LevelResult::Playing);
    world.Seconds(0.6);
    EXPECT_TRUE(Shown<UIGame>());
    EXPECT_FALSE(Shown<UIMainMenu>());
    // The next tap on the board starts the reloaded level.
    world.TapCell({0, 0});
    world.Step(2);
    EXPECT_TRUE(GameController::IsGameActive());
}

INSTANTIATE_TEST_SUITE_P(Controls, PagesDev,
                         ::testing::Values(DevCase{"Reload", [](UIGame& hud) { hud.ReloadDev(); }, 1},
                                           DevCase{"Next", [](UIGame& hud) { hud.NextLevelDev(); }, 2},
                                           DevCase{"Prev", [](UIGame& hud) { hud.PrevLevelDev(); }, 0},
                                           DevCase{"Typed", [](UIGame& hud) { hud.OnLevelInputUpdatedDev("3"); }, 2},
                                           DevCase{"TypedZero", [](UIGame& hud) { hud.OnLevelInputUpdatedDev("0"); },
                                                   0},
                                           DevCase{"TypedInTheField",
                                                   [](UIGame& hud) {
                                                       // This case goes through the input field, so it also
                                                       // covers the link from the field to the HUD; the
                                                       // "Typed" case calls the handler directly. A failed
                                                       // ASSERT leaves only the lambda.
                                                       ASSERT_NE(hud.levelInput, nullptr);
                                                       hud.levelInput->SetText("3");
                                                       hud.levelInput->Submit();
                                                   },
                                                   2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PagesDevInput, TypedLevelsAreWholeNumbersCountedFromOne) {
    struct Case {
        const char* text;
        std::optional<int> level;
    };
    // Numbers below 1 give the first level: "0" and "-4" both become 0. The whole text must be a
    // number, so an empty text, a trailing letter, a leading space or a value too large for an int
    // gives no level at all.
    const Case cases[] = {{"1", 0},
                          {"12", 11},
                          {"0", 0},
                          {"-4", 0},
                          {"", std::nullopt},
                          {"7a", std::nullopt},
                          {" 3", std::nullopt},
                          {"99999999999999", std::nullopt}};
    // The message puts the text in quotes, so that the empty case and the one with a leading space
    // can be told apart.
    for (const Case& c : cases) EXPECT_EQ(UIGame::ParseLevelInput(c.text), c.level) << '"' << c.text << '"';
}

// The developer panel's level field, as a developer uses it: a click on it, digits typed, and
// the return key.
TEST_F(PagesScenario, ALevelNumberTypedIntoTheDevPanelLoadsThatLevel) {
    world.Start();
    world.PresetLevel(1);
    GameSceneOptions options;
    options.dev = true;
    ASSERT_TRUE(world.Build(options));
    world.Press(UIMainMenu::Instance()->playButton);
    ASSERT_TRUE(GameController::IsGameActive());
    world.Seconds(1.0);
    engine::ui::InputField* field = PageOf<UIGame>()->levelInput;
    ASSERT_NE(field, nullptr);
    auto* rect = field->GetComponent<engine::ui::RectTransform>();
    // The tap position is read straight from the rectangle, so its layout is brought up to date
    // first.
    rect->RecomputeNow();
    engine::Input::QueueTap(rect->WorldRect().center());
    world.Step(2);
    ASSERT_TRUE(field->IsFocused());
    EXPECT_TRUE(GameController::IsGameActive()) << "the press went to the field, not the board";
    // The x is there to be dropped by the field. Had it stayed, the text would be no whole number
    // and the return key would load nothing; the level 2 reached below comes from "3" alone.
    engine::Input::QueueText("x3");
    world.Step(1);
    EXPECT_EQ(LevelController::DisplayLevelNumber(), 1) << "nothing before the return key";
    engine::Input::QueueText("\n");
    world.Step(1);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(LevelController::DisplayLevelNumber(), 2);
    EXPECT_EQ(LevelController::RealLevelNumber(), 2);
    EXPECT_FALSE(GameController::IsGameActive());
    // An empty field names no level: the return key changes nothing.
    field->SetText("");
    field->Submit();
    EXPECT_EQ(LevelController::DisplayLevelNumber(), 2);
}

TEST_F(PagesScenario, ATypedTextThatIsNoNumberLeavesTheLevelBeingPlayed) {
    ASSERT_TRUE(world.Launch(1));
    world.Press(UIMainMenu::Instance()->playButton);
    ASSERT_TRUE(GameController::IsGameActive());
    // "two" parses to no level, so the handler must leave before it reloads anything: play goes on
    // and the level stays at 1.
    PageOf<UIGame>()->OnLevelInputUpdatedDev("two");
    EXPECT_TRUE(GameController::IsGameActive());
    EXPECT_EQ(LevelController::DisplayLevelNumber(), 1);
}

TEST_F(PagesScenario, TheHudTakesNoPressWhileTheGameTurnsItsInputOff) {
    // The capture has to exist before the launch, because the message it looks for would be logged
    // while the scene is built.
    engine::LogCapture log;
    ASSERT_TRUE(world.Launch(1));
    EXPECT_FALSE(log.Contains("running without one")) << "the scene names the HUD and the coin cloud";
    world.Press(UIMainMenu::Instance()->playButton);
    ASSERT_TRUE(GameController::IsGameActive());
    UIGame* hud = PageOf<UIGame>();
    ASSERT_EQ(UIController::GamePage(), hud);
    ASSERT_NE(hud->exitPopUp, nullptr);
    world.Seconds(1.0);  // the HUD's show animation has ended

    // The same button is pressed twice, first with the input off and then with it on. The second
    // press proves that the button works, so the first one failed only because of the switch.
    UIController::SetGameUIInputState(false);
    world.Press(hud->replayButton);
    EXPECT_FALSE(hud->exitPopUp->gameObject()->activeSelf()) << "the replay took the press";
    EXPECT_TRUE(GameController::IsGameActive());

    UIController::SetGameUIInputState(true);
    world.Press(hud->replayButton);
    EXPECT_TRUE(hud->exitPopUp->gameObject()->activeSelf()) << "the same press once the input is back";
}

TEST_F(PagesScenario, TheCoinCloudStartsWithThePagesAndClearsWhenTheUiGoes) {
    ASSERT_TRUE(world.Launch(1));
    ASSERT_NE(FloatingCloud::Instance(), nullptr);
    ASSERT_TRUE(FloatingCloud::IsRegistered("Coins"));
    engine::Destroy(UIController::Instance()->gameObject());
    // The step gives the destruction time to run. After it the instance, the "Coins" registration
    // and the pool named after it must all be gone, so that a later UI can register the same names
    // again.
    world.Step(1);
    EXPECT_EQ(FloatingCloud::Instance(), nullptr);
    EXPECT_FALSE(FloatingCloud::IsRegistered("Coins"));
    EXPECT_FALSE(PoolManager::IsNameRegistered("FloatingCloud_Coins"));
}

TEST_F(PagesScenario, TheDevPanelStaysHiddenWithoutDev) {
    ASSERT_TRUE(world.Launch(1));
    UIGame* hud = PageOf<UIGame>();
    // The overlay exists without the option too and is merely inactive, so the null check comes
    // first and the test is about its state.
    ASSERT_NE(hud->devOverlay, nullptr);
    EXPECT_FALSE(hud->devOverlay->activeSelf());
}

}  // namespace
}  // namespace curbside
