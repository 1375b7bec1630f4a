// The skins drawn by the real renderer (offscreen video driver): the store's live preview shows
// the selected skin and follows a new selection, and a level in every world keeps each
// passenger's colour family where the passenger stands. A picture is written only when a check
// fails (CURBSIDE_SCREEN_TEST_KEEP=1 keeps every one, CURBSIDE_SCREEN_TEST_DIR says where).

#include "../render/RenderWorld.h"
#include "../render/UiOverlay.h"
#include "board/BaseCharacterBehavior.h"
#include "board/LevelController.h"
#include "core/ui/UIController.h"
#include "economy/SkinPreview3D.h"
#include "economy/SkinStoreController.h"
#include "economy/UISkinStore.h"
#include "engine/Transform.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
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
