// The ad cards drawn over level 1 by the real renderer, under the offscreen video driver: the
// card covers the game, its body, tag, countdown, progress and close button land where their
// rectangles say in the colours the layout gives them. CURBSIDE_SCREEN_TEST_KEEP=1 keeps every
// picture (CURBSIDE_SCREEN_TEST_DIR says where).

#include "UiOverlay.h"
#include "core/ui/UiLayout.h"
#include "engine/ui/RectTransform.h"
#include "publisher/AdCard.h"
#include "publisher/AdCardView.h"
#include "publisher/AdViews.h"
#include "publisher/CoffeeBreak.h"
#include "publisher/CoffeeBreakView.h"
#include "publisher/LocalAdNetwork.h"
#include "publisher/ManagerAds.h"

#include <gtest/gtest.h>

#include <string>

namespace curbside::test {
namespace {

using engine::ui::UiRect;

constexpr glm::vec3 WHITE{1.0f};
constexpr glm::vec3 TAG_YELLOW{0xF7 / 255.0f, 0xC5 / 255.0f, 0x31 / 255.0f};
constexpr glm::vec3 GREEN{0x3D / 255.0f, 0xBA / 255.0f, 0x4E / 255.0f};
constexpr glm::vec3 SKY{0xBF / 255.0f, 0xE6 / 255.0f, 0xFF / 255.0f};

bool Near(glm::vec3 a, glm::vec3 b, float tolerance = 0.03f) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(tolerance)));
}

float Luminance(glm::vec3 c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// The share of a rectangle's pixels in a colour.
float Share(const Picture& picture, const UiRect& rect, glm::vec3 colour) {
    int inside = 0, match = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            glm::vec2 centre{x + 0.5f, RenderWorld::HEIGHT - y - 0.5f};
            if (!rect.Contains(centre)) continue;
            ++inside;
            if (Near(picture.At(x, y), colour)) ++match;
        }
    return inside ? static_cast<float>(match) / static_cast<float>(inside) : 0.0f;
}

glm::vec3 PixelAt(const Picture& picture, glm::vec2 point) {
    return picture.At(static_cast<int>(point.x), RenderWorld::HEIGHT - 1 - static_cast<int>(point.y));
}

class AdViewsScreenTest : public ::testing::Test {
protected:
    void SetUp() override { UiOverlay::Install(); }
    void TearDown() override { UiOverlay::Remove(); }

    static UiRect RectOf(const char* path) {
        engine::GameObject* node = UiLayout::Find(AdViews::Card()->Content(), path);
        auto* rect = node ? node->GetComponent<engine::ui::RectTransform>() : nullptr;
        return rect ? rect->WorldRect() : UiRect{};
    }
    // The ads up over level 1, both formats loaded.
    static void StartAds(RenderWorld& world) {
        ManagerAds::Init(false);
        AdViews::Build();
        ASSERT_TRUE(
            world.StepUntil([] { return ManagerAds::IsInterstitialReady() && ManagerAds::IsRewardedAdReady(); }, 240));
    }
};

TEST_F(AdViewsScreenTest, AnInterstitialCoversTheGameWithTheGamesOwnCard) {
    RenderWorld world;
    ASSERT_TRUE(world.Launch(0));
    StartAds(world);
    const Picture game = RenderWorld::Render();
    game.KeepIf(HasFailure(), "ad-banner");
    // The white banner strip along the bottom 80 pixels, the game above it.
    EXPECT_GT(Share(game, UiRect{{0, 0}, {RenderWorld::WIDTH, 6}}, WHITE), 0.9f);
    EXPECT_LT(Share(game, UiRect{{0, 82}, {RenderWorld::WIDTH, 88}}, WHITE), 0.5f);
    ManagerAds::SetPlayerLevel(10);  // past the first levels, which the network keeps free of cards
    ManagerAds::ShowInterstitial();
    world.Step(60);
    const Picture picture = RenderWorld::Render();
    picture.KeepIf(HasFailure(), "ad-interstitial");

    const UiRect panel = RectOf("Panel");
    EXPECT_GT(panel.width(), RenderWorld::WIDTH * 0.8f) << "the card fills most of the screen";
    EXPECT_GT(Share(picture, RectOf("Panel/Art/Tag"), TAG_YELLOW), 0.5f) << "the AD tag";
    EXPECT_GT(Share(picture, RectOf("Panel/Art"), SKY), 0.15f) << "the picture's sky";
    EXPECT_GT(Share(picture, panel, WHITE), 0.2f) << "the card's white body";
    EXPECT_GT(Share(picture, RectOf("Panel/Cta"), GREEN), 0.5f) << "the green call to action";
    // Outside the card the game is dimmed well below what it was.
    const glm::vec2 corner{6, RenderWorld::HEIGHT - 6};
    EXPECT_LT(Luminance(PixelAt(picture, corner)), 0.5f * Luminance(PixelAt(game, corner)) + 0.05f);
    // No close button yet: its place shows the picture's sky; after 3 s it is the dark button.
    EXPECT_FALSE(AdViews::Card()->IsCloseShown());
    world.Step(150);
    const Picture closable = RenderWorld::Render();
    closable.KeepIf(HasFailure(), "ad-interstitial-closable");
    ASSERT_TRUE(AdViews::Card()->IsCloseShown());
    const UiRect close = RectOf("Panel/Close");
    const glm::vec2 onButton = close.center() + glm::vec2(0, close.height() * 0.3f);  // clear of the cross
    EXPECT_LT(Luminance(PixelAt(closable, onButton)), 0.3f);
    EXPECT_GT(Luminance(PixelAt(picture, onButton)), 0.6f);
}

TEST_F(AdViewsScreenTest, ARewardedCardShowsItsProgressAndThenItsReward) {
    RenderWorld world;
    ASSERT_TRUE(world.Launch(0));
    StartAds(world);
    int paid = 0;
    ManagerAds::ShowRewardedAd([&paid] { ++paid; });
    world.Step(130);  // two of its five seconds
    const Picture picture = RenderWorld::Render();
    picture.KeepIf(HasFailure(), "ad-rewarded");
    EXPECT_EQ(AdViews::Card()->CountdownText(), "Reward in 3");
    EXPECT_TRUE(AdViews::Card()->IsCloseShown()) << "a rewarded card can be left at once";
    const float progress = Share(picture, RectOf("Panel/Progress"), GREEN);
    EXPECT_GT(progress, 0.25f);
    EXPECT_LT(progress, 0.55f);
    world.Step(200);
    const Picture earned = RenderWorld::Render();
    earned.KeepIf(HasFailure(), "ad-rewarded-earned");
    EXPECT_TRUE(AdViews::Card()->IsRewardEarnedShown());
    EXPECT_GT(Share(earned, RectOf("Panel/Earned"), GREEN), 0.4f);
    EXPECT_GT(Share(earned, RectOf("Panel/Progress"), GREEN), 0.9f);
    EXPECT_EQ(paid, 1);
}

TEST_F(AdViewsScreenTest, TheCoffeeBreakNoticeDimsThePausedGameUnderItsPanel) {
    RenderWorld world;
    ASSERT_TRUE(world.Launch(0));
    StartAds(world);
    const Picture game = RenderWorld::Render();
    CoffeeBreak::Instance()->CallCoffeeBreak();
    world.Step(30);  // half a second of the break's first real second
    const Picture picture = RenderWorld::Render();
    picture.KeepIf(HasFailure(), "ad-coffee-break");
    ASSERT_TRUE(AdViews::Notice()->IsShown());
    EXPECT_FALSE(AdViews::Card()->IsShown()) << "the interstitial comes a second into the break";
    const glm::vec2 middle{RenderWorld::WIDTH / 2.0f, RenderWorld::HEIGHT / 2.0f};
    constexpr glm::vec3 PANEL{0x2B / 255.0f, 0x2D / 255.0f, 0x42 / 255.0f};
    EXPECT_TRUE(Near(PixelAt(picture, middle + glm::vec2(-180, -60)), PANEL)) << "the dark notice panel";
    const glm::vec2 corner{6, RenderWorld::HEIGHT - 6};
    EXPECT_LT(Luminance(PixelAt(picture, corner)), 0.7f * Luminance(PixelAt(game, corner)));
}

}  // namespace
}  // namespace curbside::test
