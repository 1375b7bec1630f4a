// Where the lives indicator's timer sits, in every state it shows: its rectangle clear of the
// heart (which carries the count or the infinity mark) and of the add button, and its text no
// wider than its rectangle, so that the glyphs stay clear too.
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

bool Overlap(const engine::ui::UiRect& a, const engine::ui::UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

engine::ui::UiRect RectOf(engine::Component* component) {
    auto* rect = component->gameObject()->GetComponent<engine::ui::RectTransform>();
    rect->RecomputeNow();
    return rect->WorldRect();
}

class LivesIndicatorLayoutTest : public WidgetWorld {
protected:
    void SetUp() override {
        WidgetWorld::SetUp();
        panel = curbside::AddLivesPanel::Build(canvas->transform());
        indicator = LivesIndicator::Build(canvas->transform(), panel);
        ASSERT_NE(indicator, nullptr);
        StartLives();
        Frames(1);
    }

    curbside::AddLivesPanel* panel = nullptr;
    LivesIndicator* indicator = nullptr;
};

TEST_F(LivesIndicatorLayoutTest, TheTimerKeepsClearOfTheHeartAndTheAddButtonInEveryState) {
    struct State {
        const char* name;
        bool removeLife;
        double infiniteSeconds;  // 0: no infinite lives start
        double pass;
        const char* duration;
        bool infinite;
        bool add;
    };
    // In turn, each from the one before.
    const std::vector<State> states = {
        {"full", false, 0, 0, "FULL!", false, false},
        {"a life short", true, 0, 1, "19:59", false, true},
        {"infinite lives for two hours", false, 2 * 3600, 0, "02:00:00", true, false},
        {"the last hour of infinite lives", false, 0, 3601, "59:59", true, false},
    };
    for (const State& state : states) {
        SCOPED_TRACE(state.name);
        if (state.removeLife) LivesManager::RemoveLife();
        if (state.infiniteSeconds > 0) LivesManager::StartInfiniteLives(state.infiniteSeconds);
        Pass(state.pass);
        ASSERT_EQ(indicator->durationText->text(), state.duration);
        ASSERT_EQ(indicator->infinityImage->gameObject()->activeSelf(), state.infinite);
        ASSERT_EQ(indicator->addButton->gameObject()->activeSelf(), state.add);
        Frames(1);
        const engine::ui::UiRect timer = RectOf(indicator->durationText);
        const engine::ui::UiRect heart = RectOf(indicator->infinityImage->rectTransform()->ParentRect());
        EXPECT_FALSE(Overlap(timer, heart))
            << "timer " << timer.min.x << ".." << timer.max.x << ", heart " << heart.min.x << ".." << heart.max.x;
        EXPECT_FALSE(Overlap(timer, RectOf(indicator->infinityImage)));
        if (state.add) {
            EXPECT_FALSE(Overlap(timer, RectOf(indicator->addButton)));
        }
        // The text in reference units against its rectangle in reference units.
        auto* rect = indicator->durationText->rectTransform();
        EXPECT_LE(indicator->durationText->preferredWidth(), rect->size().x + 0.5f);
        EXPECT_GE(indicator->durationText->fontSize(), 30) << "still readable";
    }
}

}  // namespace
}  // namespace economytest
