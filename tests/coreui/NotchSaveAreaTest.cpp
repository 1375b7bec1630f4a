/*
 * Checks that NotchSaveArea turns the screen's safe area into panel anchors, as fractions of the
 * screen size, and keeps a strip free at the bottom. Screen size and insets are set first, then
 * the root is made, the panels listed and the controller initialised. The registry and the last
 * applied area are reached through static calls, so the tests share them through NotchSaveArea
 * rather than through an object of their own.
 */
#include "UiTestWorld.h"

#include "core/ui/NotchSaveArea.h"

#include <string>

namespace coreuitest {
namespace {

using curbside::NotchSaveArea;

struct SafeCase {
    // Becomes the suffix of the generated test name, so it must be unique and hold only letters,
    // digits or underscores.
    const char* name;
    int width, height;
    // In screen pixels, in the same order as the arguments of SetSafeAreaInsets.
    glm::vec4 insets;  // left, bottom, right, top
    bool conformX, conformY;
    glm::vec2 anchorMin, anchorMax;
};

class NotchSaveAreaTest : public UiTestWorld, public ::testing::WithParamInterface<SafeCase> {
protected:
    engine::ui::RectTransform* Panel(const char* name) {
        engine::GameObject* object = engine::GameObject::Create(name, root->transform());
        auto* rect = object->AddComponent<engine::ui::RectTransform>();
        rect->Stretch();
        return rect;
    }
};

TEST_P(NotchSaveAreaTest, PanelsTakeTheSafeAreaAboveTheBannerStrip) {
    const SafeCase& c = GetParam();
    engine::Screen::SetSize(c.width, c.height);
    engine::Screen::SetSafeAreaInsets(c.insets.x, c.insets.y, c.insets.z, c.insets.w);
    MakeRoot();
    // One panel is listed before initialisation and the other registered after it. No frame runs
    // before the checks, so registering must set the anchors at once.
    auto* authored = Panel("Authored");
    controller->notchSaveArea.safePanels = {authored};
    controller->notchSaveArea.conformX = c.conformX;
    controller->notchSaveArea.conformY = c.conformY;
    InitialiseController();
    auto* registered = Panel("Registered later");
    NotchSaveArea::RegisterRectTransform(registered);
    for (auto* rect : {authored, registered}) {
        EXPECT_NEAR(rect->anchorMin().x, c.anchorMin.x, 1e-6f);
        EXPECT_NEAR(rect->anchorMin().y, c.anchorMin.y, 1e-6f);
        EXPECT_NEAR(rect->anchorMax().x, c.anchorMax.x, 1e-6f);
        EXPECT_NEAR(rect->anchorMax().y, c.anchorMax.y, 1e-6f);
    }
}

// The strip is 80 pixels and sits on top of the bottom inset: RoundedCorners gives (40 + 80) /
// 2000 = 0.06 below and (2000 - 100) / 2000 = 0.95 above. Without conformY the insets are dropped
// but the strip stays, so the bottom is 80 / 2000 = 0.04 and the top 1.
INSTANTIATE_TEST_SUITE_P(
    Screens, NotchSaveAreaTest,
    ::testing::Values(
        SafeCase{"FullScreen", 1080, 1920, glm::vec4(0.0f), true, true, {0.0f, 80.0f / 1920.0f}, {1.0f, 1.0f}},
        SafeCase{"Notch", 1080, 1920, {0, 0, 0, 120}, true, true, {0.0f, 80.0f / 1920.0f}, {1.0f, 1800.0f / 1920.0f}},
        SafeCase{"RoundedCorners", 1000, 2000, {50, 40, 50, 100}, true, true, {0.05f, 0.06f}, {0.95f, 0.95f}},
        SafeCase{"NotConformingX", 1000, 2000, {50, 40, 50, 100}, false, true, {0.0f, 0.06f}, {1.0f, 0.95f}},
        SafeCase{"NotConformingY", 1000, 2000, {50, 40, 50, 100}, true, false, {0.05f, 0.04f}, {0.95f, 1.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

class NotchSaveAreaRefreshTest : public UiTestWorld {};

TEST_F(NotchSaveAreaRefreshTest, AChangedScreenIsFollowedAndDestroyedPanelsArePruned) {
    MakeRoot();
    engine::GameObject* keptObject = engine::GameObject::Create("Kept", root->transform());
    auto* kept = keptObject->AddComponent<engine::ui::RectTransform>();
    engine::GameObject* goneObject = engine::GameObject::Create("Gone", root->transform());
    auto* gone = goneObject->AddComponent<engine::ui::RectTransform>();
    controller->notchSaveArea.safePanels = {kept, gone};
    InitialiseController();
    // An exact count, so it also fails if panels from an earlier test are still registered.
    EXPECT_EQ(NotchSaveArea::RegisteredCount(), 2u);
    engine::Destroy(goneObject);
    Frames(1);
    engine::Screen::SetSafeAreaInsets(0, 0, 0, 192);
    Frames(1);  // the controller's update notices
    // A top inset of 192 on a height of 1920 leaves 1728 / 1920 = 0.9.
    EXPECT_NEAR(kept->anchorMax().y, 0.9f, 1e-6f);
    EXPECT_EQ(NotchSaveArea::RegisteredCount(), 1u);
    EXPECT_EQ(NotchSaveArea::LastSafeArea(), engine::Screen::safeArea());
    // Anchors are overwritten by hand so that a skipped refresh can be told from one that applied
    // the same values again. Refresh(false) leaves them because the screen is unchanged, while
    // Refresh(true) applies regardless.
    kept->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    NotchSaveArea::Refresh(false);
    EXPECT_EQ(kept->anchorMax().y, 1.0f) << "nothing changed, nothing applied";
    NotchSaveArea::Refresh(true);
    EXPECT_NEAR(kept->anchorMax().y, 0.9f, 1e-6f);
}

}  // namespace
}  // namespace coreuitest
