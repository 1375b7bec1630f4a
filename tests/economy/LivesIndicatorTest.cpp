// The lives indicator over wall-clock time (a manual clock): the count, the add button, the
// timer or "FULL!", the infinity mark, and where the timer's text sits.
#include "WidgetWorld.h"

#include "economy/AddLivesPanel.h"
#include "economy/LivesIndicator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace economytest {
namespace {

using curbside::LivesIndicator;
using curbside::LivesManager;

// In seconds, the unit Pass() takes.
constexpr double MINUTE = 60;

// A real indicator and add-lives panel on the canvas, driven by the static LivesManager. The
// helpers read what the player would see, from the widgets' own texts and active flags and not
// from the manager.
class LivesIndicatorTest : public WidgetWorld {
protected:
    void SetUp() override {
        WidgetWorld::SetUp();
        // The panel comes first because the indicator is given it when built; without one it never
        // offers the add button.
        panel = curbside::AddLivesPanel::Build(canvas->transform());
        indicator = LivesIndicator::Build(canvas->transform(), panel);
        ASSERT_NE(indicator, nullptr);
        StartLives();
        Frames(1);
    }

    std::string Count() const { return indicator->livesCountText->text(); }
    std::string Duration() const { return indicator->durationText->text(); }
    bool AddShown() const { return indicator->addButton->gameObject()->activeSelf(); }
    bool InfinityShown() const { return indicator->infinityImage->gameObject()->activeSelf(); }
    // The timer text's insets inside the indicator, as (left, right).
    glm::vec2 Insets() const {
        auto* rect = indicator->durationText->rectTransform();
        // For a rectangle stretched across its parent, the size delta is minus the sum of both
        // insets, and the pivot's share of that sum leads from the anchored position back to the
        // left edge. Insets of 40 and 20 with the pivot at 0.5 give a delta of -60 and a position
        // of 10: the left is 10 + 30 = 40, the right 60 - 40 = 20.
        const float width = -rect->sizeDelta().x;
        const float left = rect->anchoredPosition().x + width * rect->pivot().x;
        return {left, width - left};
    }

    curbside::AddLivesPanel* panel = nullptr;
    LivesIndicator* indicator = nullptr;
};

TEST_F(LivesIndicatorTest, FullLivesShowFiveAndFullWithoutTheAddButton) {
    ASSERT_TRUE(indicator->IsInitialised());
    EXPECT_EQ(Count(), "5");
    EXPECT_EQ(Duration(), "FULL!");
    EXPECT_FALSE(AddShown());
    EXPECT_FALSE(InfinityShown());
}

// One life goes and comes back twenty minutes later; the text makes room for the add button
// while it shows.
TEST_F(LivesIndicatorTest, TheTimerCountsDownToTheNextLifeAndThenShowsFull) {
    LivesManager::RemoveLife();
    Frames(20);
    EXPECT_EQ(Count(), "4");
    EXPECT_TRUE(AddShown());
    struct Step {
        double pass;
        const char* count;
        const char* duration;
        bool add;
    };
    // The passes add up: 65 + 600 + 534 is 1199 seconds, one short of the period, and the last
    // second brings the life back.
    for (Step step : {Step{0, "4", "20:00", true}, Step{65, "4", "18:55", true}, Step{10 * MINUTE, "4", "08:55", true},
                      Step{8 * MINUTE + 54, "4", "00:01", true}, Step{1, "5", "FULL!", false}}) {
        Pass(step.pass);
        SCOPED_TRACE(step.duration);
        EXPECT_EQ(Count(), step.count);
        EXPECT_EQ(Duration(), step.duration);
        EXPECT_EQ(AddShown(), step.add);
        // The insets must switch together with the button, or the text would run under it or leave
        // a gap.
        const glm::vec2 expected = step.add ? glm::vec2(LivesIndicator::SHORT_LEFT, LivesIndicator::SHORT_RIGHT)
                                            : glm::vec2(LivesIndicator::FULL_LEFT, LivesIndicator::FULL_RIGHT);
        EXPECT_NEAR(Insets().x, expected.x, 1e-3f);
        EXPECT_NEAR(Insets().y, expected.y, 1e-3f);
    }
}

TEST_F(LivesIndicatorTest, InfiniteLivesShowTheMarkAndTheLongTimerFromAnHourOn) {
    // A life is missing beforehand, so the add button would be showing if the infinite period did
    // not hide it.
    LivesManager::RemoveLife();
    Pass(1);
    LivesManager::StartInfiniteLives(2 * 3600);
    // Passing zero seconds refreshes the widgets without moving the clock.
    Pass(0);
    EXPECT_TRUE(InfinityShown());
    EXPECT_FALSE(indicator->livesCountText->gameObject()->activeSelf());
    EXPECT_FALSE(AddShown());  // five lives while the period runs
    struct Step {
        double pass;
        const char* duration;
    };
    // Of 7200 seconds, 3600 remain after the second step, still in the long form. One second later
    // the short form takes over, and 3509 more leave 90, shown as "01:30". The Pass(90) below
    // reaches the end exactly.
    for (Step step : {Step{0, "02:00:00"}, Step{3600, "01:00:00"}, Step{1, "59:59"}, Step{3599 - 90, "01:30"}}) {
        Pass(step.pass);
        EXPECT_EQ(Duration(), step.duration);
        EXPECT_TRUE(InfinityShown());
    }
    Pass(90);
    EXPECT_EQ(Duration(), "FULL!");
    EXPECT_FALSE(InfinityShown());
    EXPECT_EQ(Count(), "5");
    EXPECT_TRUE(indicator->livesCountText->gameObject()->activeSelf());
}

TEST_F(LivesIndicatorTest, TheAddButtonOpensTheAddLivesPanel) {
    LivesManager::RemoveLife();
    // The button appears only once the indicator has been updated, so a frame runs before the
    // click.
    Frames(1);
    ASSERT_TRUE(AddShown());
    indicator->addButton->Click();
    EXPECT_TRUE(panel->IsOpened());
    EXPECT_TRUE(curbside::AddLivesPanel::IsPanelOpened());
}

TEST_F(LivesIndicatorTest, WithoutAPanelThereIsNoAddButton) {
    // Built after the lives have started, this indicator must still be initialised by the next
    // frame.
    LivesIndicator* bare = LivesIndicator::Build(canvas->transform());
    Frames(1);
    ASSERT_TRUE(bare->IsInitialised());
    LivesManager::RemoveLife();
    Frames(20);
    EXPECT_EQ(bare->livesCountText->text(), "4");
    // A life is missing, which is when an indicator with a panel would show the button.
    EXPECT_FALSE(bare->addButton->gameObject()->activeSelf());
    EXPECT_EQ(bare->durationText->text(), "20:00");
}

TEST_F(LivesIndicatorTest, AnInactiveIndicatorIsLeftAloneAndCatchesUpWhenShownAgain) {
    indicator->gameObject()->SetActive(false);
    LivesManager::RemoveLife();
    Pass(MINUTE);
    // Still the old count: a hidden indicator is not written to, though the life is gone.
    EXPECT_EQ(Count(), "5");
    indicator->gameObject()->SetActive(true);
    Pass(0);
    EXPECT_EQ(Count(), "4");
    // The period went on while the indicator was hidden, so one of the twenty minutes is already
    // used.
    EXPECT_EQ(Duration(), "19:00");
}

}  // namespace
}  // namespace economytest
