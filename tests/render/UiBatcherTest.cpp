// The UI's batching: whatever the keys, every quad is drawn once, every pair of overlapping
// quads keeps its order, and a page of buttons with labels needs as few draw calls as keys.
// GL-free.

#include "engine/render/UiBatcher.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace engine::render {
namespace {

struct Quad {
    ui::UiRect rect;
    std::uint32_t key;
};

struct Case {
    std::string name;
    std::vector<Quad> quads;
    std::size_t batches;
};

ui::UiRect Box(float x, float y, float w, float h) {
    return {{x, y}, {x + w, y + h}};
}

// Thirty buttons (key 0) each with a label inside (key 1), in painting order.
std::vector<Quad> Grid() {
    std::vector<Quad> quads;
    for (int i = 0; i < 30; ++i) {
        const float x = 100.0f * static_cast<float>(i % 5), y = 110.0f * static_cast<float>(i / 5);
        quads.push_back({Box(x, y, 85, 85), 0});
        quads.push_back({Box(x + 20, y + 30, 20, 25), 1});
        quads.push_back({Box(x + 40, y + 30, 20, 25), 1});
    }
    return quads;
}

std::vector<Quad> GridUnderDimmer() {
    std::vector<Quad> quads = Grid();
    quads.push_back({Box(0, 0, 540, 960), 2});
    quads.push_back({Box(50, 100, 400, 600), 0});
    quads.push_back({Box(100, 600, 200, 50), 1});
    return quads;
}

std::vector<Case> Cases() {
    return {
        {"labels over buttons", Grid(), 2},
        {"a dimmer and a panel over the page", GridUnderDimmer(), 5},
        {"one key stacked", {{Box(0, 0, 10, 10), 3}, {Box(2, 2, 10, 10), 3}, {Box(4, 4, 10, 10), 3}}, 1},
        {"keys alternating on one spot",
         {{Box(0, 0, 10, 10), 0}, {Box(0, 0, 10, 10), 1}, {Box(0, 0, 10, 10), 0}, {Box(0, 0, 10, 10), 1}},
         4},
        {"edges that only touch", {{Box(0, 0, 10, 10), 0}, {Box(10, 0, 10, 10), 1}, {Box(0, 0, 10, 10), 0}}, 2},
        {"nothing", {}, 0},
    };
}

bool Overlap(const ui::UiRect& a, const ui::UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST(UiBatcherTest, KeepsTheOrderOfOverlappingQuadsInFewBatches) {
    UiBatcher batcher;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        batcher.Clear();  // reused: a second frame must not see the first
        for (std::uint32_t q = 0; q < c.quads.size(); ++q) {
            const std::uint32_t six[6] = {4 * q, 4 * q + 1, 4 * q + 2, 4 * q, 4 * q + 2, 4 * q + 3};
            batcher.Add(c.quads[q].rect, c.quads[q].key, six);
        }
        batcher.Build();
        EXPECT_EQ(batcher.Batches().size(), c.batches);

        // Where each quad is drawn, from its indices; each batch holds one key only.
        std::map<std::uint32_t, std::size_t> drawnAt;
        const auto& indices = batcher.Indices();
        ASSERT_EQ(indices.size(), 6 * c.quads.size());
        std::uint32_t next = 0;
        for (const UiBatch& batch : batcher.Batches()) {
            ASSERT_EQ(batch.firstIndex, next);
            next += batch.indexCount;
            for (std::uint32_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; i += 6) {
                const std::uint32_t quad = indices[i] / 4;
                ASSERT_LT(quad, c.quads.size());
                EXPECT_EQ(c.quads[quad].key, batch.key);
                EXPECT_EQ(indices[i + 5], 4 * quad + 3);
                EXPECT_TRUE(drawnAt.emplace(quad, i).second) << "quad " << quad << " drawn twice";
            }
        }
        EXPECT_EQ(next, indices.size());
        for (std::size_t a = 0; a < c.quads.size(); ++a) {
            for (std::size_t b = a + 1; b < c.quads.size(); ++b) {
                if (!Overlap(c.quads[a].rect, c.quads[b].rect)) continue;
                EXPECT_LT(drawnAt[static_cast<std::uint32_t>(a)], drawnAt[static_cast<std::uint32_t>(b)])
                    << "quads " << a << " and " << b;
            }
        }
    }
}

}  // namespace
}  // namespace engine::render
