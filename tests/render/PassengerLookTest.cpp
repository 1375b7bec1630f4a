// What tells a player which passengers can go, seen in the rendered picture: a bold outline and
// full colour on the free ones, no outline and a darker body on the blocked ones, the refused
// tap's shake and its sound, the idle hop that leaves the tap target where it is, and colour
// marks large enough to read on the busiest board. Pictures are checked in memory; one is
// written only when a check fails (CURBSIDE_SCREEN_TEST_DIR chooses where).

#include "RenderWorld.h"
#include "board/HumanoidCharacterBehavior.h"
#include "board/LevelController.h"
#include "core/audio/AudioController.h"
#include "core/save/PrefsSettings.h"
#include "engine/Animator.h"
#include "engine/BoxCollider.h"
#include "engine/MeshRenderer.h"
#include "engine/Transform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

// Counts the allocations made on this thread while a check asks for it; everything else passes
// straight through to malloc.
namespace {
thread_local bool countAllocations = false;
thread_local long allocations = 0;
}  // namespace

// Kept out of line: inlined, the compiler would take free() for a mismatch of new.
[[gnu::noinline]] void* operator new(std::size_t size) {
    if (countAllocations) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace curbside::test {
namespace {

constexpr int FREE_ROW = 0, BLOCKED_ROW = 2;
// One of each colour where it can leave (row 0, by the exit) and one walled in behind.
constexpr const char* FREE_AND_BLOCKED = R"({"width": 7, "height": 3, "grid": ["RGPBYTU", "#######", "RGPBYTU"]})";
constexpr const char* ALL_COLOURS = R"({"width": 7, "height": 3, "grid": ["RGPBYTU", ".......", "UTYBPGR"]})";
constexpr int BUSIEST_LEVEL_INDEX = 39;  // level 40: the most passengers, the smallest cells

HumanoidCharacterBehavior* PassengerAt(int x, int y) {
    return dynamic_cast<HumanoidCharacterBehavior*>(LevelController::GetLevelElement({x, y}));
}

std::vector<HumanoidCharacterBehavior*> Passengers() {
    std::vector<HumanoidCharacterBehavior*> out;
    for (LevelElementBehavior* element : LevelController::LevelElements())
        if (auto* p = dynamic_cast<HumanoidCharacterBehavior*>(element); p && p->characterRenderer) out.push_back(p);
    return out;
}

int FamilyOfKind(LevelElement::Type type) {
    std::string name = LevelElement::TypeName(type);
    std::string suffix = name.substr(name.find('_') + 1);
    std::transform(suffix.begin(), suffix.end(), suffix.begin(), [](unsigned char c) { return std::tolower(c); });
    for (std::size_t i = 0; i < PASSENGER_FAMILIES.size(); ++i)
        if (suffix == PASSENGER_FAMILIES[i].name) return static_cast<int>(i);
    return -1;
}

glm::vec3 BodyCentre(const BaseCharacterBehavior* p) {
    return p->characterRenderer->transform()->position();
}

float Brightness(glm::vec3 c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

bool IsOutlineWhite(glm::vec3 c) {
    return std::min({c.r, c.g, c.b}) >= 0.96f;
}

// The white run right of the body at its centre's row: the outline's width in pixels.
int OutlineWidthRightOf(const Picture& picture, glm::ivec2 centre, int family) {
    int x = centre.x;
    while (x < picture.width && FamilyOf(picture.At(x, centre.y)) == family) ++x;
    int white = 0;
    while (x < picture.width && IsOutlineWhite(picture.At(x, centre.y))) ++x, ++white;
    return white;
}

// The mean x of the passenger's colour along three rows through its body's rest point, within
// half a cell either side.
float ColourCentroidX(const Picture& picture, glm::ivec2 rest, int halfWidth, int family) {
    float sum = 0.0f;
    int count = 0;
    for (int y = rest.y - 1; y <= rest.y + 1; ++y)
        for (int x = rest.x - halfWidth; x <= rest.x + halfWidth; ++x)
            if (FamilyOf(picture.At(x, y)) == family) sum += static_cast<float>(x), ++count;
    return count ? sum / static_cast<float>(count) : -1.0f;
}

// Pixels per world unit across the screen at a world point.
float PixelsPerUnit(const engine::Camera& camera, const glm::vec3& at) {
    return glm::length(camera.WorldToScreenPoint(at + glm::vec3(0.5f, 0, 0)) -
                       camera.WorldToScreenPoint(at - glm::vec3(0.5f, 0, 0)));
}

class PassengerLookTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GlContext::Get().Ready()) << GlContext::Get().Error();
        GlContext::Get().Renderer().SetColourMarks(false);
    }
    void TearDown() override { GlContext::Get().Renderer().SetColourMarks(false); }
};

// Each colour side by side with itself: the free one is ringed in white, the blocked one is not
// and is clearly darker.
TEST_F(PassengerLookTest, AFreeAndABlockedPassengerDifferInOutlineAndBrightness) {
    RenderWorld world;
    ASSERT_TRUE(world.Launch(0, false, FREE_AND_BLOCKED));
    world.Step(30);
    Picture picture = RenderWorld::Render();
    engine::Camera* camera = engine::Camera::main();
    for (int x = 0; x < 7; ++x) {
        HumanoidCharacterBehavior* free = PassengerAt(x, FREE_ROW);
        HumanoidCharacterBehavior* blocked = PassengerAt(x, BLOCKED_ROW);
        ASSERT_TRUE(free && blocked);
        const std::string name = LevelElement::TypeName(free->ElementType());
        SCOPED_TRACE(name);
        ASSERT_TRUE(free->IsHighlighted());
        ASSERT_FALSE(blocked->IsHighlighted());
        const int family = FamilyOfKind(free->ElementType());
        glm::ivec2 freePixel = Picture::Project(*camera, BodyCentre(free));
        glm::ivec2 blockedPixel = Picture::Project(*camera, BodyCentre(blocked));
        int freeOutline = OutlineWidthRightOf(picture, freePixel, family);
        int blockedOutline = OutlineWidthRightOf(picture, blockedPixel, family);
        EXPECT_GE(freeOutline, 5) << "the free one's outline is " << freeOutline << " px";
        EXPECT_EQ(blockedOutline, 0) << "the blocked one still has a " << blockedOutline << " px outline";
        // Both still show their colour, the blocked one at most 80 % as bright.
        glm::vec3 freeColour = picture.At(freePixel.x, freePixel.y);
        glm::vec3 blockedColour = picture.At(blockedPixel.x, blockedPixel.y);
        EXPECT_EQ(FamilyOf(freeColour), family);
        EXPECT_EQ(FamilyOf(blockedColour), family);
        EXPECT_LE(Brightness(blockedColour), 0.8f * Brightness(freeColour))
            << "free " << Brightness(freeColour) << ", blocked " << Brightness(blockedColour);
    }
    picture.KeepIf(HasFailure(), "free-and-blocked");
}

// On the busiest board, where the passengers are smallest: a refused tap swings the passenger
// by several pixels on screen, the tap target stays put, the "nope" plays, and the passenger
// comes back to rest.
TEST_F(PassengerLookTest, ARefusedTapShakesThePassengerVisiblyAndSaysNope) {
    RenderWorld world;
    ASSERT_TRUE(world.Launch(BUSIEST_LEVEL_INDEX));
    PrefsSettings::Initialise(PrefsSettings::CreateDefault());
    engine::GameObject* audio = engine::GameObject::Create("Audio");
    AudioController::Initialise(AudioSettings::Load(AudioSettings::MusicRendering::Later), audio);
    ASSERT_TRUE(AudioController::IsAudioModuleEnabled());
    ASSERT_NE(AudioController::sounds().clickBlockedSound, nullptr);
    world.Step(30);

    HumanoidCharacterBehavior* blocked = nullptr;
    for (HumanoidCharacterBehavior* p : Passengers())
        if (!blocked && !p->IsHighlighted() && !p->SpecialEffect()) blocked = p;
    ASSERT_NE(blocked, nullptr) << "level 40 has no blocked passenger";
    ASSERT_NE(blocked->shakeTransform, nullptr);
    engine::Camera* camera = engine::Camera::main();
    const glm::vec3 rootAtRest = blocked->transform()->position();
    const glm::vec3 shakeAtRest = blocked->shakeTransform->position();
    const glm::ivec2 bodyAtRest = Picture::Project(*camera, BodyCentre(blocked));
    const int family = FamilyOfKind(blocked->ElementType());
    const int halfCell = static_cast<int>(0.5f * PixelsPerUnit(*camera, rootAtRest));
    Picture rest = RenderWorld::Render();

    RenderWorld::Tap(BodyCentre(blocked));
    world.Step(1);
    bool nope = false;
    for (engine::AudioSource* source : AudioController::Instance()->AudioSources())
        nope = nope || (source->isPlaying() && source->clip() == AudioController::sounds().clickBlockedSound);
    EXPECT_TRUE(nope) << "the refused tap played no blocked-click sound";
    EXPECT_EQ(LevelController::GetElementType(blocked->GetElementPosition()), blocked->ElementType());

    float widest = 0.0f;
    Picture widestPicture;
    for (int frame = 0; frame < 30; ++frame) {
        glm::vec3 s = camera->WorldToScreenPoint(blocked->shakeTransform->position());
        float dx = std::abs(s.x - camera->WorldToScreenPoint(shakeAtRest).x);
        if (dx > widest) {
            widest = dx;
            widestPicture = RenderWorld::Render();
        }
        EXPECT_EQ(blocked->transform()->position(), rootAtRest) << "the tap target moved in frame " << frame;
        world.Step(1);
    }
    RecordProperty("widest_swing_px", std::to_string(widest));
    EXPECT_GE(widest, 4.0f) << "the shake swings the passenger by " << widest << " px at most";
    ASSERT_FALSE(widestPicture.rgba.empty());
    // Seen in the picture too: the passenger's colour moves sideways.
    float restX = ColourCentroidX(rest, bodyAtRest, halfCell, family);
    float shakenX = ColourCentroidX(widestPicture, bodyAtRest, halfCell, family);
    ASSERT_GE(restX, 0.0f);
    ASSERT_GE(shakenX, 0.0f);
    EXPECT_GE(std::abs(shakenX - restX), 2.5f) << "the colour moved from x " << restX << " to " << shakenX;
    EXPECT_LT(glm::distance(blocked->shakeTransform->position(), shakeAtRest), 1e-5f) << "the shake did not settle";
    rest.KeepIf(HasFailure(), "shake-rest");
    widestPicture.KeepIf(HasFailure(), "shake-widest");
    engine::Destroy(audio);
}

// A second refused tap halfway through the first shake starts again from the rest: taps in a
// row do not walk the passenger off its cell.
TEST_F(PassengerLookTest, RefusedTapsInARowLeaveThePassengerWhereItStood) {
    RenderWorld world;
    ASSERT_TRUE(world.Launch(0, false, FREE_AND_BLOCKED));
    HumanoidCharacterBehavior* blocked = PassengerAt(3, BLOCKED_ROW);
    ASSERT_NE(blocked, nullptr);
    const glm::vec3 rest = blocked->shakeTransform->position();
    for (int tap = 0; tap < 6; ++tap) {
        blocked->OnObjectClicked();
        world.Step(3);
        EXPECT_GT(glm::distance(blocked->shakeTransform->position(), rest), 1e-3f) << "tap " << tap << " shook nothing";
    }
    world.Step(40);
    EXPECT_LT(glm::distance(blocked->shakeTransform->position(), rest), 1e-5f);
    // Unloaded halfway (the level ends), it is back at rest for its next board.
    blocked->OnObjectClicked();
    world.Step(2);
    blocked->Unload();
    EXPECT_LT(glm::distance(blocked->shakeTransform->position(), rest), 1e-5f);
}

// The free passenger hops and the blocked one does not; the hop moves only the graphics, so a
// tap at the passenger's cell lands on it at the top of the hop too, and a frame of hopping
// makes no allocation.
TEST_F(PassengerLookTest, TheIdleHopMovesOnlyTheGraphicsAndTapsStayExact) {
    RenderWorld world;
    ASSERT_TRUE(world.Launch(0, false, FREE_AND_BLOCKED));
    HumanoidCharacterBehavior* free = PassengerAt(2, FREE_ROW);
    HumanoidCharacterBehavior* blocked = PassengerAt(2, BLOCKED_ROW);
    ASSERT_TRUE(free && blocked && free->graphicsAnimator);
    auto* collider = free->gameObject()->GetComponent<engine::BoxCollider>();
    ASSERT_NE(collider, nullptr);
    const glm::vec3 colliderAtRest = free->transform()->TransformPoint(collider->center);
    auto height = [](const HumanoidCharacterBehavior* p) { return BodyCentre(p).y - p->transform()->position().y; };
    float freeLow = 1e9f, freeHigh = -1e9f, blockedLow = 1e9f, blockedHigh = -1e9f;
    float highest = -1e9f;
    for (int frame = 0; frame < 60; ++frame) {
        world.Step(1);
        float f = height(free), b = height(blocked);
        freeLow = std::min(freeLow, f), freeHigh = std::max(freeHigh, f);
        blockedLow = std::min(blockedLow, b), blockedHigh = std::max(blockedHigh, b);
        highest = std::max(highest, f);
        EXPECT_EQ(free->transform()->TransformPoint(collider->center), colliderAtRest) << "frame " << frame;
    }
    EXPECT_GE(freeHigh - freeLow, 0.06f) << "the free passenger does not hop";
    EXPECT_LT(blockedHigh - blockedLow, 0.03f) << "the blocked passenger hops too";

    {
        countAllocations = true;
        allocations = 0;
        for (int frame = 0; frame < 30; ++frame) free->graphicsAnimator->Update();
        countAllocations = false;
    }
    EXPECT_EQ(allocations, 0) << "the hop allocates";

    // At the top of a hop, a tap where the cell shows.
    ASSERT_TRUE(world.StepUntil([&] { return height(free) >= highest - 0.01f; }, 120));
    RenderWorld::Tap(colliderAtRest);
    world.Step(1);
    EXPECT_TRUE(free->IsSubmitted()) << "a tap at the passenger's cell missed it in mid-hop";
}

// With the colour marks on, every mark on the busiest board is at least 9 px across at
// 540 x 960, and every free passenger's mark stands on something light: its own colour or,
// under the dark colours, a light disc.
TEST_F(PassengerLookTest, ColourMarksAreLargeEnoughOnTheBusiestBoard) {
    struct Board {
        const char* name;
        int levelIndex;
        const char* levelText;
    };
    for (const Board& board : {Board{"level-40", BUSIEST_LEVEL_INDEX, nullptr}, Board{"all-seven", 0, ALL_COLOURS}}) {
        SCOPED_TRACE(board.name);
        RenderWorld world;
        ASSERT_TRUE(world.Launch(board.levelIndex, false, board.levelText ? board.levelText : ""));
        world.Step(20);
        engine::render::Renderer3D& renderer = GlContext::Get().Renderer();
        Picture plain = RenderWorld::Render();
        renderer.SetColourMarks(true);
        Picture marked = RenderWorld::Render();
        renderer.SetColourMarks(false);
        int measured = 0, smallest = 1 << 20;
        for (HumanoidCharacterBehavior* p : Passengers()) {
            if (p->SpecialEffect()) continue;
            auto* head = dynamic_cast<engine::MeshRenderer*>(p->headRenderer);
            ASSERT_NE(head, nullptr);
            const std::string name = LevelElement::TypeName(p->ElementType());
            // The face of the head toward the camera.
            engine::Camera* camera = engine::Camera::main();
            glm::vec3 face = head->transform()->TransformPoint(head->meshOffset) -
                             camera->transform()->forward() * (0.5f * head->meshScale.y);
            glm::ivec2 centre = Picture::Project(*camera, face);
            // The mark's ink: the dark of the marks where the plain picture has something else.
            auto isInk = [&](int x, int y) {
                glm::vec3 m = marked.At(x, y), o = plain.At(x, y);
                return m.r >= 0.0f && std::max({m.r, m.g, m.b}) < 0.42f && glm::length(m - o) > 0.12f;
            };
            // The ink's connected patch nearest the head's face.
            glm::ivec2 seed(-1);
            for (int r = 0; r <= 5 && seed.x < 0; ++r)
                for (int dy = -r; dy <= r && seed.x < 0; ++dy)
                    for (int dx = -r; dx <= r && seed.x < 0; ++dx)
                        if (isInk(centre.x + dx, centre.y + dy)) seed = centre + glm::ivec2(dx, dy);
            ASSERT_GE(seed.x, 0) << name << " shows no mark at " << centre.x << ", " << centre.y;
            glm::ivec2 low = seed, high = seed;
            std::vector<glm::ivec2> stack{seed};
            std::vector<bool> seen(static_cast<std::size_t>(marked.width * marked.height), false);
            seen[static_cast<std::size_t>(seed.y * marked.width + seed.x)] = true;
            float aroundSum = 0.0f;
            int around = 0;
            while (!stack.empty()) {
                glm::ivec2 q = stack.back();
                stack.pop_back();
                low = glm::min(low, q), high = glm::max(high, q);
                for (glm::ivec2 d : {glm::ivec2(1, 0), glm::ivec2(-1, 0), glm::ivec2(0, 1), glm::ivec2(0, -1)}) {
                    glm::ivec2 n = q + d;
                    if (n.x < 0 || n.y < 0 || n.x >= marked.width || n.y >= marked.height) continue;
                    std::size_t i = static_cast<std::size_t>(n.y * marked.width + n.x);
                    if (seen[i]) continue;
                    seen[i] = true;
                    if (isInk(n.x, n.y)) {
                        stack.push_back(n);
                    } else {
                        aroundSum += Brightness(marked.At(n.x, n.y));
                        ++around;
                    }
                }
            }
            const int width = high.x - low.x + 1, height = high.y - low.y + 1;
            smallest = std::min(smallest, std::min(width, height));
            EXPECT_GE(width, 9) << name << "'s mark is " << width << " x " << height << " px";
            EXPECT_GE(height, 9) << name << "'s mark is " << width << " x " << height << " px";
            // The dark shape stands on light: the passenger's own colour where that is light, a
            // light disc under the dark colours. (A blocked passenger's disc is darker with it.)
            if (p->IsHighlighted()) {
                const float mean = around ? aroundSum / static_cast<float>(around) : 0.0f;
                EXPECT_GE(mean, 0.45f) << name << "'s mark stands on a brightness of " << mean;
            }
            ++measured;
        }
        EXPECT_GT(measured, 0);
        RecordProperty(std::string("smallest_mark_px_") + board.name, std::to_string(smallest));
        marked.KeepIf(HasFailure(), std::string("marks-") + board.name);
    }
}

}  // namespace
}  // namespace curbside::test
