/*
 * Checks the screen overlay that Overlay shows and hides through one current panel. Initialising
 * the controller picks a panel found under the root or builds a temporary DummyOverlayPanel when
 * there is none, so children and their fields must be set up before that call. Show and Hide then
 * run over simulated time and call back when finished. The swap cases also check how an alpha
 * gradient decides the size and resting place of a sliding image.
 */
#include "UiTestWorld.h"

#include "core/ui/DummyOverlayPanel.h"
#include "core/ui/FadeOverlayPanel.h"
#include "core/ui/Overlay.h"
#include "core/ui/SwapOverlayPanel.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiTextures.h"

#include <string>

namespace coreuitest {
namespace {

using curbside::Overlay;

class OverlayTest : public UiTestWorld {};

TEST_F(OverlayTest, WithoutAPanelATempOverlayIsBuiltAtOrder999WithItsCanvasOff) {
    MakeRoot();
    AddPage<PageA>("Page A");
    InitialiseController();
    engine::Transform* temp = root->transform()->Find(Overlay::TEMP_OVERLAY_NAME);
    ASSERT_NE(temp, nullptr);
    auto* canvas = temp->gameObject()->GetComponent<engine::ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->overrideSorting);
    EXPECT_EQ(canvas->sortingOrder, 999);
    EXPECT_FALSE(canvas->enabled());
    EXPECT_NE(temp->gameObject()->GetComponent<engine::ui::GraphicRaycaster>(), nullptr);
    // Anchors from 0 to 1 with no size delta make the overlay fill its parent at whatever size
    // that has.
    auto* rect = temp->gameObject()->GetComponent<engine::ui::RectTransform>();
    EXPECT_EQ(rect->anchorMin(), glm::vec2(0.0f));
    EXPECT_EQ(rect->anchorMax(), glm::vec2(1.0f));
    EXPECT_EQ(rect->sizeDelta(), glm::vec2(0.0f));
    engine::Transform* image = temp->Find(curbside::DummyOverlayPanel::IMAGE_NAME);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->gameObject()->GetComponent<engine::ui::Image>()->color(), glm::vec4(0.0f));
}

TEST_F(OverlayTest, TheTempOverlayFadesInWhileShownAndSwitchesItsCanvasOffAfterHiding) {
    MakeRoot();
    InitialiseController();
    auto* dummy = dynamic_cast<curbside::DummyOverlayPanel*>(Overlay::Panel());
    ASSERT_NE(dummy, nullptr);
    // Counters rather than flags, so a callback that fires twice is caught as well.
    int shown = 0, hidden = 0;
    Overlay::Show(0.5f, [&] { ++shown; });
    EXPECT_TRUE(dummy->canvas()->enabled());
    // Half of the 0.5 second fade puts alpha near 0.5. The wide limits allow for time advancing in
    // whole frames, and the later waits overshoot the end for the same reason.
    Seconds(0.25);
    EXPECT_GT(dummy->image()->alpha(), 0.3f);
    EXPECT_LT(dummy->image()->alpha(), 0.7f);
    Seconds(0.4);
    EXPECT_EQ(shown, 1);
    EXPECT_FLOAT_EQ(dummy->image()->alpha(), 1.0f);
    Overlay::Hide(0.5f, [&] { ++hidden; });
    // Switching the canvas off at the start of Hide would make the overlay vanish at once instead
    // of fading out.
    EXPECT_TRUE(dummy->canvas()->enabled()) << "on until the fade is done";
    Seconds(0.65);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(dummy->canvas()->enabled());
    EXPECT_FLOAT_EQ(dummy->image()->alpha(), 0.0f);
}

TEST_F(OverlayTest, TheFirstChildWithAPanelIsTakenAndFadesInUnscaledTime) {
    MakeRoot();
    engine::GameObject* object = engine::GameObject::Create("Fade", root->transform());
    object->AddComponent<engine::ui::Canvas>();
    auto* fade = object->AddComponent<curbside::FadeOverlayPanel>();
    InitialiseController();
    // The child's own panel is used, so no temporary overlay may be built beside it.
    EXPECT_EQ(Overlay::Panel(), fade);
    EXPECT_EQ(root->transform()->Find(Overlay::TEMP_OVERLAY_NAME), nullptr);
    ASSERT_NE(fade->canvasGroup(), nullptr);
    EXPECT_EQ(fade->canvasGroup()->alpha, 0.0f);
    EXPECT_FALSE(object->GetComponent<engine::ui::Canvas>()->enabled());
    // With the scale at 0 scaled time stands still, so the fade can only finish if it runs on
    // unscaled time.
    engine::Time::SetTimeScale(0.0f);
    bool done = false;
    Overlay::Show(0.25f, [&] { done = true; });
    Seconds(0.35);
    EXPECT_TRUE(done) << "the overlay runs while the game is paused";
    EXPECT_EQ(fade->canvasGroup()->alpha, 1.0f);
    // The scale is static state. No fatal assertion follows the line that zeroes it, so a failed
    // check above still reaches this reset.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(OverlayTest, ClearingStopsTheFadeAndTakesTheTempOverlayAway) {
    MakeRoot();
    InitialiseController();
    bool done = false;
    Overlay::Show(0.5f, [&] { done = true; });
    Overlay::Clear();
    // Waits past the 0.5 second fade, so a callback that Clear had merely delayed would show up
    // here.
    Seconds(0.75);
    EXPECT_FALSE(done);
    EXPECT_EQ(root->transform()->Find(Overlay::TEMP_OVERLAY_NAME), nullptr);
    // With no panel left, Show must call back before it returns, as no time passes before the
    // check.
    Overlay::Show(0.5f, [&] { done = true; });
    EXPECT_TRUE(done) << "without a panel the caller is not left waiting";
}

struct SwapCase {
    const char* name;
    std::vector<engine::Gradient::AlphaKey> alphas;
    int width, height;
    // Expected height and vertical centre as multiples of the canvas height, so one row holds for
    // any canvas size.
    float sizeYOverHeight;
    float centerYOverHeight;
};

class SwapOverlayTest : public UiTestWorld, public ::testing::WithParamInterface<SwapCase> {};

TEST_P(SwapOverlayTest, TheOpaqueBandCoversTheCanvasAtTheCentre) {
    const SwapCase& c = GetParam();
    engine::Screen::SetSize(c.width, c.height);
    MakeRoot();
    engine::GameObject* object = engine::GameObject::Create("Swap", root->transform());
    object->AddComponent<engine::ui::Canvas>();
    engine::GameObject* imageObject = engine::GameObject::Create("Image", object->transform());
    auto* swap = object->AddComponent<curbside::SwapOverlayPanel>();
    // The image, scaler and gradient must be in place before InitialiseController, since the sizes
    // and texture are checked right after it.
    swap->image = imageObject->AddComponent<engine::ui::RawImage>();
    swap->scaler = root->GetComponent<engine::ui::CanvasScaler>();
    // Both colour keys are the same grey, which leaves alpha as the only thing that varies between
    // the cases.
    swap->gradient = engine::Gradient({{0.0f, glm::vec3(0.2f)}, {1.0f, glm::vec3(0.2f)}}, c.alphas);
    InitialiseController();
    const float H = swap->CanvasSize().y;
    EXPECT_NEAR(swap->size().y, c.sizeYOverHeight * H, 1e-2f);
    EXPECT_NEAR(swap->size().x, swap->CanvasSize().x + 10.0f, 1e-3f);
    EXPECT_NEAR(swap->center().x, 0.0f, 1e-6f);
    EXPECT_NEAR(swap->center().y, c.centerYOverHeight * H, 1e-2f);
    auto* rect = swap->image->rectTransform();
    // The image waits one full image height up, stops at its centre value when shown and leaves to
    // one height down when hidden, so it crosses the screen in a single direction.
    EXPECT_EQ(rect->anchoredPosition(), glm::vec2(0.0f, swap->size().y));
    EXPECT_EQ(rect->sizeDelta(), swap->size());
    // The gradient varies only along the height, so a texture one pixel wide is enough. Clamping
    // keeps filtering at one end from mixing in the colour of the other.
    const auto* texture = engine::ui::UiTextures::Find(swap->image->texture);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 1);
    EXPECT_EQ(texture->height, 100);
    EXPECT_TRUE(texture->clamp);

    bool shown = false;
    curbside::Overlay::Show(0.5f, [&] { shown = true; });
    Seconds(0.6);
    EXPECT_TRUE(shown);
    EXPECT_NEAR(rect->anchoredPosition().y, swap->center().y, 1e-2f);
    curbside::Overlay::Hide(0.5f, {});
    Seconds(0.6);
    EXPECT_NEAR(rect->anchoredPosition().y, -swap->size().y, 1e-2f);
}

// The height is the canvas height divided by the opaque share of the gradient: keys at 0.25 and
// 0.75 give 1 / 0.5 = 2. LowerHalf is opaque from 0 to 0.5, so its band centre is 0.25 and the
// offset (0.25 - 0.5) * 2 = -0.5. With no opaque key, or a single one, the band has no width to
// divide by, and the image takes the plain canvas height, centred.
INSTANTIATE_TEST_SUITE_P(
    Gradients, SwapOverlayTest,
    ::testing::Values(
        SwapCase{"QuarterToThreeQuarters",
                 {{0.0f, 0.0f}, {0.25f, 1.0f}, {0.75f, 1.0f}, {1.0f, 0.0f}},
                 1080,
                 1920,
                 2.0f,
                 0.0f},
        SwapCase{"NeverOpaque", {{0.0f, 0.0f}, {1.0f, 0.5f}}, 1080, 1920, 1.0f, 0.0f},
        SwapCase{"LowerHalf", {{0.0f, 1.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}}, 1080, 1920, 2.0f, -0.5f},
        SwapCase{"OneOpaqueKeyCoversWhole", {{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}}, 1080, 1920, 1.0f, 0.0f},
        SwapCase{"Tablet", {{0.0f, 0.0f}, {0.25f, 1.0f}, {0.75f, 1.0f}, {1.0f, 0.0f}}, 1200, 1920, 2.0f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// The expected sizes fit a 1080 by 1920 reference. At 1200 by 1920 the screen is wider in
// proportion, so the height stays 1920 and the width grows to 1200. At 540 by 1200 it is narrower,
// so the width stays 1080 and the height becomes 1200 * 1080 / 540 = 2400.
TEST_F(OverlayTest, ATabletCanvasKeepsTheReferenceHeight) {
    engine::Screen::SetSize(1200, 1920);
    MakeRoot();
    InitialiseController();
    auto* scaler = root->GetComponent<engine::ui::CanvasScaler>();
    glm::vec2 tablet = curbside::SwapOverlayPanel::CanvasSizeFor(scaler);
    EXPECT_NEAR(tablet.x, 1200.0f, 1e-3f);
    EXPECT_NEAR(tablet.y, 1920.0f, 1e-3f);
    engine::Screen::SetSize(540, 1200);
    // Initialises again after the resize, so the second reading is taken with the controller set
    // up for the new screen.
    controller->Initialise();
    glm::vec2 tall = curbside::SwapOverlayPanel::CanvasSizeFor(scaler);
    EXPECT_NEAR(tall.x, 1080.0f, 1e-3f);
    EXPECT_NEAR(tall.y, 2400.0f, 1e-3f);
}

}  // namespace
}  // namespace coreuitest
