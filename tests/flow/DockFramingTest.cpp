// The dock is where every decision shows, so on a phone it must read at least as well as the
// board: for every shipped level at 540 x 960 each pad is at least a finger wide on screen and a
// passenger standing in the dock is drawn no smaller than the passengers on the board.

#include "../render/RenderWorld.h"
#include "board/BaseCharacterBehavior.h"
#include "dock/BusBehavior.h"
#include "dock/DockBehavior.h"
#include "dock/EnvironmentBehavior.h"
#include "dock/SlotBehavior.h"
#include "dock/SlotCase.h"
#include "engine/MeshRenderer.h"
#include "engine/SpriteRenderer.h"
#include "flow/BoardCamera.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace curbside::test {
namespace {

constexpr int SHIPPED_LEVELS = 40;
constexpr float MIN_PAD_PIXELS = 44.0f;  // a fingertip on a 540 px wide phone picture

class DockGame {
public:
    explicit DockGame(int levelIndex) {
        engine::Screen::SetSize(540, 960);
        engine::GameObject* services = engine::GameObject::Create("Initialiser");
        engine::DontDestroyOnLoad(services);
        TweenInitModule::Load().CreateComponent(services);
        GameSceneOptions options;
        options.startLevelIndex = levelIndex;
        options.page = "game";
        std::string error;
        built = BuildGameScene(options, error);
        EXPECT_TRUE(built) << error;
        if (built) world.Step(60);  // the buses have pulled in, the page is up
    }
    RenderWorld world;
    bool built = false;
};

// The on-screen height, in pixels, of everything a passenger draws.
float ScreenHeight(const BaseCharacterBehavior& passenger) {
    const engine::Camera& camera = *engine::Camera::main();
    float low = 1e9f, high = -1e9f;
    for (const engine::MeshRenderer* mesh : passenger.gameObject()->GetComponentsInChildren<engine::MeshRenderer>()) {
        if (!mesh->isVisible()) continue;
        glm::mat4 m = glm::translate(mesh->transform()->localToWorldMatrix(), mesh->meshOffset);
        m = glm::scale(m, mesh->meshScale);
        for (float x : {-0.5f, 0.5f})
            for (float y : {-0.5f, 0.5f})
                for (float z : {-0.5f, 0.5f}) {
                    const glm::vec3 s = camera.WorldToScreenPoint(glm::vec3(m * glm::vec4(x, y, z, 1.0f)));
                    low = std::min(low, s.y), high = std::max(high, s.y);
                }
    }
    return high > low ? high - low : 0.0f;
}

// The narrowest pad across, in pixels: its left and right edges through its centre.
float NarrowestPad() {
    const engine::Camera& camera = *engine::Camera::main();
    float narrowest = 1e9f;
    for (const SlotBehavior* slot : DockBehavior::Slots()) {
        const engine::SpriteRenderer* pad = slot->backImage;
        if (!pad) continue;
        const glm::mat4& m = pad->transform()->localToWorldMatrix();
        const glm::vec3 left(m * glm::vec4(-pad->size.x / 2.0f, 0.0f, 0.0f, 1.0f));
        const glm::vec3 right(m * glm::vec4(pad->size.x / 2.0f, 0.0f, 0.0f, 1.0f));
        narrowest =
            std::min(narrowest, std::abs(camera.WorldToScreenPoint(right).x - camera.WorldToScreenPoint(left).x));
    }
    return narrowest;
}

// Standing on the board in plain view (not under a crate, whose box draws taller than any
// passenger).
bool IsPlainPassenger(const BaseCharacterBehavior& passenger) {
    return passenger.gameObject()->activeInHierarchy() && !passenger.SpecialEffect();
}

// A passenger from the board, put into the dock with no bus at the stop to take it away.
BaseCharacterBehavior* SendOneToTheDock() {
    EnvironmentBehavior::RemoveCollectingBus();
    for (LevelElementBehavior* element : LevelController::LevelElements()) {
        auto* passenger = dynamic_cast<BaseCharacterBehavior*>(element);
        if (passenger && IsPlainPassenger(*passenger)) {
            LevelController::OnElementSubmittedToSlot(passenger, true);
            return passenger;
        }
    }
    return nullptr;
}

TEST(DockFramingTest, OnEveryShippedLevelThePadsAreFingerWideAndTheDockDrawsPassengersNoSmaller) {
    for (int level = 0; level < SHIPPED_LEVELS; ++level) {
        DockGame game(level);
        ASSERT_TRUE(game.built);
        const std::string where = "level " + std::to_string(level + 1);
        ASSERT_FALSE(DockBehavior::Slots().empty()) << where;
        EXPECT_GE(NarrowestPad(), MIN_PAD_PIXELS) << where;

        float tallestOnBoard = 0.0f;
        for (LevelElementBehavior* element : LevelController::LevelElements())
            if (auto* passenger = dynamic_cast<BaseCharacterBehavior*>(element))
                if (IsPlainPassenger(*passenger)) tallestOnBoard = std::max(tallestOnBoard, ScreenHeight(*passenger));
        ASSERT_GT(tallestOnBoard, 0.0f) << where;

        BaseCharacterBehavior* waiting = SendOneToTheDock();
        ASSERT_NE(waiting, nullptr) << where;
        game.world.Step(30);  // in its slot, turned to face the road
        ASSERT_EQ(DockBehavior::Slots().front()->GetSlotCase()
                      ? DockBehavior::Slots().front()->GetSlotCase()->Behavior()
                      : nullptr,
                  waiting)
            << where;
        const float inDock = ScreenHeight(*waiting);
        EXPECT_GE(inDock, tallestOnBoard) << where << ": a passenger in the dock is drawn smaller than on the board";
    }
}

}  // namespace
}  // namespace curbside::test
