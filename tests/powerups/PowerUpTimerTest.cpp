// A timed effect on its button: the countdown shows the remaining whole seconds over a filling
// background and a faded icon, and goes when the timer ends or is disabled.

#include "../flow/PagesWorld.h"
#include "core/ui/UiLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "powerups/PUBehavior.h"
#include "powerups/PUDatabase.h"
#include "powerups/PUSettings.h"
#include "powerups/PUTimer.h"
#include "powerups/PUUIBehavior.h"
#include "powerups/PUUIController.h"

#include <gtest/gtest.h>

#include <memory>

namespace curbside::test {
namespace {

// Stands in for a power-up with a lasting effect, reduced to what the button asks of it: a timer
// while the effect runs, and null otherwise.
class TimedBehavior final : public PUBehavior {
public:
    static constexpr float DURATION = 3.0f;
    void Initialise() override {}
    bool Activate() override {
        // The callback holds a bare this, which is sound because the behavior owns the timer.
        // Activating again would replace a running timer.
        timer = std::make_unique<PUTimer>(DURATION, [this] { ended = true; });
        return true;
    }
    // An expired or disabled timer is reported as null although the object still exists; this is
    // how the button learns that the effect is over.
    PUTimer* GetTimer() override { return timer && timer->IsActive() ? timer.get() : nullptr; }
    std::unique_ptr<PUTimer> timer;
    bool ended = false;
};

struct TimerCase {
    const char* name;
    bool disable;  // cut short at 1.2 s
};

class PowerUpTimerTest : public ::testing::TestWithParam<TimerCase> {};

TEST_P(PowerUpTimerTest, TheButtonCountsDownAndRestoresItsIconWhenTheTimerGoes) {
    PagesWorld world;
    world.Start();
    // The test owns the settings and the behavior gets a plain pointer, so they have to outlive
    // its use of them.
    std::unique_ptr<PUSettings> settings = PUDatabase::MakeSettings("Hint");
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::ui::RectTransform>();
    canvas->AddComponent<engine::ui::Canvas>();
    engine::GameObject* root = UiLayout::Build(PUUIController::BUTTON_LAYOUT, canvas->transform());
    ASSERT_NE(root, nullptr);
    auto* button = root->AddComponent<PUUIBehavior>();
    // The layout is bound first: Initialise and the calls after it work on the button's parts.
    button->BindLayout(root);
    auto* behavior = engine::GameObject::Create("Timed")->AddComponent<TimedBehavior>();
    behavior->InitialiseSettings(settings.get());
    button->Initialise(behavior, nullptr);
    button->Activate();
    EXPECT_FALSE(button->timerObject->activeSelf());

    ASSERT_TRUE(behavior->Activate());
    // Started outside a press, the timer has to be brought to the button's notice by hand.
    button->Redraw();
    ASSERT_TRUE(button->IsTimerActive());
    EXPECT_TRUE(button->timerObject->activeSelf());
    EXPECT_EQ(button->timerText->text(), "3");
    EXPECT_FLOAT_EQ(button->iconImage->color().a, PUUIBehavior::TIMER_ICON_ALPHA);
    world.Seconds(1.2);
    EXPECT_EQ(button->timerText->text(), "2");  // 1.8 s left, shown whole
    // The share that is left, not the share that has passed: 1.8 of 3 s is 0.6, while the time
    // passed would give 0.4.
    EXPECT_NEAR(button->timerBackground->fillAmount(), 0.6f, 0.05f);
    if (GetParam().disable) behavior->timer->Disable();
    // After 1.2 s, another 2.0 s make 3.2 and pass the 3 s duration; a disabled timer needs just a
    // few frames to show.
    world.Seconds(GetParam().disable ? 0.1 : 2.0);
    EXPECT_FALSE(button->IsTimerActive());
    EXPECT_FALSE(button->timerObject->activeSelf());
    EXPECT_FLOAT_EQ(button->iconImage->color().a, 1.0f);
    EXPECT_EQ(behavior->ended, !GetParam().disable) << "a disabled timer never calls back";
}

INSTANTIATE_TEST_SUITE_P(Cases, PowerUpTimerTest,
                         ::testing::Values(TimerCase{"RunsOut", false}, TimerCase{"Disabled", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace curbside::test
