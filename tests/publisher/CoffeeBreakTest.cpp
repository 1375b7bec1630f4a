/*
 * Plays out the pause in which a notice is shown before an interstitial, from the action that
 * triggers it to the moment play resumes. The pacing tests go through the manager's action counter
 * and play timer, while the later ones call the break directly to look at its notice, its time
 * scale and its interruption. Unit changes and scene objects have to be in place before the start
 * helper runs, since that writes the files and initialises the manager.
 */
#include "AdsTestWorld.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "publisher/CoffeeBreak.h"
#include "publisher/ManagerSave.h"

namespace adstest {
namespace {

using curbside::CoffeeBreak;
using curbside::ManagerAds;

class CoffeeBreakTest : public AdsTest {
protected:
    // The id is set before the start because without one the manager neither counts actions nor
    // calls a break. The extra second lets the default 0.5 s loads finish, so an interstitial is
    // ready.
    void StartWithRewardAppId() {
        curbside::ManagerSave::SetQuidoraID("4711");
        Start();
        StepSeconds(1);
    }
    static void Actions(int count) {
        for (int i = 0; i < count; ++i) ManagerAds::TryShowCoffeeBreak();
    }
    bool BreakCalled() const { return log.Contains("WATERFALL: CALL COFFEE UNRESTRICTED"); }
};

TEST_F(CoffeeBreakTest, TheFirstActionOnlyStartsTheGame) {
    StartWithRewardAppId();
    Actions(1);
    EXPECT_TRUE(log.Contains("Coffee Break Appelé avant le Game Start"));
    EXPECT_TRUE(ManagerAds::IsGameStarted());
    EXPECT_EQ(ManagerAds::ActionCount(), 0);
}

TEST_F(CoffeeBreakTest, TheSeventhActionAfterFortyFiveSecondsOfPlayCallsTheBreak) {
    StartWithRewardAppId();
    // Starting the game directly keeps the first action from being spent on it, so all seven
    // count.
    ManagerAds::GameStart();
    StepSeconds(46);
    Actions(6);
    EXPECT_FALSE(BreakCalled());
    Actions(1);
    EXPECT_TRUE(BreakCalled());
    EXPECT_TRUE(CoffeeBreak::Instance()->IsRunning());
}

TEST_F(CoffeeBreakTest, SevenActionsBeforeFortyFiveSecondsWaitForTheTimer) {
    StartWithRewardAppId();
    ManagerAds::GameStart();
    StepSeconds(40);
    Actions(7);
    EXPECT_FALSE(BreakCalled());
    EXPECT_EQ(ManagerAds::ActionCount(), 7);
    StepSeconds(6);
    Actions(1);  // the counters kept their values: the next action tries again
    EXPECT_TRUE(BreakCalled());
}

TEST_F(CoffeeBreakTest, NoReadyInterstitialKeepsTheCountersForTheNextAction) {
    // A fill rate of 0 makes the retries come back empty too, so no interstitial is ever ready
    // during the test.
    ads["units"]["i"] = Unit(0.5, 0.0);
    StartWithRewardAppId();
    ManagerAds::GameStart();
    StepSeconds(46);
    Actions(7);
    EXPECT_FALSE(BreakCalled());
    EXPECT_EQ(ManagerAds::ActionCount(), 7);
}

TEST_F(CoffeeBreakTest, TheBreakPausesShowsTheNoticeAndTheAdThenResumes) {
    StartWithRewardAppId();
    ManagerAds::GameStart();
    StepSeconds(46);
    Actions(7);
    ASSERT_TRUE(BreakCalled());
    CoffeeBreak* coffee = CoffeeBreak::Instance();
    // Time is stopped while frames go on, so the waits of the break cannot depend on scaled time.
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(coffee->IsNoticeShown());
    StepSeconds(0.5);
    EXPECT_EQ(Card(), nullptr);
    // One second and a frame after the call the card is up; a second later the notice goes and
    // play resumes, although the card was never closed.
    StepSeconds(0.5 + FRAME);
    ASSERT_NE(Card(), nullptr);
    EXPECT_EQ(ManagerAds::ActionCount(), 0);  // the shown ad reset the pacing
    EXPECT_EQ(engine::Time::timeScale(), 0);
    StepSeconds(1);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(coffee->IsNoticeShown());
    EXPECT_FALSE(coffee->IsRunning());
}

TEST_F(CoffeeBreakTest, TheNoticeIsTheFourthChildOfTheBannerParent) {
    engine::GameObject* parent = engine::GameObject::Create(CoffeeBreak::PARENT_BANNER_NAME);
    std::vector<engine::GameObject*> children;
    for (int i = 0; i < 4; ++i) children.push_back(engine::GameObject::Create("child", parent->transform()));
    // Hidden beforehand, so that finding it active later proves the break switched it on.
    children[3]->SetActive(false);
    StartWithRewardAppId();
    CoffeeBreak* coffee = CoffeeBreak::Instance();
    EXPECT_EQ(coffee->MenuCoffeeBreak(), children[3]);
    coffee->CallCoffeeBreak();
    EXPECT_TRUE(children[3]->activeSelf());
    StepSeconds(2.1);
    EXPECT_FALSE(children[3]->activeSelf());
}

TEST_F(CoffeeBreakTest, ABreakCutShortStillResumesPlay) {
    StartWithRewardAppId();
    CoffeeBreak* coffee = CoffeeBreak::Instance();
    coffee->CallCoffeeBreak();
    ASSERT_EQ(engine::Time::timeScale(), 0);
    // Disabling the object ends the break midway; the time scale has to be restored then, or the
    // game would stay frozen.
    coffee->gameObject()->SetActive(false);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(coffee->IsNoticeShown());
}

TEST_F(CoffeeBreakTest, ASecondCallDuringABreakIsIgnored) {
    StartWithRewardAppId();
    CoffeeBreak* coffee = CoffeeBreak::Instance();
    coffee->CallCoffeeBreak();
    StepSeconds(0.5);
    coffee->CallCoffeeBreak();
    // 32 + 102 frames make about 2.09 s since the first call. Had the second call restarted the
    // break, it would run to about 2.5 s and time would still be stopped.
    StepSeconds(1.6);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(log.Count("WATERFALL: DISPLAY UNRESTRICTED INTER AD"), 1);
}

}  // namespace
}  // namespace adstest
