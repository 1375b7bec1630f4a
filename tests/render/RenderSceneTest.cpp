// Screen tests: the game scene on shipped content rendered under the offscreen video driver,
// checked in memory at projected points. A picture is written only when a check fails (set
// CURBSIDE_SCREEN_TEST_DIR to choose where; CURBSIDE_SCREEN_TEST_KEEP=1 keeps every picture).

#include "RenderWorld.h"
#include "board/BaseCharacterBehavior.h"
#include "board/HumanoidCharacterBehavior.h"
#include "board/LevelController.h"
#include "dock/DockBehavior.h"
#include "dock/SlotBehavior.h"
#include "dock/SlotCase.h"
#include "engine/MeshRenderer.h"
#include "engine/Renderer.h"
#include "engine/Transform.h"
#include "engine/platform/OffscreenCapture.h"

#include <epoxy/gl.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace curbside::test {
namespace {

bool KeepAll() {
    const char* keep = std::getenv("CURBSIDE_SCREEN_TEST_KEEP");
    return keep && std::string(keep) == "1";
}

// The family named by the passenger's kind ("Block_Teal" is teal).
int KindFamily(LevelElement::Type type) {
    std::string name = LevelElement::TypeName(type);
    std::string suffix = name.substr(name.find('_') + 1);
    std::transform(suffix.begin(), suffix.end(), suffix.begin(), [](unsigned char c) { return std::tolower(c); });
    for (std::size_t i = 0; i < PASSENGER_FAMILIES.size(); ++i)
        if (suffix == PASSENGER_FAMILIES[i].name) return static_cast<int>(i);
    return -1;
}

std::vector<BaseCharacterBehavior*> Passengers() {
    std::vector<BaseCharacterBehavior*> out;
    for (LevelElementBehavior* element : LevelController::LevelElements())
        if (auto* p = dynamic_cast<BaseCharacterBehavior*>(element); p && p->characterRenderer) out.push_back(p);
    return out;
}

glm::vec3 BodyCentre(const BaseCharacterBehavior* p) {
    return p->characterRenderer->transform()->position();
}

class RenderSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GlContext::Get().Ready()) << GlContext::Get().Error();
        GlContext::Get().Renderer().SetColourMarks(false);
    }
    static void KeepIf(bool failed, const Picture& picture, const std::string& name) {
        if (failed || KeepAll()) picture.Keep(name);
    }
};

TEST_F(RenderSceneTest, LevelOneFillsTheScreenWithinTheDrawCallBudget) {
    RenderWorld world;
    ASSERT_TRUE(world.Launch(0));
    world.Step(240);  // the first bus drives up to the stop
    Picture picture = RenderWorld::Render();
    int drawCalls = GlContext::Get().Renderer().DrawCallCount();
    EXPECT_GT(drawCalls, 0);
    EXPECT_LE(drawCalls, 60);
    // The sky shows at the top, and the board's floor at the board's centre.
    engine::Camera* camera = engine::Camera::main();
    glm::vec3 top = picture.At(RenderWorld::WIDTH / 2, 2);
    glm::vec3 sky = glm::vec3(camera->backgroundColor);
    bool skyShows = glm::length(top - sky) < 0.08f;
    ElementPosition empty{-1, -1};
    for (int y = 0; y < LevelController::LevelHeight() && empty.x < 0; ++y)
        for (int x = 0; x < LevelController::LevelWidth() && empty.x < 0; ++x)
            if (LevelController::GetElementType({x, y}) == LevelElement::Type::Empty) empty = {x, y};
    ASSERT_GE(empty.x, 0) << "level 1 has no empty cell";
    glm::ivec2 floorPixel = Picture::Project(*camera, LevelController::GetPosition(empty));
    glm::vec3 floor = picture.At(floorPixel.x, floorPixel.y);
    bool floorShows = floor.r > 0.8f && floor.g > 0.75f && floor.b > 0.7f && floor.r - floor.b < 0.15f;
    EXPECT_TRUE(skyShows) << "the top of the screen is not the sky";
    EXPECT_TRUE(floorShows) << "the empty cell is not floor";
    KeepIf(HasFailure(), picture, "level-1");
}

// The one-call capture makes a PNG of the main camera's view through a window of its own, and
// the test program's context keeps drawing afterwards.
TEST_F(RenderSceneTest, TheOneCallCaptureWritesThePictureAndLeavesTheCallersContext) {
    RenderWorld world;
    ASSERT_TRUE(world.Launch(0));
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "curbside-capture-test.png";
    std::string error;
    ASSERT_TRUE(engine::platform::OffscreenCapture::RenderToPng(path, 270, 480, false, error)) << error;
    std::ifstream file(path, std::ios::binary);
    std::string head(8, '\0');
    file.read(head.data(), 8);
    EXPECT_EQ(head, "\x89PNG\r\n\x1a\n");
    std::filesystem::remove(path);
    EXPECT_FALSE(engine::platform::OffscreenCapture::RenderToPng(path, 0, 480, false, error));
    engine::Screen::SetSize(RenderWorld::WIDTH, RenderWorld::HEIGHT);
    Picture after = RenderWorld::Render();
    glm::vec3 top = after.At(RenderWorld::WIDTH / 2, 2);
    EXPECT_LT(glm::length(top - glm::vec3(engine::Camera::main()->backgroundColor)), 0.08f);
}

// The renderer keeps to what OpenGL ES 3.0 (a browser's WebGL 2) has: on an ES 3.0 context its
// shaders build as GLSL ES and level 1 shows its passengers' colours.
// A hidden window with an OpenGL ES 3.0 context, as a browser's WebGL 2 offers.
bool OpenEsWindow(engine::platform::SdlGlWindow& window, std::string& error) {
    engine::platform::SdlGlWindow::Options options;
    options.hidden = true;
    options.vsync = false;
    options.openGlEs = true;
    return window.Open(options, error);
}

// Pixels whose colour differs by more than 8 levels in a channel.
std::size_t DifferingPixels(const Picture& a, const Picture& b) {
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); i += 4)
        for (std::size_t c = 0; c < 3; ++c)
            if (std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) > 8) {
                ++differing;
                break;
            }
    return differing;
}

TEST_F(RenderSceneTest, LevelOneRendersTheSameOnAnOpenGlEsContext) {
    RenderWorld world;
    ASSERT_TRUE(world.Launch(0));
    Picture desktop = RenderWorld::Render();
    engine::platform::SdlGlWindow window;
    std::string error;
    ASSERT_TRUE(OpenEsWindow(window, error)) << error;
    ASSERT_FALSE(epoxy_is_desktop_gl());
    Picture es;
    {
        engine::render::Renderer3D renderer;
        ASSERT_TRUE(renderer.Initialise(error)) << error;
        es.width = RenderWorld::WIDTH;
        es.height = RenderWorld::HEIGHT;
        ASSERT_TRUE(renderer.RenderToPixels(*engine::Camera::main(), es.width, es.height, es.rgba));
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    window.Close();
    ASSERT_EQ(es.rgba.size(), desktop.rgba.size());
    // The same picture, but for a pixel here and there on an edge.
    const std::size_t differing = DifferingPixels(es, desktop);
    EXPECT_LT(differing, es.rgba.size() / 4 / 200) << differing << " pixels differ";
    KeepIf(HasFailure(), es, "level-1-es");
}

// The browser's software rasteriser draws instances read from a texture, in plain draws of
// many copies of a mesh: the busiest level on an OpenGL ES context, as in the page, must look as
// the instanced draws make it.
TEST_F(RenderSceneTest, TheBusiestLevelLooksTheSameWithInstancesReadFromATexture) {
    RenderWorld world;
    ASSERT_TRUE(world.Launch(39));
    world.Step(90);  // the buses arrive: more kinds of instance on screen
    Picture instanced = RenderWorld::Render();
    engine::platform::SdlGlWindow window;
    std::string error;
    ASSERT_TRUE(OpenEsWindow(window, error)) << error;
    Picture fetched;
    int drawCalls = 0;
    {
        engine::render::Renderer3D renderer;
        renderer.UseFetchedInstances(true);
        ASSERT_TRUE(renderer.Initialise(error)) << error;
        fetched.width = RenderWorld::WIDTH;
        fetched.height = RenderWorld::HEIGHT;
        ASSERT_TRUE(renderer.RenderToPixels(*engine::Camera::main(), fetched.width, fetched.height, fetched.rgba));
        // A second frame reuses the copies and the texture made for the first.
        ASSERT_TRUE(renderer.RenderToPixels(*engine::Camera::main(), fetched.width, fetched.height, fetched.rgba));
        drawCalls = renderer.DrawCallCount();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    window.Close();
    EXPECT_GT(drawCalls, 0);
    ASSERT_EQ(fetched.rgba.size(), instanced.rgba.size());
    const std::size_t differing = DifferingPixels(fetched, instanced);
    EXPECT_LT(differing, fetched.rgba.size() / 4 / 200) << differing << " pixels differ";
    KeepIf(HasFailure(), fetched, "level-40-fetched");
    KeepIf(HasFailure(), instanced, "level-40-instanced");
}

struct ColourCase {
    const char* name;
    int levelIndex;
    const char* levelText;  // a play-test level instead, when given
};

class PassengerColourTest : public RenderSceneTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(PassengerColourTest, EachPassengerShowsItsColourFamilyAtItsProjectedPoint) {
    const ColourCase& c = GetParam();
    RenderWorld world;
    ASSERT_TRUE(world.Launch(c.levelIndex, false, c.levelText ? c.levelText : ""));
    Picture picture = RenderWorld::Render();
    std::vector<BaseCharacterBehavior*> passengers = Passengers();
    ASSERT_FALSE(passengers.empty());
    for (BaseCharacterBehavior* p : passengers) {
        if (p->SpecialEffect()) continue;  // under a crate its colour is hidden on purpose
        int expected = KindFamily(p->ElementType());
        ASSERT_GE(expected, 0) << LevelElement::TypeName(p->ElementType());
        glm::ivec2 pixel = Picture::Project(*engine::Camera::main(), BodyCentre(p));
        glm::vec3 rgb = picture.At(pixel.x, pixel.y);
        int seen = FamilyOf(rgb);
        EXPECT_EQ(seen, expected) << LevelElement::TypeName(p->ElementType()) << " at pixel " << pixel.x << ", "
                                  << pixel.y << " looks " << (seen >= 0 ? PASSENGER_FAMILIES[seen].name : "like none")
                                  << " (" << rgb.r << ", " << rgb.g << ", " << rgb.b << ")";
    }
    KeepIf(HasFailure(), picture, std::string("colours-") + c.name);
}

constexpr const char* ALL_COLOURS = R"({"width": 7, "height": 3, "grid": ["RGPBYTU", ".......", "UTYBPGR"]})";

INSTANTIATE_TEST_SUITE_P(Levels, PassengerColourTest,
                         ::testing::Values(ColourCase{"level-1", 0, nullptr}, ColourCase{"level-6", 5, nullptr},
                                           ColourCase{"level-8", 7, nullptr}, ColourCase{"all-seven", 0, ALL_COLOURS}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// The face of each head: its mark's ink when the marks are on, the head's own colour when off.
TEST_F(RenderSceneTest, ColourMarksShowOnTheHeadsOnlyWhenSwitchedOn) {
    RenderWorld world;
    ASSERT_TRUE(world.Launch(0, false, ALL_COLOURS));
    engine::render::Renderer3D& renderer = GlContext::Get().Renderer();
    Picture plain = RenderWorld::Render();
    renderer.SetColourMarks(true);
    Picture marked = RenderWorld::Render();
    renderer.SetColourMarks(false);
    std::vector<BaseCharacterBehavior*> passengers = Passengers();
    ASSERT_EQ(passengers.size(), 14u);
    for (BaseCharacterBehavior* p : passengers) {
        auto* head = p->characterRenderer->transform()->parent()->Find("Head");
        ASSERT_NE(head, nullptr);
        auto* mesh = head->gameObject()->GetComponent<engine::MeshRenderer>();
        ASSERT_TRUE(mesh && mesh->colourMark >= 0);
        // The mark's centre, on the face of the head toward the camera.
        engine::Camera* camera = engine::Camera::main();
        glm::vec3 face =
            head->TransformPoint(mesh->meshOffset) - camera->transform()->forward() * (0.5f * mesh->meshScale.y);
        glm::ivec2 pixel = Picture::Project(*camera, face);
        const int family = KindFamily(p->ElementType());
        EXPECT_EQ(FamilyOf(plain.At(pixel.x, pixel.y)), family) << LevelElement::TypeName(p->ElementType());
        glm::vec3 ink = marked.At(pixel.x, pixel.y);
        bool dark = std::max({ink.r, ink.g, ink.b}) < 0.35f;
        // The ring's centre is open: its mark shows around the point instead.
        if (mesh->colourMark == 6) continue;
        EXPECT_TRUE(dark) << LevelElement::TypeName(p->ElementType()) << " shows no mark (" << ink.r << ", " << ink.g
                          << ", " << ink.b << ")";
    }
    KeepIf(HasFailure(), plain, "marks-off");
    KeepIf(HasFailure(), marked, "marks-on");
}

TEST_F(RenderSceneTest, ATappedPassengersColourAppearsAtItsDockSlot) {
    RenderWorld world;
    ASSERT_TRUE(world.Launch(0, true));
    BaseCharacterBehavior* passenger = nullptr;
    for (LevelElementBehavior* element : LevelController::HighlightedElements())
        if (!passenger) passenger = dynamic_cast<BaseCharacterBehavior*>(element);
    ASSERT_NE(passenger, nullptr) << "level 1 has no passenger that can leave";
    const int family = KindFamily(passenger->ElementType());
    RenderWorld::Tap(BodyCentre(passenger));
    const SlotBehavior* slot = nullptr;
    world.StepUntil(
        [&] {
            for (const SlotBehavior* s : DockBehavior::Slots())
                if (s->GetSlotCase() && s->GetSlotCase()->Behavior() == passenger) slot = s;
            return slot != nullptr;
        },
        60);
    ASSERT_NE(slot, nullptr) << "the tap sent nobody to the dock";
    engine::Camera* camera = engine::Camera::main();
    // Where the passenger's body will stand once there.
    glm::vec3 standing = slot->Position() + (BodyCentre(passenger) - passenger->transform()->position());
    glm::ivec2 pixel = Picture::Project(*camera, standing);
    Picture before = RenderWorld::Render();
    bool arrivedEarly = FamilyOf(before.At(pixel.x, pixel.y)) == family;
    world.StepUntil([] { return LevelController::IsBoardIdle(); }, 600);
    world.Step(10);
    Picture after = RenderWorld::Render();
    EXPECT_FALSE(arrivedEarly) << "the slot showed the colour before the passenger walked there";
    int seen = FamilyOf(after.At(pixel.x, pixel.y));
    EXPECT_EQ(seen, family) << "the slot's pixel " << pixel.x << ", " << pixel.y << " looks "
                            << (seen >= 0 ? PASSENGER_FAMILIES[seen].name : "like none");
    KeepIf(HasFailure(), after, "dock-slot");
}

}  // namespace
}  // namespace curbside::test
