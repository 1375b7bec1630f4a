/*
 * Checks the numbers the UI places things by: world rectangles, canvas scale, sorting order and
 * the screen's safe area. World rectangles come out in screen pixels, so they combine the anchors
 * and pivot, the local scales up the chain and the canvas factor for the screen size. They are
 * brought up to date by a refresh or by RecomputeNow(), and the tests call one of these after a
 * change before reading them. The screen is static state, which its test sets directly and resets
 * at the end.
 */
#include "UiTestWorld.h"

#include "engine/Input.h"
#include "engine/ui/CanvasScaler.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;
using curbside::test::UiTestWorld;

namespace {

// The defaults describe a 100 x 100 box centred in its parent, which is what an empty {} in the
// cases stands for. The size delta is added to the span between the anchors, so it is the size
// itself only when both anchors coincide.
struct Placement {
    glm::vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, position{0.0f}, sizeDelta{100.0f};
    float scale = 1.0f;
};

// Sets every value, so nothing from the helper that created the object remains. The scale belongs
// to the transform and not to the rectangle.
void Apply(GameObject* object, const Placement& p) {
    auto* rect = object->GetComponent<RectTransform>();
    rect->SetAnchors(p.anchorMin, p.anchorMax);
    rect->SetPivot(p.pivot);
    rect->SetAnchoredPosition(p.position);
    rect->SetSizeDelta(p.sizeDelta);
    object->transform()->SetLocalScale({p.scale, p.scale, 1.0f});
}

void ExpectRect(const UiRect& actual, const UiRect& expected, const char* name) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f) << name;
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f) << name;
    EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3f) << name;
    EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3f) << name;
}

}  // namespace

// Screen pixels of a child (and of its parent's child, when given) from anchors, pivot, position,
// size and the local scales up the chain; 1080 x 1920 is one pixel a unit, 540 x 960 half.
TEST(RectTransform, WorldRectanglesFollowAnchorsPivotSizeAndScale) {
    struct Case {
        const char* name;
        glm::ivec2 screen;
        Placement parent;
        bool nested;
        Placement child;
        UiRect expected;
    };
    // Anchors at opposite corners and no size delta: exactly as large as the parent, here the
    // whole screen.
    const Placement stretch{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
    // Top centre: the anchor is at (540, 1920), the position lowers it to (540, 1800), and 600 x
    // 160 about that point gives (240, 1720) to (840, 1880). Inherited scale: the parent's 400
    // units become 800 pixels and end at (940, 1360), where the child's corner is pinned; its 100
    // units become 200, so it starts at (740, 1160).
    const Case cases[] = {
        {"centred by default", {1080, 1920}, stretch, false, {}, {{490, 910}, {590, 1010}}},
        {"top centre",
         {1080, 1920},
         stretch,
         false,
         {{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -120}, {600, 160}},
         {{240, 1720}, {840, 1880}}},
        {"stretched with margins",
         {1080, 1920},
         stretch,
         false,
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}},
         {{50, 100}, {1030, 1820}}},
        {"lower-left pivot",
         {1080, 1920},
         stretch,
         false,
         {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}},
         {{10, 20}, {110, 70}}},
        {"nested at the parent's upper-right corner",
         {1080, 1920},
         {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 400}},
         true,
         {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50}},
         {{450, 450}, {500, 500}}},
        {"scaled about its pivot",
         {1080, 1920},
         stretch,
         false,
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {200, 200}, 0.5f},
         {{540, 960}, {640, 1060}}},
        {"the parent's scale is inherited",
         {1080, 1920},
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}, 2.0f},
         true,
         {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100}},
         {{740, 1160}, {940, 1360}}},
        {"half-size screen",
         {540, 960},
         stretch,
         false,
         {{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -120}, {600, 160}},
         {{120, 860}, {420, 940}}},
    };
    for (const Case& c : cases) {
        UiTestWorld world(c.screen.x, c.screen.y);
        auto* parent = UiTestWorld::Rect("Parent", world.root, {0, 0}, {0, 0});
        Apply(parent, c.parent);
        // When not nested, the parent is only a sibling and must have no influence on the child.
        auto* child = UiTestWorld::Rect("Child", c.nested ? parent : world.root, {0, 0}, {0, 0});
        Apply(child, c.child);
        UiSystem::Refresh();
        ExpectRect(child->GetComponent<RectTransform>()->WorldRect(), c.expected, c.name);
        // The same rectangle at once, without a refresh in between.
        auto* again = child->GetComponent<RectTransform>();
        // Moved away and back because setting the value it already has would change nothing and
        // leave nothing to recompute. The second call restores the position but the rectangle
        // still has to be worked out again.
        again->SetAnchoredPosition(c.child.position + glm::vec2(1, 0));
        again->SetAnchoredPosition(c.child.position);
        again->RecomputeNow();
        ExpectRect(again->WorldRect(), c.expected, c.name);
    }
}

TEST(RectTransform, SizeScreenPointsAndVersions) {
    UiTestWorld world;
    auto* object = UiTestWorld::Rect("Box", world.root, {100, 200}, {300, 400});
    auto* rect = object->GetComponent<RectTransform>();
    const auto v0 = rect->Version();
    rect->SetSizeDelta({300, 400});
    EXPECT_EQ(rect->Version(), v0) << "a setter that changes nothing bumps nothing";
    // Axis 1 is the height. The lower edge stays at 200, so the upper one comes down from 600 to
    // 450.
    rect->SetSizeWithCurrentAnchors(1, 250);
    EXPECT_GT(rect->Version(), v0);
    EXPECT_FLOAT_EQ(rect->size().y, 250);
    UiSystem::Refresh();
    EXPECT_EQ(rect->WorldRect(), (UiRect{{100, 200}, {400, 450}}));
    // Measured from the lower-left corner at (100, 200): 150 - 100 = 50 and 260 - 200 = 60.
    const glm::vec2 local = rect->ScreenToLocal({150, 260});
    EXPECT_NEAR(local.x, 50, 1e-4f);
    EXPECT_NEAR(local.y, 60, 1e-4f);
    EXPECT_EQ(rect->RootCanvas(), world.root->GetComponent<Canvas>());
    EXPECT_EQ(rect->ParentRect(), world.root->GetComponent<RectTransform>());
    // Stretched, the size follows the parent (the whole reference screen here).
    rect->Stretch();
    // The size is right at once, without a refresh.
    EXPECT_FLOAT_EQ(rect->size().x, 1080);
    EXPECT_FLOAT_EQ(rect->size().y, 1920);
}

// A match of 0 follows the width, 1 the height, and values between blend the logarithms of the two
// ratios. For ratios 2 and 1 at one half this gives the square root of 2, about 1.41, where a
// plain average would give 1.5. A reference of zero cannot be divided by and yields 1.
TEST(CanvasScaler, FactorMatchesWidthOrHeightInLogSpace) {
    struct Case {
        glm::vec2 screen, reference;
        float match, expected;
    };
    const glm::vec2 ref = CanvasScaler::DEFAULT_REFERENCE;
    const Case cases[] = {
        {{1080, 1920}, ref, 0.0f, 1.0f},
        {{1200, 1920}, ref, 1.0f, 1.0f},
        {{540, 960}, ref, 0.0f, 0.5f},
        {{540, 960}, ref, 1.0f, 0.5f},
        {{1200, 1920}, ref, 0.0f, 1200.0f / 1080.0f},
        {{2160, 1920}, ref, 0.5f, std::sqrt(2.0f)},  // the geometric mean of 2 and 1
        {{1080, 1920}, {0, 0}, 0.0f, 1.0f},          // no reference: one pixel a unit
        {{1080, 1920}, ref, 7.0f, 1.0f},             // the match is clamped
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CanvasScaler::ScaleFactorFor(c.screen, c.reference, c.match), c.expected, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

TEST(Canvas, RootNestedAndSortingOrder) {
    UiTestWorld world(540, 960);
    // The page does not override sorting, so its own 7 is ignored and it reports the root's 3. The
    // overlay inside it does, and keeps its 999.
    auto* nested = UiTestWorld::MakeCanvas("Page", world.root->transform(), 7, false);
    auto* layer = UiTestWorld::MakeCanvas("Overlay", nested->transform(), 999, true);
    auto* rootCanvas = world.root->GetComponent<Canvas>();
    // Set after the nested canvases were made: they look the order up when asked.
    rootCanvas->sortingOrder = 3;
    EXPECT_TRUE(rootCanvas->isRootCanvas());
    EXPECT_FALSE(nested->GetComponent<Canvas>()->isRootCanvas());
    EXPECT_EQ(layer->GetComponent<Canvas>()->rootCanvas(), rootCanvas);
    // Two levels down, the factor is still the root's: 540 / 1080 = 0.5.
    EXPECT_FLOAT_EQ(layer->GetComponent<Canvas>()->scaleFactor(), 0.5f);
    EXPECT_EQ(nested->GetComponent<Canvas>()->EffectiveSortingOrder(), 3);
    EXPECT_EQ(layer->GetComponent<Canvas>()->EffectiveSortingOrder(), 999);
}

TEST(Screen, SafeAreaAndOrientation) {
    UiTestWorld world;
    Screen::SetSize(1000, 2000);
    EXPECT_EQ(Screen::safeArea(), glm::vec4(0, 0, 1000, 2000));
    Screen::SetSafeAreaInsets(10, 20, 30, 40);
    // The area is x, y, width and height. The first two insets move the origin, and each pair
    // comes off one dimension: 1000 - 10 - 30 = 960 and 2000 - 20 - 40 = 1940.
    EXPECT_EQ(Screen::safeArea(), glm::vec4(10, 20, 960, 1940));
    Screen::SetSize(2000, 1000);  // kept across a resize
    EXPECT_EQ(Screen::safeArea(), glm::vec4(10, 20, 1960, 940));
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Landscape);
    // The negative inset and the NaN count as 0, and 5000 is more than the width of 2000, so the
    // width ends at 0 while the height stays whole.
    Screen::SetSafeAreaInsets(-5, std::nanf(""), 5000, 0);  // nonsense never gives a negative area
    EXPECT_EQ(Screen::safeArea(), glm::vec4(0, 0, 0, 1000));
    Screen::SetSize(1000, 1000);
    // A square screen counts as portrait.
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
    Screen::ResetStatics();
    // The reset drops the insets along with the size.
    EXPECT_EQ(Screen::safeArea(), glm::vec4(0, 0, 540, 960));
}
