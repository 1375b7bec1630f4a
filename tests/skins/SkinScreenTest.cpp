// The skins drawn by the real renderer (offscreen video driver): the store's live preview shows
// the selected skin and follows a new selection and is drawn again when its scene changes (and
// only then), the frame under the full-screen store page leaves the world out and looks as if it
// had drawn it, and a level in every world keeps each passenger's colour family where the
// passenger stands. A picture is written only when a check
// fails (CURBSIDE_SCREEN_TEST_KEEP=1 keeps every one, CURBSIDE_SCREEN_TEST_DIR says where).

#include "../render/RenderWorld.h"
#include "../render/UiOverlay.h"
#include "board/BaseCharacterBehavior.h"
#include "board/LevelController.h"
#include "core/ui/UIController.h"
#include "economy/SkinPreview3D.h"
#include "economy/SkinStoreController.h"
#include "economy/UISkinStore.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Transform.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTextures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace curbside::test {
namespace {

class SkinScreenTest : public ::testing::Test {
protected:
    void SetUp() override { UiOverlay::Install(); }
    void TearDown() override { UiOverlay::Remove(); }
};

// The average colour of a small square around a point (bottom-left origin, as the UI lays out).
glm::vec3 Around(const Picture& picture, glm::vec2 point, int half = 3) {
    glm::vec3 sum(0.0f);
    int n = 0;
    for (int dy = -half; dy <= half; ++dy)
        for (int dx = -half; dx <= half; ++dx) {
            glm::vec3 p =
                picture.At(static_cast<int>(point.x) + dx, picture.height - 1 - static_cast<int>(point.y) - dy);
            if (p.r < 0.0f) continue;
            sum += p;
            ++n;
        }
    return n ? sum / static_cast<float>(n) : glm::vec3(-1.0f);
}

glm::vec3 Rgb(const char* hex) {
    unsigned value = static_cast<unsigned>(std::stoul(std::string(hex + 1), nullptr, 16));
    return glm::vec3((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF) / 255.0f;
}

// The world whose ground (verge) colour is nearest, by shade-free direction and then distance.
struct WorldLook {
    const char* id;
    glm::vec3 verge;
};
const WorldLook WORLDS[] = {{"world_city_road", Rgb("#9BD17A")},
                            {"world_city_evening", Rgb("#5A6178")},
                            {"world_snowy_village", Rgb("#E9F0F6")}};

const char* NearestWorld(glm::vec3 seen) {
    const char* best = "none";
    float bestDistance = 1e9f;
    for (const WorldLook& world : WORLDS) {
        float d = glm::distance(seen, world.verge);
        if (d < bestDistance) bestDistance = d, best = world.id;
    }
    return best;
}

// The preview's picture at the ground just in front of its camera's aim, on the page as drawn.
glm::vec3 PreviewGround(const Picture& picture) {
    UISkinStore* store = UIController::GetPage<UISkinStore>();
    auto* rect = store->previewRawImage->GetComponent<engine::ui::RectTransform>();
    const engine::ui::UiRect drawn = rect->WorldRect();
    // A little below the centre: the strip of verge between the road and the floor.
    return Around(picture, {drawn.center().x, drawn.min.y + drawn.size().y * 0.36f});
}

TEST_F(SkinScreenTest, ThePreviewShowsTheSelectedWorldAndFollowsANewSelection) {
    RenderWorld world;
    ASSERT_TRUE(world.Launch(1));
    SkinStoreController::OpenStore();
    world.Step(60);
    UISkinStore* store = UIController::GetPage<UISkinStore>();
    ASSERT_TRUE(store->IsPageDisplayed());
    ASSERT_NE(store->StorePreview3D(), nullptr);
    ASSERT_NE(store->previewRawImage->texture, 0u);
    EXPECT_EQ(store->previewRawImage->texture, store->StorePreview3D()->Texture());
    Picture before = RenderWorld::Render();
    glm::vec3 seen = PreviewGround(before);
    EXPECT_STREQ(NearestWorld(seen), "world_city_road") << seen.r << ", " << seen.g << ", " << seen.b;
    before.KeepIf(HasFailure(), "skins-preview-city-road");

    for (const char* id : {"world_snowy_village", "world_city_evening"}) {
        ASSERT_TRUE(SkinStoreController::BuyProduct(SkinStoreController::FindProduct(id), true, true));
        world.Step(2);
        Picture after = RenderWorld::Render();
        glm::vec3 now = PreviewGround(after);
        EXPECT_STREQ(NearestWorld(now), id) << now.r << ", " << now.g << ", " << now.b;
        after.KeepIf(HasFailure(), std::string("skins-preview-") + id);
    }
}

TEST_F(SkinScreenTest, TheFrameUnderTheStorePageLeavesTheWorldOutAndLooksAsIfItHadDrawnIt) {
    RenderWorld world;
    ASSERT_TRUE(world.Launch(1));
    world.Step(10);
    // Each moment: the frame, then the world with the UI over it, in the same frame.
    auto same = [](const std::string& when) {
        const Picture frame = UiOverlay::Frame();
        const Picture drawn = RenderWorld::Render();
        EXPECT_EQ(UiOverlay::Differing(frame, drawn), 0) << when;
        if (HasFailure()) frame.Keep("skins-frame-" + when), drawn.Keep("skins-drawn-" + when);
        return UiOverlay::Renderer().CoversScreen();
    };
    EXPECT_FALSE(same("level")) << "the level's page lets the world show";
    SkinStoreController::OpenStore();
    for (int frames : {1, 4, 12, 40}) {
        world.Step(frames);
        same("opening+" + std::to_string(frames));
    }
    ASSERT_TRUE(UIController::GetPage<UISkinStore>()->IsPageDisplayed());
    EXPECT_TRUE(same("open")) << "the page paints every pixel: the world is not drawn";
    UIController::HidePage<UISkinStore>();
    for (int frames : {1, 8, 20}) {
        world.Step(frames);
        same("closing+" + std::to_string(frames));
    }
    world.Step(60);
    EXPECT_FALSE(UIController::GetPage<UISkinStore>()->IsPageDisplayed());
    EXPECT_FALSE(same("closed")) << "the world shows again";
}

TEST_F(SkinScreenTest, ThePreviewIsDrawnAgainWhenItsSceneChangesAndOnlyThen) {
    RenderWorld world;
    ASSERT_TRUE(world.Launch(1));
    SkinStoreController::OpenStore();
    world.Step(60);
    UISkinStore* store = UIController::GetPage<UISkinStore>();
    ASSERT_NE(store->StorePreview3D(), nullptr);
    SkinPreview3D& preview = *store->StorePreview3D();
    ASSERT_NE(preview.Prefab(), nullptr);
    const Picture before = RenderWorld::Render();  // the page laid out
    const engine::ui::UiRect shown = store->previewRawImage->GetComponent<engine::ui::RectTransform>()->WorldRect();
    // Of the preview's pixels, those that differ between two pictures.
    auto changed = [&shown](const Picture& a, const Picture& b) {
        int count = 0;
        for (int y = static_cast<int>(shown.min.y) + 2; y < static_cast<int>(shown.max.y) - 2; ++y)
            for (int x = static_cast<int>(shown.min.x) + 2; x < static_cast<int>(shown.max.x) - 2; ++x) {
                const int row = a.height - 1 - y;
                count += glm::distance(a.At(x, row), b.At(x, row)) > 0.05f ? 1 : 0;
            }
        return count / (shown.width() * shown.height());
    };
    // Far to one side: the picture follows without a new selection.
    preview.Prefab()->transform()->SetLocalPosition({40.0f, 0.0f, 0.0f});
    world.Step(1);
    const Picture moved = RenderWorld::Render();
    EXPECT_GT(changed(before, moved), 0.1f) << "the moved scene was drawn again";
    moved.KeepIf(HasFailure(), "skins-preview-moved");
    before.KeepIf(HasFailure(), "skins-preview-before");
    preview.Prefab()->transform()->SetLocalPosition(glm::vec3(0.0f));
    world.Step(1);
    RenderWorld::Render();

    // Asked as the renderer asks, once a frame: due after each change, and once.
    const std::uint32_t id = preview.Texture();
    engine::MeshRenderer* part = preview.Prefab()->GetComponentInChildren<engine::MeshRenderer>();
    ASSERT_NE(part, nullptr);
    engine::MaterialPtr own = part->sharedMaterial()->Clone();
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"nothing", [] {}},
        {"a part moved", [part] { part->transform()->SetLocalPosition(part->transform()->localPosition() + 0.1f); }},
        {"a part hidden", [part] { part->gameObject()->SetActive(false); }},
        {"a part shown again", [part] { part->gameObject()->SetActive(true); }},
        {"a material of its own", [part, own] { part->SetSharedMaterial(own); }},
        {"the material recoloured",
         [own] {
             own->color = {1.0f, 0.0f, 1.0f, 1.0f};
         }},
        {"the mesh resized", [part] { part->meshScale *= 1.5f; }},
        {"the camera turned",
         [&preview] {
             engine::Transform* camera = preview.previewCamera->transform();
             camera->SetLocalEulerAngles(camera->localEulerAngles() + glm::vec3(0.0f, 5.0f, 0.0f));
         }},
        {"the sky recoloured",
         [&preview] {
             preview.previewCamera->backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
         }},
    };
    EXPECT_FALSE(engine::ui::UiTextures::RenderDue(id)) << "a still scene, already drawn";
    for (const Change& change : changes) {
        change.apply();
        EXPECT_EQ(engine::ui::UiTextures::RenderDue(id), std::string(change.what) != "nothing") << change.what;
        EXPECT_FALSE(engine::ui::UiTextures::RenderDue(id)) << change.what << ", asked again";
    }
}

int KindFamily(LevelElement::Type type) {
    std::string name = LevelElement::TypeName(type);
    std::string suffix = name.substr(name.find('_') + 1);
    std::transform(suffix.begin(), suffix.end(), suffix.begin(), [](unsigned char c) { return std::tolower(c); });
    for (std::size_t i = 0; i < PASSENGER_FAMILIES.size(); ++i)
        if (suffix == PASSENGER_FAMILIES[i].name) return static_cast<int>(i);
    return -1;
}

constexpr const char* ALL_COLOURS = R"({"width": 7, "height": 3, "grid": ["RGPBYTU", ".......", "UTYBPGR"]})";

class SkinWorldColours : public SkinScreenTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SkinWorldColours, EveryPassengerKeepsItsColourFamilyAtItsProjectedPoint) {
    RenderWorld world;
    ASSERT_TRUE(world.Launch(0, false, ALL_COLOURS));
    ASSERT_TRUE(SkinStoreController::BuyProduct(SkinStoreController::FindProduct(GetParam()), true, true));
    world.Step(2);
    Picture picture = RenderWorld::Render();
    int checked = 0;
    for (LevelElementBehavior* element : LevelController::LevelElements()) {
        auto* p = dynamic_cast<BaseCharacterBehavior*>(element);
        if (!p || !p->characterRenderer) continue;
        const int expected = KindFamily(p->ElementType());
        glm::ivec2 pixel = Picture::Project(*engine::Camera::main(), p->characterRenderer->transform()->position());
        glm::vec3 rgb = picture.At(pixel.x, pixel.y);
        int seen = FamilyOf(rgb);
        EXPECT_EQ(seen, expected) << LevelElement::TypeName(p->ElementType()) << " looks "
                                  << (seen >= 0 ? PASSENGER_FAMILIES[seen].name : "like none") << " (" << rgb.r << ", "
                                  << rgb.g << ", " << rgb.b << ")";
        ++checked;
    }
    EXPECT_EQ(checked, 14);
    picture.KeepIf(HasFailure(), std::string("skins-level-") + GetParam());
}

INSTANTIATE_TEST_SUITE_P(Worlds, SkinWorldColours,
                         ::testing::Values("world_city_road", "world_city_evening", "world_snowy_village"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace curbside::test
