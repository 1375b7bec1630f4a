// The registry of the UI's own textures: sizes checked, ids never reused.

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/UiTextures.h"

#include <gtest/gtest.h>

using engine::ui::UiTextures;

namespace {

// Four bytes a pixel, all set to the same value. A negative side would turn into a huge size here,
// so the bad sizes further down give their byte counts directly.
std::vector<std::uint8_t> Rgba(int w, int h, std::uint8_t value = 200) {
    return std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, value);
}

class UiTexturesTest : public ::testing::Test {
protected:
    engine::Runtime runtime;
};

TEST_F(UiTexturesTest, PicturesAreKeptAndUpdated) {
    const std::uint32_t id = UiTextures::CreatePixels(4, 2, Rgba(4, 2), false, false);
    ASSERT_NE(id, 0u);
    const UiTextures::Entry* entry = UiTextures::Find(id);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->width, 4);
    EXPECT_EQ(entry->height, 2);
    EXPECT_FALSE(entry->clamp);
    EXPECT_FALSE(entry->linear);
    EXPECT_EQ(entry->camera, nullptr);
    // Copied out before the update, since entry points into the registry and may show the new
    // number afterwards.
    const std::uint32_t version = entry->version;
    UiTextures::UpdatePixels(id, Rgba(4, 2, 7));
    EXPECT_NE(UiTextures::Find(id)->version, version);
    EXPECT_EQ(UiTextures::Find(id)->pixels[0], 7);
    UiTextures::UpdatePixels(id, Rgba(2, 2, 9));  // the wrong size: refused
    EXPECT_EQ(UiTextures::Find(id)->pixels[0], 7);
    EXPECT_EQ(UiTextures::Find(id)->pixels.size(), 32u);
}

TEST_F(UiTexturesTest, BadSizesAreRefused) {
    struct Case {
        int w, h;
        // A 4 by 4 picture needs 64 bytes, so 63 and 65 miss by one each way. The 5000-long cases
        // have the right 20000 bytes and are refused for their side alone.
        std::size_t bytes;
    } cases[] = {{0, 4, 0}, {4, 0, 0}, {-2, 4, 32}, {4, 4, 63}, {4, 4, 65}, {5000, 1, 20000}, {1, 5000, 20000}};
    for (const Case& c : cases) {
        EXPECT_EQ(UiTextures::CreatePixels(c.w, c.h, std::vector<std::uint8_t>(c.bytes)), 0u) << c.w << "x" << c.h;
    }
    EXPECT_TRUE(UiTextures::All().empty());
    EXPECT_EQ(UiTextures::Find(0), nullptr);
    EXPECT_EQ(UiTextures::Find(12345), nullptr);
}

TEST_F(UiTexturesTest, IdsAreNeverReused) {
    const std::uint32_t a = UiTextures::CreatePixels(1, 1, Rgba(1, 1));
    UiTextures::Release(a);
    EXPECT_EQ(UiTextures::Find(a), nullptr);
    // Same size as the one just released, so a registry that recycled ids would be likely to hand
    // the old one back here.
    const std::uint32_t b = UiTextures::CreatePixels(1, 1, Rgba(1, 1));
    EXPECT_NE(b, a);
    // Empties the registry but must not restart the numbering, or an id kept from before could
    // find a newer picture.
    UiTextures::ResetStatics();
    EXPECT_TRUE(UiTextures::All().empty());
    const std::uint32_t c = UiTextures::CreatePixels(1, 1, Rgba(1, 1));
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
}

TEST_F(UiTexturesTest, RenderTargetsNeedACameraAndShapeIt) {
    EXPECT_EQ(UiTextures::CreateRenderTarget(nullptr, 64, 64), 0u);
    auto* camera = engine::GameObject::Create("Preview")->AddComponent<engine::Camera>();
    EXPECT_EQ(UiTextures::CreateRenderTarget(camera, 0, 64), 0u);
    const std::uint32_t id = UiTextures::CreateRenderTarget(camera, 200, 100);
    ASSERT_NE(id, 0u);
    const UiTextures::Entry* entry = UiTextures::Find(id);
    EXPECT_EQ(entry->camera, camera);
    EXPECT_TRUE(entry->pixels.empty());
    // 200 / 100 is 2, and it must hold as soon as the target is created, with no frame stepped.
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f) << "the camera sees the texture's shape";
    // The buffer has the right size, so only the entry being a render target can make the update
    // do nothing.
    UiTextures::UpdatePixels(id, Rgba(200, 100));  // a render target has no pixels to set
    EXPECT_TRUE(UiTextures::Find(id)->pixels.empty());
}

}  // namespace
