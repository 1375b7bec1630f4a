// Lives spent, refilled by the clock while the game runs and while it is closed, infinite
// periods, and clocks or records that cannot be right.
#include "EconomyWorld.h"

#include "core/save/SaveController.h"
#include "economy/LivesManager.h"
#include "engine/GameObject.h"

#include <gtest/gtest.h>

#include <string>

namespace economytest {
namespace {

using curbside::LivesManager;
using curbside::LivesSave;

// In seconds, the unit that Pass, RestartAfter and the clock take.
constexpr double MINUTE = 60;

// Stands in for the heart widget and keeps the last value it was told. A count or duration of -1
// means that none was given.
struct Indicator : curbside::ILivesIndicator {
    int inits = 0, count = -1, fulls = 0;
    bool infinite = false;
    double duration = -1;
    void Init(const curbside::LivesData&) override { ++inits; }
    void SetLivesCount(int c) override { count = c; }
    void SetInfinite(bool i) override { infinite = i; }
    void SetDuration(double seconds) override { duration = seconds; }
    void FullText() override {
        ++fulls;
        // Showing the full text takes the timer away, so a negative duration tells a test that no
        // countdown is on display.
        duration = -1;
    }
};

struct Panel : curbside::IAddLivesPanel {
    int count = -1;
    std::string time;
    void SetLivesCount(int c) override { count = c; }
    void SetTime(const std::string& text) override { time = text; }
};

// Runs the lives manager on a clock that the tests move. Pass moves it while the game runs, and
// RestartAfter moves it between two runs.
class LivesTest : public EconomyWorld {
protected:
    void TearDown() override {
        // The manager was given the addresses of these two members, so they are taken off its
        // lists before the world is torn down and the fixture goes.
        LivesManager::RemoveIndicator(&indicator);
        LivesManager::RemovePanel(&panel);
        EconomyWorld::TearDown();
    }
    // The game scene's first frame, with the widgets registered as the menu's would be.
    void Launch() {
        engine::GameObject::Create("Lives")->AddComponent<LivesManager>();
        LivesManager::AddIndicator(&indicator);
        LivesManager::AddPanel(&panel);
        // The widgets are registered before this frame, so they get the manager's state as it
        // starts up.
        Frames(1);
        ASSERT_TRUE(LivesManager::IsStarted());
    }
    void RestartAfter(double seconds) {
        Stop();
        // The clock moves after Stop and before Start, so the new run finds the time already gone,
        // as after a closed game. Negative seconds put the clock back.
        clock->Advance(seconds);
        Start();
        // Both are reset so that the values read afterwards can only have come from the new run.
        indicator = {};
        panel = {};
        Launch();
    }
    void RemoveLives(int count) {
        for (int i = 0; i < count; ++i) LivesManager::RemoveLife();
    }
    // A "Lives" record as an earlier run would have left it.
    void StoreAndRestart(int lives, bool infinite, engine::DateTime date) {
        auto* record = curbside::SaveController::GetSaveObject<LivesSave>(LivesSave::SAVE_NAME);
        ASSERT_NE(record, nullptr);
        record->livesCount = lives;
        record->infiniteLives = infinite;
        // Cleared so that the next start reads the stored values and doesn't treat them as a new
        // player's.
        record->firstTime = false;
        record->SetDate(date);
        // No time passes across this restart, so the stored date keeps exactly the distance from
        // the clock that the caller chose.
        RestartAfter(0);
    }
    engine::DateTime Now() const { return engine::DateTime::UtcNow(); }

    Indicator indicator;
    Panel panel;
};

TEST_F(LivesTest, AFirstStartHasFullLivesAndNoTimer) {
    Launch();
    EXPECT_EQ(LivesManager::Lives(), 5);
    EXPECT_TRUE(LivesManager::IsMaxLives());
    EXPECT_FALSE(LivesManager::IsRefillTimerRunning());
    EXPECT_EQ(indicator.inits, 1);
    EXPECT_EQ(indicator.count, 5);
    // At least once: how often the full text is repeated is left open.
    EXPECT_GE(indicator.fulls, 1);
    EXPECT_EQ(panel.count, 5);
    EXPECT_EQ(panel.time, "FULL!");
}

TEST_F(LivesTest, ALostLifeComesBackAfterTwentyMinutes) {
    Launch();
    LivesManager::RemoveLife();
    EXPECT_EQ(LivesManager::Lives(), 4);
    EXPECT_TRUE(LivesManager::IsRefillTimerRunning());
    // No frame has run since the removal, so RemoveLife itself has to start the timer and update
    // the widgets.
    EXPECT_EQ(panel.time, "20:00");
    EXPECT_EQ(indicator.count, 4);
    Pass(5 * MINUTE);
    EXPECT_EQ(panel.time, "15:00");
    EXPECT_DOUBLE_EQ(indicator.duration, 15 * MINUTE);
    // This stops one second short of the twenty minutes, and the next second completes them, which
    // pins the exact moment of the refill.
    Pass(15 * MINUTE - 1);
    EXPECT_EQ(LivesManager::Lives(), 4);
    Pass(1);
    EXPECT_EQ(LivesManager::Lives(), 5);
    EXPECT_FALSE(LivesManager::IsRefillTimerRunning());
    EXPECT_EQ(panel.time, "FULL!");
    EXPECT_EQ(panel.count, 5);
}

TEST_F(LivesTest, ASecondRemovalInTheSamePeriodKeepsTheTimersStart) {
    Launch();
    LivesManager::RemoveLife();
    Pass(5 * MINUTE);
    // The period runs from the first loss. Five minutes in, a second loss leaves fifteen on the
    // timer, and a refill is due for the first life only.
    LivesManager::RemoveLife();
    Frames(20);
    EXPECT_EQ(panel.time, "15:00");
    Pass(15 * MINUTE);
    EXPECT_EQ(LivesManager::Lives(), 4);
    // One life is still missing, so the next period starts with its full twenty minutes as the
    // first one ends.
    EXPECT_EQ(panel.time, "20:00");
    Pass(20 * MINUTE);
    EXPECT_EQ(LivesManager::Lives(), 5);
}

TEST_F(LivesTest, NoLifeIsSpentBelowZero) {
    Launch();
    RemoveLives(7);
    EXPECT_EQ(LivesManager::Lives(), 0);
    // Removals at zero leave no debt: after seven removals from five lives, one added life gives
    // one and not minus one.
    LivesManager::AddLife();
    EXPECT_EQ(LivesManager::Lives(), 1);
}

TEST_F(LivesTest, AddingALifeStopsAtTheMaximum) {
    Launch();
    LivesManager::AddLife();
    EXPECT_EQ(LivesManager::Lives(), 5);
}

TEST_F(LivesTest, LivesSetBelowTheMaximumComeBackToo) {
    Launch();
    LivesManager::SetLifes(3);
    EXPECT_TRUE(LivesManager::IsRefillTimerRunning());
    // Two periods pass in a single step, and both missing lives come back.
    Pass(40 * MINUTE);
    EXPECT_EQ(LivesManager::Lives(), 5);
}

// A game suspended by the system runs no frames; when it comes back every whole period counts.
TEST_F(LivesTest, AGameBroughtBackFromTheBackgroundGetsEveryPeriod) {
    Launch();
    RemoveLives(3);
    // From two lives, 45 minutes hold two whole periods and five minutes of a third, which gives
    // four lives with fifteen minutes to go.
    Pass(45 * MINUTE);
    EXPECT_EQ(LivesManager::Lives(), 4);
    EXPECT_EQ(panel.time, "15:00");
}

TEST_F(LivesTest, EveryChangeMarksTheSave) {
    Launch();
    // Saving first clears any mark left by the launch, so the one checked below comes from the
    // removal.
    curbside::SaveController::Save(true);
    LivesManager::RemoveLife();
    EXPECT_TRUE(curbside::SaveController::IsSaveRequired());
}

// One closed-game scenario, starting from five lives: what is lost, how long the game is played
// and then closed, and the lives and timer text expected on return.
struct ClosedCase {
    const char* label;
    int removed;
    double beforeClose;  // minutes played after the first removal
    double closed;       // minutes the game stayed closed
    int lives;
    const char* timer;
};

class ClosedGameTest : public LivesTest, public ::testing::WithParamInterface<ClosedCase> {};

TEST_P(ClosedGameTest, LivesComeBackForTheTimeTheGameWasClosed) {
    const ClosedCase& c = GetParam();
    Launch();
    RemoveLives(c.removed);
    Pass(c.beforeClose * MINUTE);
    RestartAfter(c.closed * MINUTE);
    EXPECT_EQ(LivesManager::Lives(), c.lives);
    EXPECT_EQ(indicator.count, c.lives);
    EXPECT_EQ(panel.time, c.timer);
    // The timer runs exactly when a life is missing.
    EXPECT_EQ(LivesManager::IsRefillTimerRunning(), c.lives < 5);
}

// Time played and time closed count as one stretch. With three lost, 5 minutes played and 50
// closed make 55: two periods bring two lives back to four, and 15 minutes of the third leave
// 05:00.
INSTANTIATE_TEST_SUITE_P(Restarts, ClosedGameTest,
                         ::testing::Values(ClosedCase{"one_lost_45_minutes", 1, 0, 45, 5, "FULL!"},
                                           ClosedCase{"two_lost_45_minutes", 2, 0, 45, 5, "FULL!"},
                                           ClosedCase{"all_lost_45_minutes", 5, 0, 45, 2, "15:00"},
                                           ClosedCase{"two_left_55_minutes_in_all", 3, 5, 50, 4, "05:00"},
                                           ClosedCase{"none_lost_a_day", 0, 0, 1440, 5, "FULL!"},
                                           ClosedCase{"closed_before_a_period", 1, 5, 10, 4, "05:00"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(LivesTest, InfiniteLivesSpendNothingUntilTheyEnd) {
    Launch();
    RemoveLives(2);
    // Starting an infinite period fills the lives to five, so the refill for the two lost ones
    // stops.
    LivesManager::StartInfiniteLives(3600);
    EXPECT_EQ(LivesManager::Lives(), 5);
    EXPECT_FALSE(LivesManager::IsRefillTimerRunning());
    EXPECT_TRUE(indicator.infinite);
    RemoveLives(3);
    EXPECT_EQ(LivesManager::Lives(), 5);
    Pass(30 * MINUTE);
    EXPECT_DOUBLE_EQ(indicator.duration, 30 * MINUTE);
    Pass(30 * MINUTE);
    EXPECT_FALSE(LivesManager::IsInfinite());
    EXPECT_FALSE(indicator.infinite);
    EXPECT_EQ(LivesManager::Lives(), 5);
    EXPECT_EQ(panel.time, "FULL!");
    EXPECT_LT(indicator.duration, 0);  // the full text, not a timer
    // Once the period is over, a removal costs a life again.
    LivesManager::RemoveLife();
    EXPECT_EQ(LivesManager::Lives(), 4);
}

TEST_F(LivesTest, BuyingInfiniteLivesAgainMovesTheEnd) {
    Launch();
    LivesManager::StartInfiniteLives(3600);
    Pass(50 * MINUTE);
    // The new hour counts from this purchase and isn't added to what was left. The end moves from
    // minute 60 to minute 110; adding the ten minutes left would make it 120.
    LivesManager::StartInfiniteLives(3600);
    Pass(50 * MINUTE);
    EXPECT_TRUE(LivesManager::IsInfinite());
    Pass(10 * MINUTE);
    EXPECT_FALSE(LivesManager::IsInfinite());
}

TEST_F(LivesTest, AnInfinitePeriodThatEndedWhileClosedIsCleared) {
    Launch();
    RemoveLives(4);
    LivesManager::StartInfiniteLives(3600);
    // The period ran out an hour before the return, but the lives it filled stay at five and don't
    // drop back to the one left before it.
    RestartAfter(2 * 3600);
    EXPECT_FALSE(LivesManager::IsInfinite());
    EXPECT_EQ(LivesManager::Lives(), 5);
    EXPECT_FALSE(LivesManager::IsInfiniteTimerRunning());
    EXPECT_EQ(panel.time, "FULL!");
}

TEST_F(LivesTest, AnInfinitePeriodGoesOnAfterARestart) {
    Launch();
    LivesManager::StartInfiniteLives(2 * 3600);
    RestartAfter(3600);
    EXPECT_TRUE(LivesManager::IsInfinite());
    EXPECT_TRUE(indicator.infinite);
    EXPECT_DOUBLE_EQ(indicator.duration, 3600);
    Pass(3600);
    EXPECT_FALSE(LivesManager::IsInfinite());
}

// The clock going back never pays a life: the timer's start is kept, and the wait shown is the
// real one until the clock has passed it and a whole period has run.
TEST_F(LivesTest, AClockMovedBackWhileRunningKeepsTheTimersStart) {
    Launch();
    LivesManager::RemoveLife();
    Pass(10 * MINUTE);
    // The clock now stands 2 hours 50 minutes before the removal. With the twenty-minute period on
    // top, the wait is 03:10:00.
    Pass(-3 * 3600);
    EXPECT_EQ(LivesManager::Lives(), 4);
    EXPECT_EQ(panel.time, "03:10:00");
    EXPECT_DOUBLE_EQ(indicator.duration, 3 * 3600 + 10 * MINUTE);
    EXPECT_FALSE(log->Contains("[Lives Manager]: The clock went back"));
    Pass(3 * 3600 + 9 * MINUTE);
    EXPECT_EQ(LivesManager::Lives(), 4);
    EXPECT_EQ(panel.time, "01:00");
    Pass(MINUTE);
    EXPECT_EQ(LivesManager::Lives(), 5);
}

TEST_F(LivesTest, AClockMovedBackWhileClosedKeepsTheTimersStart) {
    Launch();
    RemoveLives(2);
    // The stored start is now five hours ahead of the clock, so the wait is those five hours plus
    // one period, 05:20:00.
    RestartAfter(-5 * 3600);
    EXPECT_EQ(LivesManager::Lives(), 3);
    EXPECT_EQ(panel.time, "05:20:00");
    EXPECT_FALSE(log->Contains("[Lives Manager]: The stored refill time"));
    Pass(5 * 3600 + 19 * MINUTE);
    EXPECT_EQ(LivesManager::Lives(), 3);
    Pass(MINUTE);
    EXPECT_EQ(LivesManager::Lives(), 4);
}

// Forward to refill, spend what came, back again: the lives spent are paid for in real time.
TEST_F(LivesTest, MovingTheClockForwardAndBackAgainGainsNothing) {
    Launch();
    RemoveLives(5);
    Pass(100 * MINUTE);
    ASSERT_EQ(LivesManager::Lives(), 5);
    RemoveLives(5);
    // The second loss was at minute 100, and the clock is now back at minute 0. Twenty minutes
    // later the refill, due at minute 120, is still 100 minutes away.
    Pass(-100 * MINUTE);
    Pass(20 * MINUTE);
    EXPECT_EQ(LivesManager::Lives(), 0) << "a period from when the clock stood ahead";
    EXPECT_EQ(panel.time, "01:40:00");
    RestartAfter(99 * MINUTE);
    EXPECT_EQ(LivesManager::Lives(), 0);
    Pass(MINUTE);
    EXPECT_EQ(LivesManager::Lives(), 1);
}

// More than a day back is no clock a player moved: the timer starts again, said once.
TEST_F(LivesTest, AClockMovedBackByMoreThanADayRestartsThePeriod) {
    Launch();
    LivesManager::RemoveLife();
    Pass(10 * MINUTE);
    // From ten minutes after the loss, 25 hours back puts the timer's start 24 hours 50 minutes
    // ahead, over the limit of a day, so a new period begins at the present clock.
    Pass(-(86400 + 3600.0));
    EXPECT_EQ(LivesManager::Lives(), 4);
    EXPECT_EQ(panel.time, "20:00");
    EXPECT_EQ(log->Count("[Lives Manager]: The clock went back"), 1);
    Pass(20 * MINUTE);
    EXPECT_EQ(LivesManager::Lives(), 5);
}

TEST_F(LivesTest, AClockMovedBackDuringInfiniteLivesCannotStretchThemPastTheLimit) {
    Launch();
    LivesManager::StartInfiniteLives(3600);
    // Counted from the moved clock, the stored end would be about a year away. It is brought to
    // the longest allowed period from now, so waiting that long must end it.
    Pass(-365 * 86400.0);
    EXPECT_TRUE(LivesManager::IsInfinite());
    EXPECT_EQ(log->Count("[Lives Manager]: The clock went back"), 1);
    Pass(static_cast<double>(LivesSave::MAX_INFINITE_LIVES_SECONDS));
    EXPECT_FALSE(LivesManager::IsInfinite());
}

// Local time jumping by an hour (summer time, a new time zone) is not time passing.
TEST_F(LivesTest, ALocalTimeChangeGivesAndTakesNothing) {
    Launch();
    LivesManager::RemoveLife();
    Pass(10 * MINUTE);
    Stop();  // written while local time is one hour ahead of UTC, read at two
    // The offset has to change while the game is stopped, so the restart is written out here and
    // RestartAfter isn't used.
    clock->SetOffset(2 * 3600);
    Start();
    Launch();
    EXPECT_EQ(LivesManager::Lives(), 4);
    EXPECT_EQ(panel.time, "10:00");
    clock->SetOffset(-3600);
    // No time passes; this only lets the manager look at the clock again under the new offset.
    Pass(0);
    EXPECT_EQ(panel.time, "10:00");
    EXPECT_FALSE(log->Contains("[Lives Manager]: The clock went back"));
}

// A stored record and how it must be read. An empty timer means that the text isn't checked, and
// an empty logged means that no message about a stored value may appear.
struct RecordCase {
    const char* label;
    int lives;
    bool infinite;
    // For a refill this is the start of the period; with infinite set it is the end of the
    // infinite lives.
    double dateFromNow;  // seconds; the stored date relative to the clock
    int expectedLives;
    bool expectedInfinite;
    const char* timer;
    const char* logged;
};

class BadLivesRecordTest : public LivesTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(BadLivesRecordTest, IsReadAsSaneValues) {
    const RecordCase& c = GetParam();
    Launch();
    StoreAndRestart(c.lives, c.infinite, Now().AddSeconds(c.dateFromNow));
    EXPECT_EQ(LivesManager::Lives(), c.expectedLives);
    EXPECT_EQ(LivesManager::IsInfinite(), c.expectedInfinite);
    if (*c.timer) {
        EXPECT_EQ(panel.time, c.timer);
    }
    if (*c.logged)
        EXPECT_EQ(log->Count(c.logged), 1) << c.logged;
    else
        EXPECT_FALSE(log->Contains("[Lives Manager]: The stored")) << "a sane record is read as it is";
}

// A refill start up to exactly a day ahead is kept, giving 24 hours plus one period, 24:20:00. One
// minute more and it is dropped for a new 20:00. Lives outside the range go to the nearest limit,
// 99 to 5 and -3 to 0.
INSTANTIATE_TEST_SUITE_P(Records, BadLivesRecordTest,
                         ::testing::Values(RecordCase{"over_the_maximum", 99, false, 0, 5, false, "FULL!",
                                                      "[Lives Manager]: The stored lives count 99"},
                                           RecordCase{"negative", -3, false, 0, 0, false, "20:00",
                                                      "[Lives Manager]: The stored lives count -3"},
                                           RecordCase{"dated_far_ahead", 2, false, 7000.0 * 365 * 86400, 2, false,
                                                      "20:00", "[Lives Manager]: The stored refill time"},
                                           RecordCase{"dated_over_a_day_ahead", 2, false, 86400 + 60, 2, false, "20:00",
                                                      "[Lives Manager]: The stored refill time"},
                                           RecordCase{"dated_a_day_ahead", 2, false, 86400, 2, false, "24:20:00", ""},
                                           RecordCase{"dated_an_hour_ahead", 2, false, 3600, 2, false, "01:20:00", ""},
                                           RecordCase{"infinite_for_years", 5, true, 5.0 * 365 * 86400, 5, true, "",
                                                      "[Lives Manager]: The stored end of infinite lives"},
                                           RecordCase{"dated_outside_the_calendar", 1, false, -2100.0 * 365 * 86400, 1,
                                                      false, "20:00", "[Lives Manager]: The stored refill time"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(LivesTest, AnInfiniteEndTooFarAheadIsBroughtToTheLimit) {
    Launch();
    StoreAndRestart(5, true, Now().AddSeconds(5.0 * 365 * 86400));
    // One minute before the limit the period still holds, and 61 more seconds carry the clock one
    // second past it.
    Pass(static_cast<double>(LivesSave::MAX_INFINITE_LIVES_SECONDS) - 60);
    EXPECT_TRUE(LivesManager::IsInfinite());
    Pass(61);
    EXPECT_FALSE(LivesManager::IsInfinite());
}

TEST_F(LivesTest, AWidgetRegisteredLaterIsShownTheStateAtOnce) {
    Launch();
    LivesManager::RemoveLife();
    Indicator late;
    LivesManager::AddIndicator(&late);
    EXPECT_EQ(late.inits, 1);
    EXPECT_EQ(late.count, 4);
    // Adding the same widget twice is ignored, so it isn't initialised again.
    LivesManager::AddIndicator(&late);
    EXPECT_EQ(late.inits, 1);
    // This widget is local to the test, so it has to leave the manager's list before it goes out
    // of scope. Still registered, it would be given a duration by the minute that passes next.
    LivesManager::RemoveIndicator(&late);
    Pass(MINUTE);
    EXPECT_EQ(late.duration, -1);
}

}  // namespace
}  // namespace economytest
