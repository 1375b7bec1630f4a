// The settings pop-out over the game scene, drawn by the real renderer under the offscreen video
// driver: the gear and the column's round buttons are drawn where their rectangles say, and a
// tap on a drawn button reaches it. CURBSIDE_SCREEN_TEST_KEEP=1 keeps the picture.

#include "../render/UiOverlay.h"
#include "core/audio/AudioController.h"
#include "core/save/PrefsSettings.h"
#include "core/ui/SettingsPanel.h"
#include "core/ui/UIController.h"
#include "core/ui/UIRoot.h"
#include "core/ui/UiLayout.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>

namespace curbside::test {
namespace {

constexpr glm::vec3 PANEL_DARK{0x2B / 255.0f, 0x2D / 255.0f, 0x42 / 255.0f};

class SettingsScreenTest : public ::testing::Test {
protected:
    void SetUp() override { UiOverlay::Install(); }
    void TearDown() override { UiOverlay::Remove(); }

    static engine::ui::UiRect RectOf(engine::GameObject* main, const char* name) {
        auto* rect = UiLayout::FindComponent<engine::ui::RectTransform>(main, name);
        rect->RecomputeNow();
        return rect->WorldRect();
    }
    // The share of pixels of the panel colour in a small square about c (UI pixels, y up).
    static double DarkShare(const Picture& picture, glm::vec2 c, float half) {
        int dark = 0, all = 0;
        for (int y = static_cast<int>(c.y - half); y < static_cast<int>(c.y + half); ++y)
            for (int x = static_cast<int>(c.x - half); x < static_cast<int>(c.x + half); ++x) {
                glm::vec3 p = picture.At(x, RenderWorld::HEIGHT - 1 - y);
                ++all;
                if (glm::all(glm::lessThanEqual(glm::abs(p - PANEL_DARK), glm::vec3(0.03f)))) ++dark;
            }
        return all ? static_cast<double>(dark) / all : 0.0;
    }
};

TEST_F(SettingsScreenTest, TheColumnIsDrawnWhereItsRectanglesSayAndATapThereMutes) {
    RenderWorld world;
    // The game gives the column its privacy address from the publisher's configuration.
    UIRoot::SetPrivacyPolicyUrl("https://privacy.test/policy");
    ASSERT_TRUE(world.Launch(0));
    if (!PrefsSettings::Instance()) PrefsSettings::Initialise(PrefsSettings::CreateDefault());
    // The game scene builds its UI root; a scene without one gets it here.
    if (!SettingsPanel::Instance()) {
        UIController* ui = UIRoot::Build();
        ui->Initialise();
        ui->InitialisePages();
    }
    UIRoot::OpenSettings();
    world.Step(90);
    engine::GameObject* main = UiLayout::Find(SettingsPanel::Instance()->gameObject(), "Main");
    const Picture picture = RenderWorld::Render();
    bool failed = false;
    for (const char* name : {"Gear", "Sound", "Vibration", "ColourMarks", "Privacy"}) {
        engine::ui::UiRect rect = RectOf(main, name);
        EXPECT_GT(rect.width(), 40.0f) << name;
        // A white icon over a dark round face: much of the square inside the circle is dark, and
        // none of what lies beside the button is.
        double share = DarkShare(picture, rect.center(), rect.width() * 0.35f);
        EXPECT_GT(share, 0.3) << name << " is drawn in the panel colour at its rectangle";
        double beside = DarkShare(picture, {rect.max.x + 4.0f, rect.min.y + 6.0f}, 3.0f);
        EXPECT_EQ(beside, 0.0) << name << " stops at its rectangle";
        failed |= share <= 0.3 || beside > 0.0;
    }
    picture.KeepIf(failed || HasFailure(), "settings-column");

    const engine::ui::UiRect sound = RectOf(main, "Sound");
    engine::Input::QueueTap(sound.center());
    world.Step(3);
    EXPECT_EQ(PrefsSettings::GetFloat(PrefsSettings::Key::Volume), 0.0f);
    EXPECT_EQ(AudioController::GetVolume(), 0.0f);

    // The drawn icon changes with the state; the next button's face (opaque, so the moving
    // world behind it cannot show) stays as it was.
    const Picture muted = RenderWorld::Render();
    auto changed = [&](const engine::ui::UiRect& rect, float share) {
        glm::vec2 c = rect.center(), half = rect.size() * share;
        int count = 0;
        for (int y = static_cast<int>(c.y - half.y); y < static_cast<int>(c.y + half.y); ++y)
            for (int x = static_cast<int>(c.x - half.x); x < static_cast<int>(c.x + half.x); ++x) {
                int row = RenderWorld::HEIGHT - 1 - y;
                if (!glm::all(glm::lessThanEqual(glm::abs(muted.At(x, row) - picture.At(x, row)), glm::vec3(0.004f))))
                    ++count;
            }
        return count;
    };
    EXPECT_GT(changed(sound, 0.3f), 50) << "the sound-off icon is drawn";
    EXPECT_EQ(changed(RectOf(main, "Vibration"), 0.3f), 0);
    muted.KeepIf(HasFailure(), "settings-column-muted");
}

}  // namespace
}  // namespace curbside::test
