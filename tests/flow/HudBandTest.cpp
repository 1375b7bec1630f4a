// The menu's level label sits in the HUD strip, and the bus standing at the stop is drawn below
// it, never under it: for every shipped level on a phone, and for the smallest and the busiest
// board on the other screen shapes.

#include "../render/RenderWorld.h"
#include "core/ui/SettingsButtonBase.h"
#include "core/ui/SettingsPanel.h"
#include "core/ui/UIRoot.h"
#include "dock/BusBehavior.h"
#include "dock/EnvironmentBehavior.h"
#include "engine/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "flow/BoardCamera.h"
#include "flow/PageTools.h"
#include "flow/UIMainMenu.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <string>

namespace curbside::test {
namespace {

// Level indexes run from 0 to 39. The count has to follow the shipped content, since the loops
// below and the choice of the last board depend on it.
constexpr int SHIPPED_LEVELS = 40;
// Leaves room for rounding when edges that should meet are compared.
constexpr float TOLERANCE = 0.5f;  // pixels

struct Shape {
    const char* name;
    int width, height;
};

// One whole game on the menu for one screen shape and level. The world is a member, so it exists
// before the constructor body creates objects in it, and it goes away with the game, which lets
// each loop turn start afresh.
class MenuGame {
public:
    MenuGame(const Shape& shape, int levelIndex) {
        // The size is set before the scene is built, so that the layout and the camera are fitted
        // to it.
        engine::Screen::SetSize(shape.width, shape.height);
        engine::GameObject* services = engine::GameObject::Create("Initialiser");
        engine::DontDestroyOnLoad(services);
        TweenInitModule::Load().CreateComponent(services);
        GameSceneOptions options;
        options.startLevelIndex = levelIndex;
        options.page = "menu";
        std::string error;
        built = BuildGameScene(options, error);
        // A fatal assertion returns from its function and cannot be used in a constructor, so the
        // failure is noted here and callers have to check built.
        EXPECT_TRUE(built) << error;
    }
    // The first bus has pulled in at the stop.
    bool BusAtTheStop() {
        // The bus is looked for before each step, so one that already stands there costs no frame.
        // After 900 frames without one the wait gives up.
        for (int frame = 0; frame < 900; ++frame) {
            const BusBehavior* bus = EnvironmentBehavior::CollectingBus();
            if (bus && !bus->IsDriving()) return true;
            world.Step(1);
        }
        return false;
    }
    RenderWorld world;
    bool built = false;
};

// The highest point, in pixels from the bottom, of everything the bus draws.
float TopOf(const BusBehavior& bus) {
    const engine::Camera& camera = *engine::Camera::main();
    // Starts far below any screen, so the first visible corner replaces it.
    float top = -1e9f;
    for (const engine::MeshRenderer* mesh : bus.gameObject()->GetComponentsInChildren<engine::MeshRenderer>()) {
        if (!mesh->isVisible()) continue;
        // Takes a unit cube to the world: scale first, then offset, then the object's own
        // transform. With scale 2 and offset 1 in y, the corner at 0.5 lands at 0.5 * 2 + 1 = 2 in
        // local space.
        glm::mat4 m =
            glm::scale(glm::translate(mesh->transform()->localToWorldMatrix(), mesh->meshOffset), mesh->meshScale);
        // All eight corners are projected, since the view decides which of them ends up highest on
        // the screen.
        for (float x : {-0.5f, 0.5f})
            for (float y : {-0.5f, 0.5f})
                for (float z : {-0.5f, 0.5f})
                    top = std::max(top, camera.WorldToScreenPoint(glm::vec3(m * glm::vec4(x, y, z, 1.0f))).y);
    }
    return top;
}

void ExpectLabelClearOfTheBus(const Shape& shape, int level) {
    MenuGame game(shape, level);
    ASSERT_TRUE(game.built);
    // Messages count levels from 1, the index from 0.
    const std::string where = std::string(shape.name) + " level " + std::to_string(level + 1);
    ASSERT_TRUE(game.BusAtTheStop()) << where;
    game.world.Step(30);  // the label has popped in
    engine::ui::RectTransform* label = PageTools::Rect(UIMainMenu::Instance()->gameObject(), "SafeZone/Level");
    ASSERT_NE(label, nullptr);
    // Brings the rectangle up to date before it is read.
    label->RecomputeNow();
    const engine::ui::UiRect rect = label->WorldRect();
    const BoardCamera::Bands bands = BoardCamera::ScreenBands();
    // Screen heights grow upwards from the bottom, so the label's lower edge is held against the
    // strip's lower edge and its upper edge against the top.
    EXPECT_GE(rect.min.y, bands.hudBottom - TOLERANCE) << where << ": the label hangs out of the HUD strip";
    EXPECT_LE(rect.max.y, bands.top + TOLERANCE) << where;
    const float busTop = TopOf(*EnvironmentBehavior::CollectingBus());
    // Only heights are compared: the bus has to stay below the label even where the two stand side
    // by side.
    EXPECT_LE(busTop, rect.min.y + TOLERANCE) << where << ": the label covers the bus at the stop";
}

TEST(HudBandTest, OnAPhoneTheMenusLevelLabelIsClearOfTheBusAtTheStopOnEveryShippedLevel) {
    // A fatal failure inside the helper ends that level only, and the loop goes on to the next.
    for (int level = 0; level < SHIPPED_LEVELS; ++level) ExpectLabelClearOfTheBus({"phone", 540, 960}, level);
}

TEST(HudBandTest, OnOtherScreensTheLabelIsClearOfTheBusOnTheSmallestAndTheBusiestBoard) {
    for (const Shape& shape : {Shape{"large", 1080, 1920}, Shape{"tablet", 720, 960}, Shape{"wide", 1920, 1080}})
        for (int level : {0, SHIPPED_LEVELS - 1}) ExpectLabelClearOfTheBus(shape, level);
}

// The opened settings column runs below the label: no button or its name pill cuts through it.
TEST(HudBandTest, TheOpenedSettingsColumnKeepsClearOfTheLevelLabel) {
    for (const Shape& shape : {Shape{"phone", 540, 960}, Shape{"tablet", 720, 960}, Shape{"wide", 1920, 1080}}) {
        MenuGame game(shape, 0);
        ASSERT_TRUE(game.built);
        game.world.Step(30);
        UIRoot::OpenSettings();
        // Gives the column time to open before its buttons are measured.
        game.world.Step(90);
        SettingsPanel* panel = SettingsPanel::Instance();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->IsActiveSettingsButton());
        engine::ui::RectTransform* label = PageTools::Rect(UIMainMenu::Instance()->gameObject(), "SafeZone/Level");
        ASSERT_NE(label, nullptr);
        label->RecomputeNow();
        const engine::ui::UiRect levelRect = label->WorldRect();
        int checked = 0;
        for (int i = 0; i < panel->ButtonCount(); ++i) {
            SettingsButtonBase* button = panel->ButtonAt(i);
            // Empty places and buttons that are not shown cannot cut through the label.
            if (!button || !button->gameObject()->activeInHierarchy()) continue;
            for (auto* rect : button->gameObject()->GetComponentsInChildren<engine::ui::RectTransform>()) {
                rect->RecomputeNow();
                const engine::ui::UiRect r = rect->WorldRect();
                // The comparisons are strict, so rectangles that merely share an edge do not
                // overlap: one ending at y = 800 is clear of a label starting at 800.
                const bool overlaps = r.min.x < levelRect.max.x && r.max.x > levelRect.min.x &&
                                      r.min.y < levelRect.max.y && r.max.y > levelRect.min.y;
                EXPECT_FALSE(overlaps) << shape.name << ": " << rect->gameObject()->name() << " of "
                                       << button->gameObject()->name() << " cuts through the level label";
                ++checked;
            }
        }
        // Without this the test would pass if the column had no visible buttons at all.
        EXPECT_GT(checked, 8) << shape.name;
    }
}

}  // namespace
}  // namespace curbside::test
