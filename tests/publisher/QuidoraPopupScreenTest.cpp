// The reward app's popups drawn over level 1 by the real renderer, under the offscreen video
// driver: the invitation's green button and the close button land where their rectangles say,
// the game is dimmed around the panel, and the no-connection strip leaves the game as it was.
// CURBSIDE_SCREEN_TEST_KEEP=1 keeps every picture (CURBSIDE_SCREEN_TEST_DIR says where).

#include "UiOverlay.h"
#include "core/ui/UiLayout.h"
#include "engine/ui/RectTransform.h"
#include "publisher/ManagerQuidora.h"
#include "publisher/ManagerQuidoraConfig.h"
#include "publisher/ManagerQuidoraPopup.h"
#include "publisher/ManagerReview.h"
#include "publisher/ManagerWifi.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace curbside::test {
namespace {

using engine::ui::UiRect;

// Each hex byte is divided by 255 to give the 0 to 1 channels that rendered pixels are compared
// in: 0x3D is 61, so red is about 0.239.
constexpr glm::vec3 GREEN{0x3D / 255.0f, 0xBA / 255.0f, 0x4E / 255.0f};
constexpr glm::vec3 PANEL{0x2B / 255.0f, 0x2D / 255.0f, 0x42 / 255.0f};

// All three channels must lie within the tolerance on their own. The default 0.03 lets a channel
// be off by 7 steps of 255 (0.027) but not by 8 (0.031).
bool Near(glm::vec3 a, glm::vec3 b, float tolerance = 0.03f) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(tolerance)));
}

// Gives the fraction of the pixels inside the rectangle that match the colour. A rectangle holding
// no pixel centre gives 0 rather than a division by zero, so a "greater than" check on it fails.
float Share(const Picture& picture, const UiRect& rect, glm::vec3 colour) {
    int inside = 0, match = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            // Picture rows count down from the top while UI rectangles count up from the bottom,
            // so row 0 has its centre at HEIGHT - 0.5. The half steps test a pixel by its centre.
            glm::vec2 centre{x + 0.5f, RenderWorld::HEIGHT - y - 0.5f};
            if (!rect.Contains(centre)) continue;
            ++inside;
            if (Near(picture.At(x, y), colour)) ++match;
        }
    return inside ? static_cast<float>(match) / static_cast<float>(inside) : 0.0f;
}

float Luminance(glm::vec3 c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// A missing node or RectTransform gives a default rectangle, so a wrong path doesn't crash on a
// null pointer.
UiRect RectOf(ManagerQuidoraPopup* popup, const char* path) {
    engine::GameObject* node = UiLayout::Find(popup->gameObject(), path);
    auto* rect = node ? node->GetComponent<engine::ui::RectTransform>() : nullptr;
    return rect ? rect->WorldRect() : UiRect{};
}

// Each test body owns its RenderWorld, so the overlay is installed before that world exists and
// removed only after it is gone.
class QuidoraPopupScreenTest : public ::testing::Test {
protected:
    void SetUp() override { UiOverlay::Install(); }
    void TearDown() override { UiOverlay::Remove(); }
};

TEST_F(QuidoraPopupScreenTest, TheInvitationDimsTheGameAroundItsPanelAndButtons) {
    RenderWorld world;
    ASSERT_TRUE(world.Launch(0));
    // Taken before Show, as the undimmed reference for the corner pixel below.
    const Picture game = RenderWorld::Render();
    ManagerQuidoraPopup* popup = ManagerQuidora::Instance()->popUp20Minutes;
    popup->Show();
    world.Step(40);
    const Picture picture = RenderWorld::Render();
    picture.KeepIf(HasFailure(), "quidora-20-minutes");
    const UiRect panel = RectOf(popup, "Popup/Panel");
    EXPECT_GT(panel.width(), RenderWorld::WIDTH * 0.6f);
    // The button lies within the panel's area and its green pixels don't match, so the panel
    // colour needs only a modest share.
    EXPECT_GT(Share(picture, panel, PANEL), 0.3f) << "the dark panel";
    EXPECT_GT(Share(picture, RectOf(popup, "Popup/Panel/Download"), GREEN), 0.5f) << "the green button";
    EXPECT_GT(RectOf(popup, "Popup/Panel/Close").width(), 40.0f);
    const glm::vec2 corner{6, 6};
    // Turns a point measured from the bottom left into a picture column and row: (6, 6) reads
    // column 6, row HEIGHT - 7.
    auto at = [](const Picture& p, glm::vec2 point) {
        return p.At(static_cast<int>(point.x), RenderWorld::HEIGHT - 1 - static_cast<int>(point.y));
    };
    // A corner of luminance 0.5 must fall below 0.42. The added 0.02 lets the check pass even
    // where the game's own corner is black.
    EXPECT_LT(Luminance(at(picture, corner)), 0.8f * Luminance(at(game, corner)) + 0.02f) << "the game is dimmed";
}

// The balance popup and the review panel: each panel on screen with its buttons inside it.
TEST_F(QuidoraPopupScreenTest, TheBalancePopupAndTheReviewPanelKeepTheirButtonsOnThePanel) {
    RenderWorld world;
    ASSERT_TRUE(world.Launch(0));
    struct Case {
        const char* name;
        ManagerQuidoraPopup* popup;
        const char* panel;
        std::vector<const char*> buttons;
    };
    for (const Case& c :
         {Case{"quidora-balance", ManagerQuidora::Instance()->popUpBalance, "Popup/Panel", {"Popup/Panel/Close"}},
          Case{"review",
               ManagerReview::Instance()->menuReview,
               "Popup/Panel",
               {"Popup/Panel/Close", "Popup/Panel/Download"}}}) {
        SCOPED_TRACE(c.name);
        c.popup->Show();
        world.Step(40);
        const Picture picture = RenderWorld::Render();
        picture.KeepIf(HasFailure(), c.name);
        const UiRect panel = RectOf(c.popup, c.panel);
        const UiRect screen{{0, 0}, {RenderWorld::WIDTH, RenderWorld::HEIGHT}};
        // The rectangles are axis-aligned, so both extreme corners on screen mean the whole panel
        // is.
        EXPECT_TRUE(screen.Contains(panel.min) && screen.Contains(panel.max));
        for (const char* button : c.buttons) {
            const UiRect rect = RectOf(c.popup, button);
            EXPECT_GT(rect.width(), 40.0f) << button;
            // Only the centre has to be on the panel, so a button may overhang the edge.
            EXPECT_TRUE(panel.Contains(rect.center())) << button;
        }
        // Both cases share one world, so the first popup is put away before the next is drawn and
        // measured.
        c.popup->Hide();
        world.Step(40);
    }
}

TEST_F(QuidoraPopupScreenTest, TheNoConnectionStripLeavesTheBoardUncovered) {
    RenderWorld world;
    ASSERT_TRUE(world.Launch(0));
    const Picture game = RenderWorld::Render();
    // A host nobody answers at: the loopback address's discard port refuses every connection.
    ManagerQuidoraConfig config;
    config.host = "https://127.0.0.1:9";
    ManagerQuidoraConfig::Set(config);
    ManagerWifi* wifi = ManagerWifi::Init();
    // The refusal comes back on the client's own thread; frames run on until it has.
    for (int i = 0; i < 5000 && ManagerWifi::IsReachable(); ++i) {
        world.Step(1);
        // Frames can run faster than real time; the sleep gives the client's thread at least 5 s
        // in total over the 5000 rounds.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(ManagerWifi::IsReachable());
    ASSERT_TRUE(world.StepUntil([wifi] { return wifi->IsPanelShown(); }, 60 * 30)) << "shown after 3 s unreachable";
    world.Step(40);
    const Picture picture = RenderWorld::Render();
    picture.KeepIf(HasFailure(), "quidora-no-connection");
    const UiRect strip = RectOf(wifi->menuNoInternet, "Panel");
    EXPECT_GT(Share(picture, strip, PANEL), 0.3f) << "the strip is drawn";
    // A full-width band from 30% to 60% of the screen height.
    const UiRect middle{{0, RenderWorld::HEIGHT * 0.3f}, {RenderWorld::WIDTH, RenderWorld::HEIGHT * 0.6f}};
    // Compared with the earlier picture rather than with 0, because the board may itself hold
    // pixels close to the panel colour.
    EXPECT_EQ(Share(picture, middle, PANEL), Share(game, middle, PANEL)) << "nothing dims or covers the board";
}

}  // namespace
}  // namespace curbside::test
