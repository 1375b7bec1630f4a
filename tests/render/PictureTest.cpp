// The picture's details, rendered under the offscreen video driver and checked in memory: soft
// shadows under what stands on the board, the boarding puff over its bus, the ground reaching
// the edges of a wide window, and a spawner's count. A picture is written only when a check
// fails (CURBSIDE_SCREEN_TEST_DIR chooses where; CURBSIDE_SCREEN_TEST_KEEP=1 keeps every one).

#include "RenderWorld.h"
#include "board/BaseCharacterBehavior.h"
#include "board/LevelController.h"
#include "board/SpawnerElementBehavior.h"
#include "dock/BusBehavior.h"
#include "dock/EnvironmentBehavior.h"
#include "engine/MeshRenderer.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteAtlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace curbside::test {
namespace {

float Brightness(glm::vec3 c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

// The shadow sprite lying under an element, or null.
engine::SpriteRenderer* ShadowOf(const engine::Component* element) {
    for (engine::SpriteRenderer* sprite : element->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
        if (sprite->gameObject()->name() == "Shadow") return sprite;
    return nullptr;
}

// The screen rectangle (top-left origin) that the renderers under a root cover.
struct ScreenRect {
    glm::vec2 low{std::numeric_limits<float>::max()}, high{std::numeric_limits<float>::lowest()};
    bool Contains(glm::vec2 p) const { return p.x >= low.x && p.y >= low.y && p.x <= high.x && p.y <= high.y; }
};

ScreenRect RectOf(const engine::GameObject* root, const engine::Camera& camera) {
    ScreenRect rect;
    for (engine::MeshRenderer* mesh : root->GetComponentsInChildren<engine::MeshRenderer>()) {
        glm::mat4 model =
            glm::scale(glm::translate(mesh->transform()->localToWorldMatrix(), mesh->meshOffset), mesh->meshScale);
        for (int corner = 0; corner < 8; ++corner) {
            glm::vec3 local((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f);
            glm::vec2 p = Picture::Project(camera, glm::vec3(model * glm::vec4(local, 1.0f)));
            rect.low = glm::min(rect.low, p);
            rect.high = glm::max(rect.high, p);
        }
    }
    return rect;
}

// Whether the object or one of its parents has a name holding that text.
bool UnderNamed(const engine::GameObject* object, const std::string& text) {
    for (const engine::Transform* t = object->transform(); t; t = t->parent())
        if (t->gameObject()->name().find(text) != std::string::npos) return true;
    return false;
}

class PictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GlContext::Get().Ready()) << GlContext::Get().Error();
        GlContext::Get().Renderer().SetColourMarks(false);
    }
};

struct ShadowCase {
    const char* name;
    int levelIndex;
    const char* levelText;  // a play-test level instead, when given
};

class ShadowTest : public PictureTest, public ::testing::WithParamInterface<ShadowCase> {};

// Beside a passenger's body, toward the camera where its outline ends, the floor is darker with
// the shadow than without it; and away from everything the floor is as light as ever.
TEST_P(ShadowTest, ASoftShadowDarkensTheFloorAtAPassengersFeet) {
    const ShadowCase& c = GetParam();
    RenderWorld world;
    ASSERT_TRUE(world.Launch(c.levelIndex, false, c.levelText ? c.levelText : ""));
    engine::Camera* camera = engine::Camera::main();
    // The first passenger with floor toward the camera and to its right.
    LevelElementBehavior* passenger = nullptr;
    for (LevelElementBehavior* e : LevelController::LevelElements()) {
        ElementPosition at = e->GetElementPosition();
        if (dynamic_cast<BaseCharacterBehavior*>(e) && !e->SpecialEffect() &&
            LevelController::GetElementType({at.x, at.y + 1}) == LevelElement::Type::Empty &&
            LevelController::GetElementType({at.x + 1, at.y}) == LevelElement::Type::Empty) {
            passenger = e;
            break;
        }
    }
    ASSERT_NE(passenger, nullptr) << "no passenger stands with floor around it";
    engine::SpriteRenderer* shadow = ShadowOf(passenger);
    ASSERT_NE(shadow, nullptr) << "the passenger has no shadow";
    const glm::vec3 foot = passenger->transform()->position();
    const glm::ivec2 beside = Picture::Project(*camera, foot + glm::vec3(0.3f, 0.0f, -0.3f));
    Picture with = RenderWorld::Render();
    shadow->SetEnabled(false);
    Picture without = RenderWorld::Render();
    shadow->SetEnabled(true);
    const float lit = Brightness(without.At(beside.x, beside.y)), shaded = Brightness(with.At(beside.x, beside.y));
    EXPECT_LT(shaded, lit * 0.93f) << "at the feet: " << shaded << " with the shadow, " << lit << " without";
    EXPECT_GT(shaded, lit * 0.7f) << "the shadow is darker than a quarter's opacity";
    // The front strip, a cell to the left of the board.
    const glm::ivec2 far =
        Picture::Project(*camera, LevelController::GetPosition({0, 0}) + glm::vec3(-1.5f, 0.0f, 1.0f));
    EXPECT_NEAR(Brightness(with.At(far.x, far.y)), Brightness(without.At(far.x, far.y)), 0.01f);
    with.KeepIf(HasFailure(), std::string("shadow-") + c.name);
}

INSTANTIATE_TEST_SUITE_P(Boards, ShadowTest,
                         ::testing::Values(ShadowCase{"alone", 0, R"({"width": 3, "height": 5,
                                               "grid": ["...", ".R.", "...", "...", "..."]})"},
                                           ShadowCase{"level40", 39, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

// A lone passenger's shadow, its body and head hidden: across the shadow the floor darkens by the
// shadow's opacity times the coverage its shape gives, from full under the middle to nothing at
// the rim; as a square it also darkens near the corners, which the round one leaves alone.
TEST_F(PictureTest, AShadowDarkensTheFloorAsItsShapeSays) {
    RenderWorld world;
    ASSERT_TRUE(world.Launch(0, false, R"({"width": 3, "height": 5, "grid": ["...", ".R.", "...", "...", "..."]})"));
    engine::Camera* camera = engine::Camera::main();
    ASSERT_FALSE(LevelController::LevelElements().empty());
    LevelElementBehavior* passenger = LevelController::LevelElements().front();
    engine::SpriteRenderer* shadow = ShadowOf(passenger);
    ASSERT_NE(shadow, nullptr) << "the passenger has no shadow";
    for (engine::MeshRenderer* mesh : passenger->gameObject()->GetComponentsInChildren<engine::MeshRenderer>())
        mesh->SetEnabled(false);
    shadow->SetEnabled(false);
    const Picture without = RenderWorld::Render();
    shadow->SetEnabled(true);
    const float opacity = shadow->color.a;
    for (const char* sprite : {"Shadow", "ShadowSquare"}) {
        SCOPED_TRACE(sprite);
        shadow->sprite = sprite;
        engine::render::SpriteAtlas::ShadowShape shape;
        ASSERT_TRUE(engine::render::SpriteAtlas::ShadowShapeOf(sprite, shape));
        const Picture with = RenderWorld::Render();
        // The sprite's square [-1, 1]^2 in the world.
        const glm::mat4 square =
            glm::scale(shadow->transform()->localToWorldMatrix(), glm::vec3(0.5f * shadow->size, 1.0f));
        const glm::vec2 points[] = {{0.0f, 0.0f}, {0.45f, 0.0f}, {0.0f, -0.6f},   {0.75f, 0.0f},
                                    {0.9f, 0.1f}, {0.8f, 0.8f},  {-0.75f, 0.75f}, {0.0f, 0.97f}};
        for (glm::vec2 at : points) {
            const glm::ivec2 pixel = Picture::Project(*camera, glm::vec3(square * glm::vec4(at, 0.0f, 1.0f)));
            const float lit = Brightness(without.At(pixel.x, pixel.y));
            ASSERT_GT(lit, 0.3f) << "the point " << at.x << ", " << at.y << " is not on the light floor";
            const float darkening = 1.0f - Brightness(with.At(pixel.x, pixel.y)) / lit;
            EXPECT_NEAR(darkening, opacity * engine::render::SpriteAtlas::ShadowCoverage(shape, at.x, at.y), 0.02f)
                << "at " << at.x << ", " << at.y;
        }
        with.KeepIf(HasFailure(), std::string("shadow-shape-") + sprite);
    }
}

// Smoothing changes the pixels along the edges of what stands on the board and leaves the flat
// floor as it was; with either way of smoothing, against the picture with hard edges.
TEST_F(PictureTest, SmoothingSoftensEdgesAndLeavesFlatAreasAlone) {
    RenderWorld world;
    ASSERT_TRUE(world.Launch(0, false, R"({"width": 3, "height": 4, "grid": ["...", ".#.", "...", "R.."]})"));
    engine::render::Renderer3D& renderer = GlContext::Get().Renderer();
    const engine::render::Antialiasing chosen = renderer.GetAntialiasing();
    renderer.SetAntialiasing(engine::render::Antialiasing::Off);
    Picture hard = RenderWorld::Render();
    engine::Camera* camera = engine::Camera::main();
    const glm::ivec2 flat = Picture::Project(*camera, LevelController::GetPosition({2, 2}));
    for (engine::render::Antialiasing mode :
         {engine::render::Antialiasing::PostPass, engine::render::Antialiasing::Multisample}) {
        SCOPED_TRACE(mode == engine::render::Antialiasing::PostPass ? "post pass" : "multisampling");
        renderer.SetAntialiasing(mode);
        Picture smooth = RenderWorld::Render();
        int changed = 0;
        for (std::size_t i = 0; i < hard.rgba.size(); i += 4)
            for (std::size_t k = 0; k < 3; ++k)
                if (std::abs(int(hard.rgba[i + k]) - int(smooth.rgba[i + k])) > 12) {
                    ++changed;
                    break;
                }
        EXPECT_GT(changed, 200) << "hardly an edge was softened";
        EXPECT_LT(changed, static_cast<int>(hard.rgba.size() / 4 / 10)) << "more than the edges changed";
        EXPECT_LT(glm::length(smooth.At(flat.x, flat.y) - hard.At(flat.x, flat.y)), 0.01f) << "the flat floor changed";
        smooth.KeepIf(HasFailure(), "smooth");
    }
    renderer.SetAntialiasing(chosen);
}

// The puff a passenger makes as it takes its seat shows over its bus, not where the pooled
// effect last stood.
TEST_F(PictureTest, TheBoardingPuffShowsWithinTheBussRectangle) {
    RenderWorld world;
    ASSERT_TRUE(world.Launch(0));
    ASSERT_TRUE(world.StepUntil(
        [] {
            BusBehavior* bus = EnvironmentBehavior::CollectingBus();
            return bus && bus->IsAvailableToEnter();
        },
        600))
        << "no bus came to the stop";
    BusBehavior* bus = EnvironmentBehavior::CollectingBus();
    LevelElementBehavior* first = nullptr;
    for (LevelElementBehavior* e : LevelController::HighlightedElements())
        if (e->ElementType() == bus->Type()) first = e;
    ASSERT_NE(first, nullptr) << "no passenger of the bus's colour can leave";
    RenderWorld::Tap(first->transform()->position() + glm::vec3(0.0f, 0.5f, 0.0f));
    std::vector<glm::vec3> puff;
    ASSERT_TRUE(world.StepUntil(
        [&] {
            puff.clear();
            for (const engine::ParticleSystem* system : engine::ParticleSystem::Active()) {
                const engine::GameObject* object = system->gameObject();
                if (!object->activeInHierarchy() || !UnderNamed(object, "Poof")) continue;
                for (const engine::ParticleSystem::Particle& p : system->Particles())
                    puff.push_back(system->WorldPosition(p));
            }
            return !puff.empty();
        },
        600))
        << "no puff was played; the bus holds " << bus->PassengersCount() << ", the passenger "
        << (first->IsSubmitted() ? "left" : "stayed");
    engine::Camera* camera = engine::Camera::main();
    ScreenRect rect = RectOf(bus->gameObject(), *camera);
    glm::vec3 centre(0.0f);
    for (const glm::vec3& p : puff) centre += p / static_cast<float>(puff.size());
    glm::vec2 seen = Picture::Project(*camera, centre);
    EXPECT_TRUE(rect.Contains(seen)) << "the puff is at pixel " << seen.x << ", " << seen.y << "; the bus covers "
                                     << rect.low.x << ", " << rect.low.y << " to " << rect.high.x << ", "
                                     << rect.high.y;
    RenderWorld::Render().KeepIf(HasFailure(), "puff");
}

// On a wide window the road runs from edge to edge, and the ground, not the sky, fills the
// bottom corners under the busiest board.
TEST_F(PictureTest, OnAWideWindowTheRoadAndTheGroundReachBothEdges) {
    constexpr int WIDE = 1280, LOW = 720;
    for (int level : {0, 39}) {
        SCOPED_TRACE("level " + std::to_string(level + 1));
        RenderWorld world;
        engine::Screen::SetSize(WIDE, LOW);
        ASSERT_TRUE(world.Launch(level));
        world.Step(2);
        EnvironmentBehavior* environment = EnvironmentBehavior::Current();
        ASSERT_NE(environment, nullptr);
        // The buses drive in from the left edge; the road is what is looked at here.
        EnvironmentBehavior::UnloadSpawnedBusses();
        world.Step(1);
        engine::Camera* camera = engine::Camera::main();
        Picture picture;
        picture.width = WIDE;
        picture.height = LOW;
        GlContext::Get().MakeCurrent();
        ASSERT_TRUE(GlContext::Get().Renderer().RenderToPixels(*camera, WIDE, LOW, picture.rgba));
        // The road's centre line, a little off it so as to miss the dashes.
        glm::vec3 onRoad = environment->BusCollectPos() + glm::vec3(0.0f, 0.0f, 0.5f);
        const int row = Picture::Project(*camera, onRoad).y;
        ASSERT_GT(row, 0);
        ASSERT_LT(row, LOW);
        const glm::vec3 road = picture.At(WIDE / 2 + 200, row);
        for (int x : {0, WIDE - 1})
            EXPECT_LT(glm::length(picture.At(x, row) - road), 0.06f) << "column " << x << " of the road's row";
        const glm::vec3 sky = glm::vec3(camera->backgroundColor);
        for (int x : {0, WIDE - 1})
            EXPECT_GT(glm::length(picture.At(x, LOW - 1) - sky), 0.15f) << "the sky shows at the bottom, column " << x;
        picture.KeepIf(HasFailure(), "wide-level-" + std::to_string(level + 1));
        engine::Screen::SetSize(RenderWorld::WIDTH, RenderWorld::HEIGHT);
    }
}

// The white pixels of a spawner's count around the label's place on its lid.
int CountInk(const Picture& picture, glm::ivec2 centre, int radius) {
    int ink = 0;
    for (int y = centre.y - radius; y <= centre.y + radius; ++y)
        for (int x = centre.x - radius; x <= centre.x + radius; ++x)
            if (std::min({picture.At(x, y).r, picture.At(x, y).g, picture.At(x, y).b}) > 0.8f) ++ink;
    return ink;
}

// A spawner holding a passenger shows its count clear of its arrow; once empty it shows no
// count at all (no "0").
TEST_F(PictureTest, ASpawnerShowsItsCountClearOfItsArrowAndNothingOnceEmpty) {
    RenderWorld world;
    ASSERT_TRUE(world.Launch(0, false, R"({"width": 2, "height": 2, "grid": ["R.", "S."],
        "spawnerData": [{"elementPosition": {"x": 0, "y": 1}, "direction": "Forward",
                         "spawnQueue": ["Block_Red"]}]})"));
    auto* spawner = dynamic_cast<SpawnerElementBehavior*>(LevelController::GetLevelElement({0, 1}));
    ASSERT_TRUE(spawner && spawner->amountText);
    engine::Camera* camera = engine::Camera::main();
    const glm::ivec2 label = Picture::Project(*camera, spawner->amountText->transform()->position());
    engine::SpriteRenderer* arrow = nullptr;
    for (engine::SpriteRenderer* sprite : spawner->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>())
        if (sprite->sprite == "Arrow") arrow = sprite;
    ASSERT_NE(arrow, nullptr);
    const glm::ivec2 arrowAt = Picture::Project(*camera, arrow->transform()->position());
    const int radius = std::max(3, static_cast<int>(glm::length(glm::vec2(label - arrowAt)) * 0.4f));
    Picture holding = RenderWorld::Render();
    EXPECT_GT(CountInk(holding, label, radius), 4) << "the count of one does not show";
    // Without the arrow the same pixels show as much ink: the arrow does not reach the count.
    arrow->SetEnabled(false);
    Picture noArrow = RenderWorld::Render();
    arrow->SetEnabled(true);
    EXPECT_EQ(CountInk(noArrow, label, radius), CountInk(holding, label, radius)) << "the arrow runs into the count";
    holding.KeepIf(HasFailure(), "spawner-holding");

    // The passenger in front leaves; the spawner releases its last one.
    RenderWorld::Tap(LevelController::GetPosition({0, 0}) + glm::vec3(0.0f, 0.5f, 0.0f));
    ASSERT_TRUE(world.StepUntil([&] { return !spawner->IsPlayableElement(); }, 300)) << "the spawner did not release";
    world.Step(30);
    Picture empty = RenderWorld::Render();
    EXPECT_EQ(spawner->amountText->text, "");
    EXPECT_LE(CountInk(empty, label, radius), 1) << "an empty spawner still shows a count";
    empty.KeepIf(HasFailure(), "spawner-empty");
}

}  // namespace
}  // namespace curbside::test
