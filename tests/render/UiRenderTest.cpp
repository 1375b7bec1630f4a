// The UI drawn over the game scene by the renderer's overlay, under the offscreen video driver:
// a button's colour fills its rectangle and stops at its edges, a label's text lands inside its
// rectangle, clipping, raw textures and render targets, no UI leaves the picture untouched, and
// a UI that paints every pixel opaquely has the frame leave the world out, unseen.
// CURBSIDE_SCREEN_TEST_KEEP=1 keeps every picture (CURBSIDE_SCREEN_TEST_DIR says where).

#include "UiOverlay.h"
#include "core/ui/UIController.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTextures.h"

#include <gtest/gtest.h>

#include <string>

namespace curbside::test {
namespace {

using namespace engine::ui;

constexpr glm::vec3 BUTTON{0.8f, 0.0f, 0.8f};  // a colour the scene never shows

bool Near(glm::vec3 a, glm::vec3 b, float tolerance = 0.02f) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(tolerance)));
}

// A picture pixel's centre in UI coordinates (bottom-left origin).
glm::vec2 Centre(int x, int y) {
    return {static_cast<float>(x) + 0.5f, static_cast<float>(RenderWorld::HEIGHT - y) - 0.5f};
}

class UiRenderTest : public ::testing::Test {
protected:
    void SetUp() override { UiOverlay::Install(); }
    void TearDown() override { UiOverlay::Remove(); }

    // Level 1 with the game's own pages out of the picture (the HUD shows on level 1): what is
    // drawn over the world is the test's UI alone.
    static void LaunchWithoutPages(RenderWorld& world) {
        ASSERT_TRUE(world.Launch(0));
        ASSERT_NE(UIController::Instance(), nullptr) << "the game scene builds its UI root";
        UIController::Instance()->gameObject()->SetActive(false);
        world.Step(1);
    }
    // A root canvas over the whole screen (reference 1080 x 1920: two units a pixel here).
    static engine::GameObject* Root() {
        auto* root = engine::GameObject::Create("UI");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
        root->AddComponent<CanvasScaler>();
        return root;
    }
    static RectTransform* Place(engine::GameObject* object, glm::vec2 position, glm::vec2 size) {
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetAnchoredPosition(position);
        rect->SetSizeDelta(size);
        return rect;
    }
    // Pixels of the colour inside and outside a rectangle.
    static void Count(const Picture& picture, const UiRect& rect, glm::vec3 colour, int& inside, int& outside) {
        inside = outside = 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                if (!Near(picture.At(x, y), colour)) continue;
                (rect.Contains(Centre(x, y)) ? inside : outside)++;
            }
    }
};

TEST_F(UiRenderTest, ButtonAndLabelAreDrawnWhereTheirRectanglesSay) {
    RenderWorld world;
    LaunchWithoutPages(world);
    if (HasFatalFailure()) return;
    auto* root = Root();
    auto* button = engine::GameObject::Create("Button", root->transform());
    Place(button, {0, 0}, {400, 160});
    button->AddComponent<Image>()->SetColor(glm::vec4(BUTTON, 1.0f));
    auto* panel = engine::GameObject::Create("LabelPanel", root->transform());
    Place(panel, {0, 400}, {800, 160});
    panel->AddComponent<Image>()->SetColor({0.17f, 0.18f, 0.26f, 1.0f});
    auto* label = engine::GameObject::Create("Label", panel->transform());
    RectTransform* labelRect = Place(label, {0, 0}, {700, 120});
    Text* text = label->AddComponent<Text>();
    text->SetFontSize(80);
    text->SetText("");
    world.Step(1);
    const Picture blank = RenderWorld::Render();
    text->SetText("Hello, UI");
    const Picture picture = RenderWorld::Render();

    // 400 x 160 reference units at the centre: 200 x 80 pixels.
    const UiRect rect = button->GetComponent<RectTransform>()->WorldRect();
    EXPECT_EQ(rect, (UiRect{{170, 440}, {370, 520}}));
    int inside = 0, outside = 0;
    Count(picture, rect, BUTTON, inside, outside);
    EXPECT_EQ(inside, 200 * 80) << "the whole rectangle in the button's colour";
    EXPECT_EQ(outside, 0) << "and nothing beyond it";

    // The text changes pixels only inside the label's rectangle, and a good many of them.
    const UiRect labelArea = labelRect->WorldRect();
    int changedInside = 0, changedOutside = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            if (Near(picture.At(x, y), blank.At(x, y), 0.004f)) continue;
            (labelArea.Contains(Centre(x, y)) ? changedInside : changedOutside)++;
        }
    EXPECT_GT(changedInside, 400);
    EXPECT_EQ(changedOutside, 0);
    int white = 0, whiteOutside = 0;
    Count(picture, labelArea, glm::vec3(1.0f), white, whiteOutside);
    EXPECT_GT(white, 200) << "the letters' middles are the text's colour";
    // One program per kind of quad (flat fill, sprite, text); nothing here overlaps across kinds
    // in a way that would need a kind drawn twice.
    constexpr int KINDS_OF_QUAD = 3;
    EXPECT_GE(UiOverlay::Renderer().DrawCallCount(), 1);
    EXPECT_LE(UiOverlay::Renderer().DrawCallCount(), KINDS_OF_QUAD) << "at most one draw per kind of quad";
    picture.KeepIf(HasFailure(), "ui-button-label");
}

TEST_F(UiRenderTest, NoUiLeavesThePictureAsTheWorldDrewIt) {
    RenderWorld world;
    LaunchWithoutPages(world);
    if (HasFatalFailure()) return;
    const Picture with = RenderWorld::Render();
    GlContext::Get().Renderer().SetOverlay(nullptr);
    const Picture without = RenderWorld::Render();
    EXPECT_EQ(with.rgba, without.rgba);
    EXPECT_EQ(UiOverlay::Renderer().DrawCallCount(), 0);
}

TEST_F(UiRenderTest, MaskClipsWhatItHolds) {
    RenderWorld world;
    LaunchWithoutPages(world);
    if (HasFatalFailure()) return;
    auto* root = Root();
    auto* viewport = engine::GameObject::Create("Viewport", root->transform());
    Place(viewport, {0, 0}, {400, 400});
    viewport->AddComponent<RectMask2D>();
    auto* content = engine::GameObject::Create("Content", viewport->transform());
    Place(content, {0, 100}, {800, 400});
    content->AddComponent<Image>()->SetColor(glm::vec4(BUTTON, 1.0f));
    world.Step(1);
    const Picture picture = RenderWorld::Render();
    const UiRect mask = viewport->GetComponent<RectTransform>()->WorldRect();
    const UiRect visible = content->GetComponent<RectTransform>()->WorldRect().Intersect(mask);
    int inside = 0, outside = 0;
    Count(picture, visible, BUTTON, inside, outside);
    EXPECT_EQ(inside, static_cast<int>(visible.width() * visible.height()));
    EXPECT_EQ(outside, 0);
    picture.KeepIf(HasFailure(), "ui-mask");
}

TEST_F(UiRenderTest, RawImagesShowTheirOwnPixelsAndCameras) {
    RenderWorld world;
    LaunchWithoutPages(world);
    if (HasFatalFailure()) return;
    // Four colours, drawn with nearest filtering: four flat quarters.
    const std::vector<std::uint8_t> quarters = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 0, 255};
    const std::uint32_t pictureId = UiTextures::CreatePixels(2, 2, quarters, true, false);
    // A camera looking straight up sees nothing but its background.
    auto* previewObject = engine::GameObject::Create("Preview");
    previewObject->transform()->SetPosition({0, 200, 0});
    previewObject->transform()->SetEulerAngles({-90, 0, 0});
    auto* preview = previewObject->AddComponent<engine::Camera>();
    preview->isMain = false;
    preview->backgroundColor = {0.1f, 0.3f, 0.9f, 1.0f};
    const std::uint32_t targetId = UiTextures::CreateRenderTarget(preview, 64, 64);
    auto* root = Root();
    auto* shown = engine::GameObject::Create("Picture", root->transform());
    Place(shown, {-200, 0}, {200, 200});
    shown->AddComponent<RawImage>()->texture = pictureId;
    auto* seen = engine::GameObject::Create("Seen", root->transform());
    Place(seen, {200, 0}, {200, 200});
    seen->AddComponent<RawImage>()->texture = targetId;
    world.Step(1);
    const Picture picture = RenderWorld::Render();
    // Bottom-left quarter is the first pixel (row 0 at v = 0); the picture's rows run downward.
    const UiRect a = shown->GetComponent<RectTransform>()->WorldRect();
    auto pixelAt = [&](glm::vec2 p) {
        return picture.At(static_cast<int>(p.x), RenderWorld::HEIGHT - 1 - static_cast<int>(p.y));
    };
    EXPECT_TRUE(Near(pixelAt(a.min + a.size() * glm::vec2(0.25f, 0.25f)), {1, 0, 0}));
    EXPECT_TRUE(Near(pixelAt(a.min + a.size() * glm::vec2(0.75f, 0.25f)), {0, 1, 0}));
    EXPECT_TRUE(Near(pixelAt(a.min + a.size() * glm::vec2(0.25f, 0.75f)), {0, 0, 1}));
    EXPECT_TRUE(Near(pixelAt(a.min + a.size() * glm::vec2(0.75f, 0.75f)), {1, 1, 0}));
    const UiRect b = seen->GetComponent<RectTransform>()->WorldRect();
    EXPECT_TRUE(Near(pixelAt(b.center()), glm::vec3(preview->backgroundColor), 0.01f));
    EXPECT_EQ(UiOverlay::Renderer().DrawCallCount(), 2) << "one draw per texture";
    picture.KeepIf(HasFailure(), "ui-raw-images");
}

// A flat opaque rectangle over the whole screen hides the world and all UI before it: it is
// drawn as a clear of its colour (no draw call of its own), the same picture. Translucent or
// smaller ones are drawn as quads.
TEST_F(UiRenderTest, AnOpaqueBackdropOverTheWholeScreenIsAClearOfItsColour) {
    struct Case {
        const char* name;
        glm::vec2 size;  // reference units; the screen is 1080 x 1920
        float alpha;
        int drawCalls;  // the label's, and the backdrop's unless it is a clear
    };
    const Case cases[] = {
        {"opaque over the whole screen", {1200, 2100}, 1.0f, 1},
        {"translucent over the whole screen", {1200, 2100}, 0.5f, 2},
        {"opaque, short of the top", {1200, 1700}, 1.0f, 2},
    };
    RenderWorld world;
    LaunchWithoutPages(world);
    if (HasFatalFailure()) return;
    for (const Case& c : cases) {
        auto* root = Root();
        auto* backdrop = engine::GameObject::Create("Backdrop", root->transform());
        Place(backdrop, {0, 0}, c.size);
        backdrop->AddComponent<Image>()->SetColor(glm::vec4(BUTTON, c.alpha));
        auto* label = engine::GameObject::Create("Label", root->transform());
        const RectTransform* labelRect = Place(label, {0, 0}, {700, 120});
        Text* text = label->AddComponent<Text>();
        text->SetFontSize(80);
        text->SetText("Curbside");
        world.Step(1);
        const Picture picture = RenderWorld::Render();
        EXPECT_EQ(UiOverlay::Renderer().DrawCallCount(), c.drawCalls) << c.name;
        const UiRect covered = backdrop->GetComponent<RectTransform>()->WorldRect();
        const UiRect letters = labelRect->WorldRect();
        // The world shows through or beside the others; an opaque backdrop's colour is exact.
        int shown = 0, opaque = 0, white = 0, expected = 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                opaque += picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4 + 3] == 255;
                if (letters.Contains(Centre(x, y))) {
                    white += Near(picture.At(x, y), glm::vec3(1.0f));
                    continue;
                }
                const bool backdropOnly = c.alpha == 1.0f && covered.Contains(Centre(x, y));
                expected += backdropOnly;
                shown += Near(picture.At(x, y), BUTTON, 0.004f);
            }
        EXPECT_EQ(shown, expected) << c.name << ": the backdrop's own colour where it alone shows";
        EXPECT_EQ(opaque, picture.width * picture.height) << c.name << ": the picture stays opaque";
        EXPECT_GT(white, 200) << c.name << ": the label over the backdrop";
        picture.KeepIf(HasFailure(), "ui-backdrop");
        engine::Destroy(root);
        world.Step(1);
    }
}

}  // namespace
}  // namespace curbside::test

namespace curbside::test {
namespace {

struct Cover {
    const char* what;
    glm::vec2 size;  // reference units (two a pixel); centred
    float alpha;
    int picture;  // 0: a flat fill; 1: a texture of opaque texels; 2: one with a see-through texel
    bool covers;
};

class UiCoverTest : public UiRenderTest, public ::testing::WithParamInterface<Cover> {};

TEST_P(UiCoverTest, TheFrameLeavesTheWorldOutOnlyUnderWhatPaintsEveryPixel) {
    const Cover& cover = GetParam();
    RenderWorld world;
    LaunchWithoutPages(world);
    if (HasFatalFailure()) return;
    auto* root = Root();
    auto* page = engine::GameObject::Create("Page", root->transform());
    Place(page, {0, 0}, cover.size);
    if (cover.picture == 0) {
        page->AddComponent<Image>()->SetColor({0.2f, 0.6f, 0.3f, cover.alpha});
    } else {
        std::vector<std::uint8_t> texels = {40, 90, 200, 255, 200, 90, 40, 255, 90, 200, 40, 255, 40, 40, 40, 255};
        if (cover.picture == 2) texels[15] = 128;
        auto* image = page->AddComponent<RawImage>();
        image->texture = UiTextures::CreatePixels(2, 2, texels, true, false);
        image->SetColor({1.0f, 1.0f, 1.0f, cover.alpha});
    }
    // Something under it that shows only where the page lets it.
    auto* badge = engine::GameObject::Create("Badge", root->transform());
    badge->transform()->SetAsFirstSibling();
    Place(badge, {0, 0}, {300, 300});
    badge->AddComponent<Image>()->SetColor(glm::vec4(BUTTON, 1.0f));
    world.Step(1);
    const Picture frame = UiOverlay::Frame();
    EXPECT_EQ(UiOverlay::Renderer().CoversScreen(), cover.covers);
    const Picture drawn = RenderWorld::Render();
    EXPECT_EQ(UiOverlay::Differing(frame, drawn), 0) << "the frame looks as if the world had been drawn";
    frame.KeepIf(HasFailure(), std::string("ui-cover-") + cover.what);
}

INSTANTIATE_TEST_SUITE_P(Pages, UiCoverTest,
                         ::testing::Values(Cover{"opaque_fill", {1080, 1920}, 1.0f, 0, true},
                                           Cover{"fill_beyond_the_screen", {1200, 2100}, 1.0f, 0, true},
                                           Cover{"fill_a_little_see_through", {1080, 1920}, 0.98f, 0, false},
                                           Cover{"fill_a_pixel_short", {1078, 1920}, 1.0f, 0, false},
                                           Cover{"opaque_picture", {1080, 1920}, 1.0f, 1, true},
                                           Cover{"picture_faded", {1080, 1920}, 0.5f, 1, false},
                                           Cover{"picture_with_a_see_through_texel", {1080, 1920}, 1.0f, 2, false}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace curbside::test
