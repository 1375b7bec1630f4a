/*
 * Checks the triangles an image produces, without rendering them. Draw() has an image fill a draw
 * list for a given rectangle, and Measure() reduces that list to a total area and a bounding box.
 * Together the two numbers pin down which part of the rectangle is covered, so the fill tests need
 * not know how it is cut into triangles. The sliced test also relies on the order of the vertices,
 * to find the corner sizes and texture coordinates.
 */
#include "UiTestWorld.h"

#include "engine/ui/UiSprites.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using namespace engine::ui;
using curbside::test::UiTestWorld;

namespace {

struct Shape {
    float area = 0;
    // Starts inside out, so that the first vertex sets both corners. A list without vertices
    // leaves it that way.
    UiRect bounds{glm::vec2(1e9f), glm::vec2(-1e9f)};
};

Shape Measure(const UiDrawList& list) {
    Shape s;
    const auto& v = list.Vertices();
    const auto& idx = list.Indices();
    // Written as i + 2 < size because size - 2 would wrap round to a huge number for an empty
    // list.
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        const glm::vec2 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
        // Half the cross product of two edges. For (0, 0), (50, 0), (50, 200) it is |50 * 200 - 50
        // * 0| / 2 = 5000, and two such triangles make the 10000 of a quarter fill. The absolute
        // value makes the winding irrelevant; triangles that overlap are counted twice, so an
        // overlap shows up as too much area.
        s.area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    for (const auto& vertex : v) {
        s.bounds.min = glm::min(s.bounds.min, vertex.position);
        s.bounds.max = glm::max(s.bounds.max, vertex.position);
    }
    return s;
}

// The rectangle goes straight to Populate(), so the image is drawn at this size whatever its own
// is, and no refresh is needed.
UiDrawList Draw(Image& image, const UiRect& rect, float scale = 1.0f) {
    UiDrawList list;
    image.Populate(list, rect, 1.0f, scale);
    return list;
}

}  // namespace

// Fill of a 200 x 200 square at the origin: what part shows, by area and bounds.
TEST(Image, FilledShowsThePartTheAmountSays) {
    struct Case {
        const char* name;
        Image::FillMethod method;
        // What it means depends on the method: 0 is left for horizontal and bottom for vertical,
        // while radial fills count 0 top, 1 right, 2 bottom and 3 left.
        int origin;
        bool clockwise;
        float amount;
        float area;
        UiRect bounds;
    };
    using M = Image::FillMethod;
    // The eighth has the same bounds as the quarter, and only the area tells them apart. Its 45
    // degrees from the top reach the corner (200, 200), leaving the triangle (100, 100), (100,
    // 200), (200, 200) with an area of 100 * 100 / 2 = 5000.
    const Case cases[] = {
        {"a quarter from the left", M::Horizontal, 0, true, 0.25f, 10000, {{0, 0}, {50, 200}}},
        {"a quarter from the right", M::Horizontal, 1, true, 0.25f, 10000, {{150, 0}, {200, 200}}},
        {"a half from the bottom", M::Vertical, 0, true, 0.5f, 20000, {{0, 0}, {200, 100}}},
        {"a half from the top", M::Vertical, 1, true, 0.5f, 20000, {{0, 100}, {200, 200}}},
        {"radial: a quarter clockwise from the top", M::Radial360, 0, true, 0.25f, 10000, {{100, 100}, {200, 200}}},
        {"radial: an eighth clockwise from the top", M::Radial360, 0, true, 0.125f, 5000, {{100, 100}, {200, 200}}},
        {"radial: a quarter the other way", M::Radial360, 0, false, 0.25f, 10000, {{0, 100}, {100, 200}}},
        {"radial: a quarter from the right", M::Radial360, 1, true, 0.25f, 10000, {{100, 0}, {200, 100}}},
        {"radial: a half from the left", M::Radial360, 3, true, 0.5f, 20000, {{0, 100}, {200, 200}}},
        {"radial: three quarters from the bottom", M::Radial360, 2, true, 0.75f, 30000, {{0, 0}, {200, 200}}},
        {"radial: all of it", M::Radial360, 0, true, 1.0f, 40000, {{0, 0}, {200, 200}}},
    };
    for (const Case& c : cases) {
        UiTestWorld world;
        Image* image = UiTestWorld::Box("Fill", world.root, {0, 0}, {200, 200});
        image->type = Image::Type::Filled;
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->SetFillAmount(c.amount);
        const Shape s = Measure(Draw(*image, {{0, 0}, {200, 200}}));
        EXPECT_NEAR(s.area, c.area, 1.0f) << c.name;
        EXPECT_NEAR(s.bounds.min.x, c.bounds.min.x, 1e-2f) << c.name;
        EXPECT_NEAR(s.bounds.min.y, c.bounds.min.y, 1e-2f) << c.name;
        EXPECT_NEAR(s.bounds.max.x, c.bounds.max.x, 1e-2f) << c.name;
        EXPECT_NEAR(s.bounds.max.y, c.bounds.max.y, 1e-2f) << c.name;
    }
    UiTestWorld world;
    Image* image = UiTestWorld::Box("Fill", world.root, {0, 0}, {200, 200});
    image->type = Image::Type::Filled;
    // Amounts outside 0 to 1 are clamped when set. At zero the image adds no geometry at all, not
    // quads without width.
    image->SetFillAmount(-2);
    EXPECT_EQ(image->fillAmount(), 0.0f);
    EXPECT_TRUE(Draw(*image, {{0, 0}, {200, 200}}).Empty());
    image->SetFillAmount(5);
    EXPECT_EQ(image->fillAmount(), 1.0f);
}

// Nine quads whose corners keep the sprite's border (over the multiplier, times the scale),
// shrunk together when the rectangle is too small for them.
TEST(Image, SlicedKeepsTheCornersAtEverySize) {
    const UiSprite* panel = UiSprites::Find("Panel");
    ASSERT_NE(panel, nullptr);
    // The cases below are computed from the border, so a sprite without one would make them
    // meaningless.
    ASSERT_TRUE(panel->HasBorder());
    const glm::vec4 b = panel->border;
    struct Case {
        const char* name;
        UiRect rect;
        // The expected left corner is the sprite's border divided by the multiplier and multiplied
        // by the scale.
        float multiplier, scale, cornerLeft;
        std::size_t quads;
    };
    // In the last case the width is half of what both corners need, so both shrink by half. With
    // borders of 40 and 40, say, the width is 40 and the corners 20 each. Nothing is left for the
    // middle column, which is dropped, and 2 columns by 3 rows give 6 quads.
    const Case cases[] = {
        {"at one pixel a unit", {{0, 0}, {600, 300}}, 1.0f, 1.0f, b.x, 9},
        {"a multiplier of 2 halves the corners", {{0, 0}, {600, 300}}, 2.0f, 1.0f, b.x / 2, 9},
        {"on a half-size screen", {{0, 0}, {300, 150}}, 1.0f, 0.5f, b.x / 2, 9},
        {"narrower than two corners (no middle column)", {{0, 0}, {(b.x + b.z) / 2, 300}}, 1.0f, 1.0f, b.x / 2, 6},
    };
    for (const Case& c : cases) {
        UiTestWorld world;
        Image* image = UiTestWorld::Box("Panel", world.root, {0, 0}, {10, 10});
        image->SetSprite("Panel");
        image->type = Image::Type::Sliced;
        image->pixelsPerUnitMultiplier = c.multiplier;
        const UiDrawList list = Draw(*image, c.rect, c.scale);
        const auto& v = list.Vertices();
        // Four vertices a quad. This has to stop the test on failure, because the next lines index
        // into the list.
        ASSERT_EQ(v.size(), c.quads * 4) << c.name;
        EXPECT_NEAR(v[1].position.x - v[0].position.x, c.cornerLeft, 1e-3f) << c.name;
        EXPECT_EQ(v[0].uv, glm::vec2(panel->uv.x, panel->uv.y)) << c.name;
        // The third vertex of the last quad carries the far corner of the sprite, as the first
        // vertex of all carries the near one.
        EXPECT_EQ(v[v.size() - 2].uv, glm::vec2(panel->uv.z, panel->uv.w)) << c.name;
        const Shape s = Measure(list);
        // With absolute areas, a gap would lower the sum and an overlap raise it.
        EXPECT_NEAR(s.area, c.rect.width() * c.rect.height(), 1.0f) << c.name << ": covers it, no gaps";
    }
}

TEST(Image, SimpleStretchesOrKeepsTheSpriteShape) {
    UiTestWorld world;
    Image* image = UiTestWorld::Box("Icon", world.root, {0, 0}, {10, 10});
    const UiRect rect{{0, 0}, {400, 200}};
    EXPECT_EQ(Measure(Draw(*image, rect)).bounds, rect) << "a flat fill without a sprite";
    image->SetSprite("Coin");
    const UiSprite* coin = image->sprite();
    ASSERT_NE(coin, nullptr);
    image->preserveAspect = true;
    // With the shape kept, the sprite leaves part of the 400 x 200 rectangle unused, and the pivot
    // decides on which side. At one half the rest is split evenly, so the centre stays at x 200.
    image->rectTransform()->SetPivot({0.5f, 0.5f});
    const Shape s = Measure(Draw(*image, rect));
    EXPECT_NEAR(s.bounds.width() / s.bounds.height(), coin->size.x / coin->size.y, 1e-3f);
    EXPECT_NEAR(s.bounds.center().x, 200, 1e-3f) << "placed by the centre pivot";
    // The ratio alone would also accept a tiny sprite; one side has to fill the rectangle exactly.
    EXPECT_TRUE(s.bounds.height() == 200 || s.bounds.width() == 400);
    image->SetSprite("No Such Sprite");
    EXPECT_EQ(image->sprite(), nullptr);
    const UiDrawList list = Draw(*image, rect);
    // An unknown name clears the sprite, and the image then draws with the white sprite's texture
    // coordinates instead of drawing nothing.
    EXPECT_EQ(list.Vertices()[0].uv, glm::vec2(UiSprites::White().uv.x, UiSprites::White().uv.y));
}
