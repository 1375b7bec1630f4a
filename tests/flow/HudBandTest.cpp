// The menu's level label sits in the HUD strip, and the bus standing at the stop is drawn below
// it, never under it: for every shipped level on a phone, and for the smallest and the busiest
// board on the other screen shapes.

#include "../render/RenderWorld.h"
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

constexpr int SHIPPED_LEVELS = 40;
constexpr float TOLERANCE = 0.5f;  // pixels

struct Shape {
    const char* name;
    int width, height;
};

class MenuGame {
public:
    MenuGame(const Shape& shape, int levelIndex) {
        engine::Screen::SetSize(shape.width, shape.height);
        engine::GameObject* services = engine::GameObject::Create("Initialiser");
        engine::DontDestroyOnLoad(services);
        TweenInitModule::Load().CreateComponent(services);
        GameSceneOptions options;
        options.startLevelIndex = levelIndex;
        options.page = "menu";
        std::string error;
        built = BuildGameScene(options, error);
        EXPECT_TRUE(built) << error;
    }
    // The first bus has pulled in at the stop.
    bool BusAtTheStop() {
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
    float top = -1e9f;
    for (const engine::MeshRenderer* mesh : bus.gameObject()->GetComponentsInChildren<engine::MeshRenderer>()) {
        if (!mesh->isVisible()) continue;
        glm::mat4 m =
            glm::scale(glm::translate(mesh->transform()->localToWorldMatrix(), mesh->meshOffset), mesh->meshScale);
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
    const std::string where = std::string(shape.name) + " level " + std::to_string(level + 1);
    ASSERT_TRUE(game.BusAtTheStop()) << where;
    game.world.Step(30);  // the label has popped in
    engine::ui::RectTransform* label = PageTools::Rect(UIMainMenu::Instance()->gameObject(), "SafeZone/Level");
    ASSERT_NE(label, nullptr);
    label->RecomputeNow();
    const engine::ui::UiRect rect = label->WorldRect();
    const BoardCamera::Bands bands = BoardCamera::ScreenBands();
    EXPECT_GE(rect.min.y, bands.hudBottom - TOLERANCE) << where << ": the label hangs out of the HUD strip";
    EXPECT_LE(rect.max.y, bands.top + TOLERANCE) << where;
    const float busTop = TopOf(*EnvironmentBehavior::CollectingBus());
    EXPECT_LE(busTop, rect.min.y + TOLERANCE) << where << ": the label covers the bus at the stop";
}

TEST(HudBandTest, OnAPhoneTheMenusLevelLabelIsClearOfTheBusAtTheStopOnEveryShippedLevel) {
    for (int level = 0; level < SHIPPED_LEVELS; ++level) ExpectLabelClearOfTheBus({"phone", 540, 960}, level);
}

TEST(HudBandTest, OnOtherScreensTheLabelIsClearOfTheBusOnTheSmallestAndTheBusiestBoard) {
    for (const Shape& shape : {Shape{"large", 1080, 1920}, Shape{"tablet", 720, 960}, Shape{"wide", 1920, 1080}})
        for (int level : {0, SHIPPED_LEVELS - 1}) ExpectLabelClearOfTheBus(shape, level);
}

}  // namespace
}  // namespace curbside::test
