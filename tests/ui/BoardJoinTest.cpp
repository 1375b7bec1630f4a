// The UI and the board share the pointer: a press the UI takes never reaches a passenger.

#include "../flow/BoardWorld.h"
#include "board/BaseCharacterBehavior.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace curbside {
namespace {

using test::BoardWorld;

// A red passenger with its exit straight ahead, and a full-screen button over the board.
TEST(BoardJoin, AButtonOverAPassengerTakesThePressUnlessItsGroupLetsItThrough) {
    // The pass with blocks off is the control: it proves that the same tap does move the passenger
    // when nothing takes it. Board and UI are built anew in each pass, so a passenger that has
    // moved does not affect the other one.
    for (bool blocks : {true, false}) {
        engine::LogCapture log;
        BoardWorld board;
        ASSERT_TRUE(board.Launch({R"({"width": 1, "height": 2, "grid": [".", "R"], "busSpawnQueue": ["Block_Red"]})"}));
        // The second string of the grid is row 1, so "R" stands at {0, 1} and the free cell at {0,
        // 0}.
        auto* red = BoardWorld::At<BaseCharacterBehavior>({0, 1});
        ASSERT_NE(red, nullptr);

        auto* root = engine::GameObject::Create("UI");
        root->AddComponent<engine::ui::RectTransform>();
        root->AddComponent<engine::ui::Canvas>();
        root->AddComponent<engine::ui::CanvasScaler>();
        root->AddComponent<engine::ui::GraphicRaycaster>();
        auto* cover = engine::GameObject::Create("Cover", root->transform());
        cover->AddComponent<engine::ui::RectTransform>()->Stretch();
        cover->AddComponent<engine::ui::Image>()->SetColor({0, 0, 0, 0.2f});
        int clicks = 0;
        cover->AddComponent<engine::ui::Button>()->AddListener([&] { ++clicks; });
        cover->AddComponent<engine::ui::CanvasGroup>()->blocksRaycasts = blocks;

        BoardWorld::TapCell({0, 1});
        board.Step(1);
        // Checked straight after the step that handles the press, because the answer holds for one
        // frame.
        EXPECT_EQ(engine::ui::EventSystem::PressTakenThisFrame(), blocks);
        EXPECT_EQ(red->IsMovementActive(), !blocks) << (blocks ? "the passenger stays" : "the tap reaches the board");
        // The click is counted two steps later than the press, which leaves time for the tap's
        // release.
        board.Step(2);
        EXPECT_EQ(clicks, blocks ? 1 : 0);
    }
}

}  // namespace
}  // namespace curbside
