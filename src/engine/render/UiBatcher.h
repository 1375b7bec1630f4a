#pragma once
// Puts the UI's quads into few draw calls when they need different programs. Quads come in
// painting order, each with a batch key (program and command state); a batch draws the quads of
// one key and one layer. A quad lands one layer above the highest earlier quad it overlaps
// under another key, or in that quad's layer when the key is the same, so that every pair of
// overlapping quads keeps its order and batches of one layer never overlap one another. A page
// of buttons with labels is then two or three draw calls whatever the number of elements.
// GL-free.

#include "engine/ui/UiGeometry.h"

#include <cstdint>
#include <vector>

namespace engine::render {

struct UiBatch {
    std::uint32_t key = 0;
    std::uint32_t firstIndex = 0;  // into UiBatcher::Indices()
    std::uint32_t indexCount = 0;
};

class UiBatcher {
public:
    // Keeps the capacity: a steady frame allocates nothing.
    void Clear();
    // Six indices of one quad (two triangles) covering bounds.
    void Add(const ui::UiRect& bounds, std::uint32_t key, const std::uint32_t* sixIndices);
    void Build();

    const std::vector<std::uint32_t>& Indices() const { return indices; }
    const std::vector<UiBatch>& Batches() const { return batches; }

private:
    struct Quad {
        ui::UiRect bounds;
        std::uint32_t key = 0;
        std::uint32_t layer = 0;
        std::uint32_t order = 0;
        std::uint32_t indices[6] = {};
    };
    struct Layer {
        ui::UiRect bounds;
        std::vector<std::uint32_t> quads;
    };

    std::uint32_t LayerFor(const Quad& quad) const;
    void Place(std::uint32_t quad);

    std::vector<Quad> quads;
    std::vector<Layer> layers;
    std::size_t layersUsed = 0;
    std::vector<std::uint32_t> sorted;
    std::vector<std::uint32_t> indices;
    std::vector<UiBatch> batches;
};

}  // namespace engine::render
