#pragma once
// A banner as the local ad network holds it, for a view to draw: a strip along the bottom of
// the safe area, in the background colour the game asked for, visible once it has loaded and
// while it is shown.

#include <glm/vec4.hpp>

#include <string>

namespace curbside {

struct AdRect {
    float x = 0, y = 0, width = 0, height = 0;  // pixels from the bottom-left
    bool operator==(const AdRect&) const = default;
};

struct AdBanner {
    static constexpr float STRIP_HEIGHT = 80.0f;

    std::string unitId;
    bool loading = false;
    bool loaded = false;
    bool shown = false;
    glm::vec4 background{1.0f, 1.0f, 1.0f, 1.0f};

    bool IsVisible() const { return loaded && shown; }
    // The strip: the bottom 80 px of the safe area (all of it when the area is lower).
    static AdRect Strip(const AdRect& safeArea);
};

}  // namespace curbside
