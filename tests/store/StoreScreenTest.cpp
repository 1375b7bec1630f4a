// The offer store drawn by the real renderer (offscreen video driver) on a phone and on a 3:4
// tablet: scrolled to, every offer lies inside the screen, its price button is drawn in its
// green and its amount and price are white text large enough to read.
// CURBSIDE_SCREEN_TEST_KEEP=1 keeps every picture (CURBSIDE_SCREEN_TEST_DIR says where).

#include "../render/UiOverlay.h"
#include "core/ui/UIController.h"
#include "core/ui/UiLayout.h"
#include "economy/UIIAPStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <string>

namespace curbside::test {
namespace {

// Builds the real scene on the store page at each screen size and judges it by pixels: the list is
// scrolled until a card lies in the view, one picture is rendered, and the rectangles the UI
// reports are searched for the green of the button and the white of the text. UiOverlay has to be
// installed before anything is rendered and is removed after each test. Rectangles count from the
// bottom left, pictures from the top.
constexpr glm::vec3 GREEN{0x3D / 255.0f, 0xBA / 255.0f, 0x4E / 255.0f};
constexpr float MIN_TEXT_PIXELS = 18.0f;  // the drawn size of the smallest amount or price

// The name becomes part of the test's name and of the kept picture's file name.
struct Screen {
    const char* name;
    int width, height;
};
const Screen SCREENS[] = {{"phone", 540, 960}, {"tablet", 768, 1024}};

// The share of the rectangle (pixels, bottom-left origin) close to the colour.
float Share(const Picture& picture, const engine::ui::UiRect& rect, glm::vec3 colour, float tolerance) {
    int near = 0, all = 0;
    // Every second pixel in both directions is enough for a share and reads only a quarter of
    // them.
    for (int y = static_cast<int>(rect.min.y); y < static_cast<int>(rect.max.y); y += 2)
        for (int x = static_cast<int>(rect.min.x); x < static_cast<int>(rect.max.x); x += 2) {
            // The rows are turned over: on a picture 960 high, y = 0 is row 959.
            glm::vec3 p = picture.At(x, picture.height - 1 - y);
            ++all;
            // Each channel must be within the tolerance on its own; 0.06 is about 15 of 255 steps.
            if (glm::all(glm::lessThanEqual(glm::abs(p - colour), glm::vec3(tolerance)))) ++near;
        }
    // An empty rectangle gives 0 and so fails the minimum shares asked for below, with no division
    // by zero.
    return all ? static_cast<float>(near) / static_cast<float>(all) : 0.0f;
}

// Half a pixel of slack on each side, so that rounding in the layout does not count as sticking
// out.
bool Inside(const engine::ui::UiRect& inner, const engine::ui::UiRect& outer) {
    return inner.min.x >= outer.min.x - 0.5f && inner.min.y >= outer.min.y - 0.5f &&
           inner.max.x <= outer.max.x + 0.5f && inner.max.y <= outer.max.y + 0.5f;
}

engine::ui::UiRect WorldRect(engine::GameObject* object) {
    auto* rect = object->GetComponent<engine::ui::RectTransform>();
    // Scrolling moves the cards, so the rectangle is worked out anew before it is read.
    rect->RecomputeNow();
    return rect->WorldRect();
}

class StoreScreenTest : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override { UiOverlay::Install(); }
    void TearDown() override { UiOverlay::Remove(); }
};

TEST_P(StoreScreenTest, EveryOfferScrolledToIsOnTheScreenWithItsAmountAndPriceLegible) {
    const Screen screen = GetParam();
    RenderWorld world;
    // The size is set before the scene is built, so that the page is laid out for this screen.
    engine::Screen::SetSize(screen.width, screen.height);
    engine::GameObject* services = engine::GameObject::Create("Initialiser");
    engine::DontDestroyOnLoad(services);
    TweenInitModule::Load().CreateComponent(services);
    GameSceneOptions options;
    options.startLevelIndex = 1;
    options.page = "store";
    std::string error;
    ASSERT_TRUE(BuildGameScene(options, error)) << error;
    // Two seconds' worth at 60 frames a second, for the page to open and its cards to reach full
    // size.
    world.Step(120);
    UIIAPStore* store = UIController::GetPage<UIIAPStore>();
    ASSERT_TRUE(store && store->IsPageDisplayed());
    // Also guards the loop below, which would pass without a single check on an empty list.
    ASSERT_EQ(store->Offers().size(), 8u);
    // Turns font sizes from canvas units into pixels: size 40 at a scale of 0.5 is drawn 20 pixels
    // high, above the minimum of 18.
    const float scale = UIController::MainCanvas()->scaleFactor();
    const engine::ui::UiRect screenRect{{0.0f, 0.0f},
                                        {static_cast<float>(screen.width), static_cast<float>(screen.height)}};
    const engine::ui::UiRect view = WorldRect(store->Scroll()->gameObject());

    for (IIAPStoreOffer* offer : store->Offers()) {
        engine::GameObject* card = offer->OfferObject();
        SCOPED_TRACE(card->name());
        ASSERT_TRUE(card->activeSelf());
        // The list's positions from the top to the bottom, until the whole card is in view.
        bool shown = false;
        for (float position = 1.0f; position >= -0.001f && !shown; position -= 0.05f) {
            // Repeated subtraction of 0.05 may end a hair below zero, so the loop allows for it
            // and the position is held at 0.
            store->Scroll()->SetVerticalNormalizedPosition(std::max(position, 0.0f));
            world.Step(2);
            engine::ui::UiSystem::Refresh();
            shown = Inside(WorldRect(card), view);
        }
        ASSERT_TRUE(shown) << "the list scrolls the card into its view";
        EXPECT_TRUE(Inside(WorldRect(card), screenRect));
        const Picture picture = RenderWorld::Render(screen.width, screen.height);
        engine::ui::Button* button = card->GetComponentInChildren<engine::ui::Button>();
        ASSERT_NE(button, nullptr);
        const engine::ui::UiRect buttonRect = WorldRect(button->gameObject());
        EXPECT_TRUE(Inside(buttonRect, WorldRect(card)));
        // The price and the button's edges take up part of the rectangle, so 30 percent of green
        // is enough.
        EXPECT_GT(Share(picture, buttonRect, GREEN, 0.06f), 0.3f) << "the price button in its green";
        for (auto* text : card->GetComponentsInChildren<engine::ui::Text>()) {
            const std::string name = text->gameObject()->name();
            if (name != "Amount" && name != "Price" && name != "Timer" && name != "Label") continue;
            SCOPED_TRACE(name + " '" + text->text() + "'");
            EXPECT_FALSE(text->text().empty());
            EXPECT_GE(static_cast<float>(text->fontSize()) * scale, MIN_TEXT_PIXELS);
            const engine::ui::UiRect drawn = WorldRect(text->gameObject());
            EXPECT_TRUE(Inside(drawn, WorldRect(card)));
            // Letters are thin and cover little of their rectangle, so 2 percent of white already
            // shows that they are drawn.
            EXPECT_GT(Share(picture, drawn, glm::vec3(1.0f), 0.08f), 0.02f) << "white text is drawn there";
        }
        // Comes after the checks so that a failure is known. HasFailure speaks for the whole test,
        // so once one card has failed the later cards' pictures are kept too.
        picture.KeepIf(HasFailure(), std::string("store-") + screen.name + "-" + card->name());
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, StoreScreenTest, ::testing::ValuesIn(SCREENS),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace curbside::test
