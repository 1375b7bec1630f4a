// The board camera keeps the world out of the UI's bands: for every shipped level on a phone, a
// large phone, a 3:4 tablet and a wide window, every piece of the board (floor, border, walls,
// passengers) projects above the power-up band and the banner strip and inside the safe sides,
// the dock's pads project below the HUD panels and short of the bend, and the pages' own panels
// lie inside the bands the camera keeps free of. Level 40, the busiest, is drawn with the menu
// and with the game page: the power-up band and the banner show no board, only the ground and the
// pages' own buttons. CURBSIDE_SCREEN_TEST_KEEP=1 keeps the pictures (CURBSIDE_SCREEN_TEST_DIR
// says where).

#include "../render/RenderWorld.h"
#include "board/LevelElementBehavior.h"
#include "core/ui/SettingsPanel.h"
#include "core/ui/UIController.h"
#include "dock/DockBehavior.h"
#include "dock/SlotBehavior.h"
#include "engine/MeshRenderer.h"
#include "engine/SpriteRenderer.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "flow/BoardCamera.h"
#include "flow/PageTools.h"
#include "flow/UIGame.h"
#include "flow/UIMainMenu.h"
#include "powerups/PUController.h"
#include "powerups/PUUIBehavior.h"
#include "powerups/PUUIController.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cstdlib>
#include <string>
#include <vector>

namespace curbside::test {
namespace {

struct Shape {
    const char* name;
    int width, height;
};
const Shape SHAPES[] = {{"phone", 540, 960}, {"large", 1080, 1920}, {"tablet", 720, 960}, {"wide", 1920, 1080}};
constexpr int SHIPPED_LEVELS = 40;
constexpr float TOLERANCE = 0.5f;  // pixels

// The game scene on the shipped content at a level, on a screen of that shape, with a page up.
class FramedGame {
public:
    FramedGame(const Shape& shape, int levelIndex, const char* page) {
        engine::Screen::SetSize(shape.width, shape.height);
        engine::GameObject* services = engine::GameObject::Create("Initialiser");
        engine::DontDestroyOnLoad(services);
        TweenInitModule::Load().CreateComponent(services);
        GameSceneOptions options;
        options.startLevelIndex = levelIndex;
        options.page = page;
        std::string error;
        built = BuildGameScene(options, error);
        EXPECT_TRUE(built) << error;
        if (built) world.Step(60);  // the pages' show animations have ended
    }
    RenderWorld world;  // first: it sets the content folder and the runtime up
    bool built = false;
};

// A world-space box's eight corners: the unit cube under that matrix.
std::vector<glm::vec3> Corners(const glm::mat4& matrix) {
    std::vector<glm::vec3> corners;
    for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f})
            for (float z : {-0.5f, 0.5f}) corners.emplace_back(matrix * glm::vec4(x, y, z, 1.0f));
    return corners;
}

std::vector<glm::vec3> MeshCorners(const engine::MeshRenderer& renderer) {
    glm::mat4 m = glm::translate(renderer.transform()->localToWorldMatrix(), renderer.meshOffset);
    return Corners(glm::scale(m, renderer.meshScale));
}

bool IsTilePiece(const engine::MeshRenderer& renderer) {
    const engine::Transform* parent = renderer.transform()->parent();
    if (!parent) return false;
    const std::string& name = parent->gameObject()->name();
    return name == "Floor Tile" || name == "Border" || name == "Inner Corner" || name == "Outer Corner";
}

// The board's own pieces: the tiles and borders around the cells (not the strip in front of
// the board nor the long borders beside it, which run off the screen on purpose) and every
// element standing on it.
std::vector<glm::vec3> BoardCorners() {
    std::vector<glm::vec3> corners;
    const float front = LevelController::StartZ() + 0.3f;
    for (engine::Renderer* r : engine::Renderer::All()) {
        auto* mesh = dynamic_cast<engine::MeshRenderer*>(r);
        if (!mesh || !mesh->isVisible()) continue;
        const bool element = mesh->gameObject()->GetComponentInParent<LevelElementBehavior>() != nullptr;
        if (!element && !IsTilePiece(*mesh)) continue;
        const glm::vec3 at = mesh->transform()->position();
        if (!element && (at.z > front || mesh->transform()->parent()->localScale().x > 1.5f)) continue;
        for (const glm::vec3& c : MeshCorners(*mesh)) corners.push_back(c);
    }
    return corners;
}

std::vector<glm::vec3> PadCorners() {
    std::vector<glm::vec3> corners;
    for (const SlotBehavior* slot : DockBehavior::Slots()) {
        const engine::SpriteRenderer* pad = slot->backImage;
        if (!pad) continue;
        glm::mat4 m = glm::scale(pad->transform()->localToWorldMatrix(), glm::vec3(pad->size, 0.0f));
        for (const glm::vec3& c : Corners(m)) corners.push_back(c);
    }
    return corners;
}

// The view depth of the ground seen BEND_FREE_VIEWPORT_Y up the picture: the world bends
// beyond it (a little further, by the curve's offset).
float BendStart(const engine::Camera& camera) {
    engine::Ray ray = camera.ViewportPointToRay({0.5f, BoardCamera::BEND_FREE_VIEWPORT_Y});
    glm::vec3 hit = ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
    return glm::dot(hit - camera.transform()->position(), camera.transform()->forward());
}

engine::ui::UiRect RectOf(engine::ui::RectTransform* rect) {
    rect->RecomputeNow();  // headless, nothing has drawn the UI since it was laid out
    return rect->WorldRect();
}

std::string Where(const Shape& shape, int level) {
    return std::string(shape.name) + " level " + std::to_string(level + 1);
}

class BoardFramingTest : public ::testing::TestWithParam<Shape> {};

// Every piece of the board above the power-up band and inside the sides; the pads below the HUD
// panels and short of the bend.
void ExpectFramed(const Shape& shape, int level) {
    const engine::Camera& camera = *engine::Camera::main();
    const BoardCamera::Bands bands = BoardCamera::ScreenBands();
    ASSERT_GT(bands.hudBottom, bands.boardBottom);
    const glm::vec4 safe = engine::Screen::safeArea();
    EXPECT_GE(bands.boardBottom, safe.y + NotchSaveArea::BANNER_OFFSET) << "the banner strip is below the band";

    const std::vector<glm::vec3> board = BoardCorners();
    ASSERT_GT(board.size(), 8u * static_cast<std::size_t>(LevelController::LevelWidth()));
    float lowest = 1e9f, leftmost = 1e9f, rightmost = -1e9f;
    for (const glm::vec3& p : board) {
        glm::vec3 s = camera.WorldToScreenPoint(p);
        lowest = std::min(lowest, s.y), leftmost = std::min(leftmost, s.x), rightmost = std::max(rightmost, s.x);
    }
    EXPECT_GE(lowest, bands.boardBottom - TOLERANCE)
        << Where(shape, level) << ": the board dips into the power-up band";
    EXPECT_GE(leftmost, bands.left - TOLERANCE) << Where(shape, level);
    EXPECT_LE(rightmost, bands.right + TOLERANCE) << Where(shape, level);

    const std::vector<glm::vec3> pads = PadCorners();
    ASSERT_EQ(pads.size(), 8u * DockBehavior::Slots().size());
    ASSERT_FALSE(pads.empty());
    float highest = -1e9f;
    for (const glm::vec3& p : pads) {
        glm::vec3 s = camera.WorldToScreenPoint(p);
        highest = std::max(highest, s.y);
        EXPECT_TRUE(s.x >= bands.left && s.x <= bands.right) << Where(shape, level) << ": a pad off the side";
    }
    EXPECT_LE(highest, bands.hudBottom + TOLERANCE) << Where(shape, level) << ": the HUD covers the dock";
    const float bendStart = BendStart(camera);
    for (const glm::vec3& p : pads)
        EXPECT_LE(glm::dot(p - camera.transform()->position(), camera.transform()->forward()), bendStart)
            << Where(shape, level) << ": the dock bends away";
}

TEST_P(BoardFramingTest, EveryShippedBoardKeepsOutOfTheBandsAndTheDockBelowTheHud) {
    const Shape shape = GetParam();
    for (int level = 0; level < SHIPPED_LEVELS; ++level) {
        FramedGame game(shape, level, "game");
        ASSERT_TRUE(game.built);
        ASSERT_EQ(LevelController::RealLevelNumber(), level) << "the shipped database holds 40 levels in order";
        ExpectFramed(shape, level);
    }
}

// A window resized to this shape frames the board again, before the next picture.
TEST_P(BoardFramingTest, AResizedWindowIsFramedAgain) {
    FramedGame game(SHAPES[GetParam().width == 540 ? 3 : 0], 39, "game");
    ASSERT_TRUE(game.built);
    engine::Screen::SetSize(GetParam().width, GetParam().height);
    game.world.Step(1);
    ExpectFramed(GetParam(), 39);
    engine::Screen::SetSafeAreaInsets(30.0f, 40.0f, 30.0f, 90.0f);  // a notch and rounded corners
    game.world.Step(1);
    ExpectFramed(GetParam(), 39);
}

// The pages' panels sit inside the bands the camera keeps the world out of.
TEST_P(BoardFramingTest, ThePagesPanelsLieInsideTheBands) {
    const Shape shape = GetParam();
    for (const char* page : {"menu", "game"}) {
        FramedGame game(shape, 39, page);
        ASSERT_TRUE(game.built);
        const BoardCamera::Bands bands = BoardCamera::ScreenBands();
        UIMainMenu* menu = UIMainMenu::Instance();
        UIGame* hud = UIController::GetPage<UIGame>();
        ASSERT_TRUE(menu && hud && SettingsPanel::Instance());
        std::vector<std::pair<std::string, engine::ui::RectTransform*>> top = {
            {"menu level", PageTools::Rect(menu->gameObject(), "SafeZone/Level")},
            {"menu lives", PageTools::Rect(menu->gameObject(), "SafeZone/LivesSlot")},
            {"menu coins", PageTools::Rect(menu->gameObject(), "SafeZone/CoinsSlot")},
            {"gear", PageTools::Rect(SettingsPanel::Instance()->gameObject(), "Main")},
            {"game level", PageTools::Rect(hud->gameObject(), "SafeZone/Level")},
            {"replay", PageTools::Rect(hud->gameObject(), "SafeZone/Replay")}};
        std::vector<std::pair<std::string, engine::ui::RectTransform*>> bottom = {
            {"power-ups", hud->powerUpsBar},
            {"play", menu->playButton->GetComponent<engine::ui::RectTransform>()},
            {"offer store", PageTools::Rect(menu->gameObject(), "SafeZone/IapStore")},
            {"skins", PageTools::Rect(menu->gameObject(), "SafeZone/Skins")}};
        for (const auto& [name, rect] : top) {
            ASSERT_NE(rect, nullptr) << name;
            EXPECT_GE(RectOf(rect).min.y, bands.hudBottom - TOLERANCE) << shape.name << " " << page << ": " << name;
        }
        for (const auto& [name, rect] : bottom) {
            ASSERT_NE(rect, nullptr) << name;
            EXPECT_LE(RectOf(rect).max.y, bands.boardBottom + TOLERANCE) << shape.name << " " << page << ": " << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, BoardFramingTest, ::testing::ValuesIn(SHAPES),
                         [](const auto& info) { return std::string(info.param.name); });

// --- pictures --------------------------------------------------------------------------------

engine::render::UiRenderer& Ui() {
    static engine::render::UiRenderer ui;  // made after the shared context, so gone before it
    return ui;
}

bool Inside(const engine::ui::UiRect& rect, float x, float y) {
    return x >= rect.min.x - 1 && x <= rect.max.x + 1 && y >= rect.min.y - 1 && y <= rect.max.y + 1;
}

struct PictureCase {
    Shape shape;
    const char* page;
};

class BoardFramingPictureTest : public ::testing::TestWithParam<PictureCase> {
protected:
    void SetUp() override {
        GlContext& gl = GlContext::Get();
        ASSERT_TRUE(gl.Ready()) << gl.Error();
        gl.MakeCurrent();
        std::string error;
        ASSERT_TRUE(Ui().Initialise(error)) << error;
        gl.Renderer().SetOverlay([](int w, int h) { Ui().Render(w, h, &GlContext::Get().Renderer()); });
    }
    void TearDown() override { GlContext::Get().Renderer().SetOverlay(nullptr); }
};

// Between the banner strip and the band's lower edge the picture shows the bare ground, save
// where a page's own button is drawn: no floor, border or passenger reaches down there.
TEST_P(BoardFramingPictureTest, TheBusiestBoardLeavesThePowerUpBandToTheUi) {
    const PictureCase c = GetParam();
    FramedGame game(c.shape, 39, c.page);
    ASSERT_TRUE(game.built);
    const BoardCamera::Bands bands = BoardCamera::ScreenBands();
    std::vector<engine::ui::UiRect> buttons;
    if (std::string(c.page) == "menu") {
        engine::GameObject* menu = UIMainMenu::Instance()->gameObject();
        for (const char* path : {"SafeZone/Play", "SafeZone/IapStore", "SafeZone/Skins"})
            buttons.push_back(RectOf(PageTools::Rect(menu, path)));
    }
    if (std::string(c.page) == "game" && PUController::PowerUpsUIController()) {
        engine::ui::UiSystem::Refresh();  // the band lays its buttons out when it is next drawn
        for (PUUIBehavior* button : PUController::PowerUpsUIController()->UIBehaviors())
            buttons.push_back(RectOf(button->GetComponent<engine::ui::RectTransform>()));
    }
    const Picture picture = RenderWorld::Render(c.shape.width, c.shape.height);
    const float from = engine::Screen::safeArea().y + NotchSaveArea::BANNER_OFFSET;
    // The ground, flat and of one colour, at the band's bottom-left corner, which no board reaches.
    const glm::vec3 ground = picture.At(0, picture.height - 2 - static_cast<int>(from));
    int board = 0, sampled = 0;
    for (int y = static_cast<int>(from) + 1; y < static_cast<int>(bands.boardBottom); ++y)
        for (int x = 0; x < c.shape.width; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            if (std::any_of(buttons.begin(), buttons.end(), [&](const auto& r) { return Inside(r, px, py); })) continue;
            ++sampled;
            glm::vec3 p = picture.At(x, picture.height - 1 - y);
            if (glm::any(glm::greaterThan(glm::abs(p - ground), glm::vec3(0.03f)))) ++board;
        }
    EXPECT_GT(sampled, c.shape.width * 10);
    EXPECT_EQ(board, 0) << "pixels other than the ground in the power-up band";
    // The board is drawn right above the band: its lowest rows are not lost off the picture.
    int floorRow = 0;
    for (int x = 0; x < c.shape.width; ++x) {
        glm::vec3 p = picture.At(x, picture.height - 1 - static_cast<int>(bands.boardBottom + 3 * bands.gap));
        if (glm::any(glm::greaterThan(glm::abs(p - ground), glm::vec3(0.03f)))) ++floorRow;
    }
    EXPECT_GT(floorRow, c.shape.width / 8) << "the board's last rows sit just above the band";
    const char* keep = std::getenv("CURBSIDE_SCREEN_TEST_KEEP");
    if (HasFailure() || (keep && std::string(keep) == "1"))
        picture.Keep(std::string("framing-level40-") + c.page + "-" + c.shape.name);
}

INSTANTIATE_TEST_SUITE_P(Level40, BoardFramingPictureTest,
                         ::testing::Values(PictureCase{SHAPES[0], "menu"}, PictureCase{SHAPES[0], "game"},
                                           PictureCase{SHAPES[2], "menu"}, PictureCase{SHAPES[2], "game"},
                                           PictureCase{SHAPES[3], "menu"}, PictureCase{SHAPES[3], "game"}),
                         [](const auto& info) { return std::string(info.param.shape.name) + "_" + info.param.page; });

}  // namespace
}  // namespace curbside::test
