#include "engine/ui/CanvasScaler.h"

#include "engine/Input.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float CanvasScaler::scaleFactor() const {
    return ScaleFactorFor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())},
                          referenceResolution, matchWidthOrHeight);
}

// Matching in log space keeps the factor a geometric mean: halfway between a screen twice as
// wide and one twice as tall as the reference is the reference itself.
float CanvasScaler::ScaleFactorFor(glm::vec2 screen, glm::vec2 reference, float match) {
    if (!(screen.x > 0 && screen.y > 0 && reference.x > 0 && reference.y > 0)) return 1.0f;
    if (!std::isfinite(match)) match = 0.0f;
    match = std::clamp(match, 0.0f, 1.0f);
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    const float factor = std::exp2(logWidth + (logHeight - logWidth) * match);
    return std::isfinite(factor) && factor > 0 ? factor : 1.0f;
}

}  // namespace engine::ui
