#pragma once
// Plain geometry of the UI: rectangles in screen pixels (origin at the bottom-left corner, y up,
// as engine::Input reports the pointer) and the 2D scale-and-offset a UI object's chain of local
// scales makes. UI objects do not rotate.

#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include <algorithm>

namespace engine::ui {

struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    UiRect Intersect(const UiRect& o) const {
        UiRect r{glm::max(min, o.min), glm::min(max, o.max)};
        r.max = glm::max(r.max, r.min);
        return r;
    }
    bool operator==(const UiRect&) const = default;
};

// p' = p * scale + offset.
struct UiAffine {
    glm::vec2 scale{1.0f};
    glm::vec2 offset{0.0f};

    glm::vec2 Apply(glm::vec2 p) const { return p * scale + offset; }
    UiRect Apply(const UiRect& r) const {
        glm::vec2 a = Apply(r.min), b = Apply(r.max);
        return {glm::min(a, b), glm::max(a, b)};
    }
    // this after inner: Then(inner).Apply(p) == Apply(inner.Apply(p)).
    UiAffine Then(const UiAffine& inner) const { return {scale * inner.scale, inner.offset * scale + offset}; }
};

}  // namespace engine::ui
