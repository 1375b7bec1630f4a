// The tutorial pointer as the player sees it on the shipped first level, drawn by the renderer
// under the offscreen video driver: a white hand with a dark rim drawn over the world where the
// pointer stands, the pointed passenger left in view, and nothing of it once it is hidden.
// CURBSIDE_SCREEN_TEST_KEEP=1 keeps the pictures (CURBSIDE_SCREEN_TEST_DIR says where).

#include "../render/UiOverlay.h"
#include "board/LevelElementBehavior.h"
#include "engine/Animator.h"
#include "engine/ui/RectTransform.h"
#include "powerups/LevelTutorial.h"
#include "powerups/TutorialCanvasController.h"

#include <gtest/gtest.h>

namespace curbside::test {
namespace {

constexpr int MARGIN = 3;  // pixels of filtering around the hand's rectangle

engine::ui::RectTransform* PointerPart(const char* name) {
    TutorialCanvasController* overlay = TutorialCanvasController::Instance();
    if (!overlay || !overlay->pointerAnimator) return nullptr;
    for (engine::Transform* child : overlay->pointerAnimator->gameObject()->transform()->Children())
        if (child->gameObject()->name() == name) return child->gameObject()->GetComponent<engine::ui::RectTransform>();
    return nullptr;
}

class TutorialScreen : public ::testing::Test {
protected:
    void SetUp() override { UiOverlay::Install(); }
    void TearDown() override { UiOverlay::Remove(); }
};

TEST_F(TutorialScreen, TheFirstLevelShowsAWhiteHandOverTheFirstPassengerAndHidesNothingOfIt) {
    RenderWorld world;
    ASSERT_TRUE(world.Launch(0));
    world.Step(30);
    ASSERT_TRUE(TutorialCanvasController::IsPointerShown());
    LevelElementBehavior* first = LevelController::GetLevelElement({0, 0});
    ASSERT_NE(first, nullptr);
    engine::ui::RectTransform* hand = PointerPart(TutorialCanvasController::HAND_NAME);
    engine::ui::RectTransform* ring = PointerPart(TutorialCanvasController::RING_NAME);
    ASSERT_NE(hand, nullptr);
    ASSERT_NE(ring, nullptr);
    const Picture with = RenderWorld::Render();
    const engine::ui::UiRect area{glm::min(hand->WorldRect().min, ring->WorldRect().min),
                                  glm::max(hand->WorldRect().max, ring->WorldRect().max)};
    TutorialCanvasController::ResetPointer();
    const Picture without = RenderWorld::Render();

    // Every changed pixel lies where the hand and its tap ring are; there, white and a dark rim.
    int changedOutside = 0, white = 0, dark = 0;
    for (int y = 0; y < with.height; ++y)
        for (int x = 0; x < with.width; ++x) {
            glm::vec3 a = with.At(x, y), b = without.At(x, y);
            if (glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(0.004f)))) continue;
            glm::vec2 ui(static_cast<float>(x) + 0.5f, static_cast<float>(RenderWorld::HEIGHT - y) - 0.5f);
            bool inside = ui.x >= area.min.x - MARGIN && ui.x <= area.max.x + MARGIN && ui.y >= area.min.y - MARGIN &&
                          ui.y <= area.max.y + MARGIN;
            if (!inside) {
                ++changedOutside;
                continue;
            }
            white += glm::all(glm::greaterThan(a, glm::vec3(0.95f)));
            dark += glm::all(glm::lessThan(a, glm::vec3(0.25f)));
        }
    EXPECT_EQ(changedOutside, 0);
    EXPECT_GT(white, 800) << "the hand is drawn in white";
    EXPECT_GT(dark, 200) << "with a dark rim";

    // The fingertip stands over the passenger's head, and the passenger stays in view.
    glm::vec3 head = first->transform()->position();
    head.y = LevelTutorial::POINTER_HEIGHT;
    glm::ivec2 tip = Picture::Project(*engine::Camera::main(), head);
    glm::ivec2 body = Picture::Project(*engine::Camera::main(), first->transform()->position() + glm::vec3(0, 0.6f, 0));
    EXPECT_LT(body.y, with.height);
    EXPECT_GT(body.y, tip.y) << "the hand is above the passenger on the screen";
    EXPECT_EQ(with.At(body.x, body.y), without.At(body.x, body.y)) << "the passenger's body is not covered";
    with.KeepIf(HasFailure(), "tutorial-pointer");
}

}  // namespace
}  // namespace curbside::test
