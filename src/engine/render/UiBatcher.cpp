/*
 * Sorts quads into layers so that those of one key can share a draw call. Add copies a quad and
 * Place gives it a layer at once, judged against the quads already there, so quads must come in
 * painting order. Build then sorts by layer and key and writes the index list with its batches. It
 * appends to both, so Clear must come before each new round.
 */
#include "engine/render/UiBatcher.h"

#include <algorithm>
#include <tuple>

namespace engine::render {

namespace {
// Rectangles that only touch along an edge share no pixel.
bool Overlap(const ui::UiRect& a, const ui::UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

ui::UiRect Union(const ui::UiRect& a, const ui::UiRect& b) {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}
}  // namespace

void UiBatcher::Clear() {
    quads.clear();
    // Only the used layers hold quads; the layers themselves stay, with the capacity of their
    // lists.
    for (std::size_t i = 0; i < layersUsed; ++i) layers[i].quads.clear();
    layersUsed = 0;
    sorted.clear();
    indices.clear();
    batches.clear();
}

void UiBatcher::Add(const ui::UiRect& bounds, std::uint32_t key, const std::uint32_t* sixIndices) {
    Quad quad;
    quad.bounds = bounds;
    quad.key = key;
    quad.order = static_cast<std::uint32_t>(quads.size());
    std::copy(sixIndices, sixIndices + 6, quad.indices);
    quads.push_back(quad);
    Place(quad.order);
}

// Layers are searched from the top: a layer below the best found so far cannot raise it.
std::uint32_t UiBatcher::LayerFor(const Quad& quad) const {
    std::uint32_t best = 0;
    for (std::size_t l = layersUsed; l-- > 0;) {
        const auto level = static_cast<std::uint32_t>(l);
        if (level + 1 <= best) break;
        // The joint bounds can overlap where no single quad does, so they only serve to rule a
        // layer out.
        if (!Overlap(layers[l].bounds, quad.bounds)) continue;
        for (std::uint32_t other : layers[l].quads) {
            const Quad& below = quads[other];
            if (!Overlap(below.bounds, quad.bounds)) continue;
            best = std::max(best, below.key == quad.key ? level : level + 1);
            if (best == level + 1) break;
        }
    }
    return best;
}

void UiBatcher::Place(std::uint32_t index) {
    Quad& quad = quads[index];
    quad.layer = LayerFor(quad);
    if (quad.layer >= layersUsed) {
        layersUsed = quad.layer + 1;
        if (layers.size() < layersUsed) layers.resize(layersUsed);
        // A reused layer still has the bounds of an earlier round, so they are replaced, not
        // joined.
        layers[quad.layer].bounds = quad.bounds;
    } else {
        layers[quad.layer].bounds = Union(layers[quad.layer].bounds, quad.bounds);
    }
    layers[quad.layer].quads.push_back(index);
}

void UiBatcher::Build() {
    sorted.resize(quads.size());
    for (std::uint32_t i = 0; i < sorted.size(); ++i) sorted[i] = i;
    std::sort(sorted.begin(), sorted.end(), [this](std::uint32_t a, std::uint32_t b) {
        const Quad &x = quads[a], &y = quads[b];
        // Quads of one key in one layer may overlap, so the order they were added in decides last.
        return std::tie(x.layer, x.key, x.order) < std::tie(y.layer, y.key, y.order);
    });
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const Quad& quad = quads[sorted[i]];
        const bool fresh = i == 0 || quad.layer != quads[sorted[i - 1]].layer || quad.key != batches.back().key;
        if (fresh) batches.push_back({quad.key, static_cast<std::uint32_t>(indices.size()), 0});
        indices.insert(indices.end(), quad.indices, quad.indices + 6);
        batches.back().indexCount += 6;
    }
}

}  // namespace engine::render
