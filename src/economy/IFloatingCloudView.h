#pragma once
// The drawn side of a flying-coin burst. FloatingCloudBurst decides when and how far each
// element moves; a view places its own objects (clones of the case's template under the target)
// from these calls and nothing else, so the view holds no timing of its own.

#include <glm/vec2.hpp>

namespace curbside {

class IFloatingCloudView {
public:
    virtual ~IFloatingCloudView() = default;
    // Element index appears at the source, in its own colour with alpha 0 and scale 1; it will spread to
    // the source's position + spreadOffset (in the target's anchored units).
    virtual void Place(int index, glm::vec2 spreadOffset) = 0;
    virtual void SetAlpha(int index, float alpha) = 0;
    // Eased progress from the source (0) to the spread point (1).
    virtual void SetSpread(int index, float progress) = 0;
    // Eased progress from the spread point (0) to the target's pivot (1), and the element's scale.
    virtual void SetFlight(int index, float progress, float scale) = 0;
    // The element has arrived: it goes (back to its pool).
    virtual void Collect(int index) = 0;
    // The target's pulse as each element lands.
    virtual void SetTargetScale(float scale) = 0;
};

}  // namespace curbside
