/*
 * Connects the DoTween loop to a graphic's colour, fetching the graphic through driven on each
 * call.
 */
#include "core/tween/DoColorTween.h"

#include "core/tween/GraphicTweenCases.h"

namespace curbside {

glm::vec4 DoColorTween::TargetValue() {
    engine::ui::Graphic* graphic = driven.Get(*this);
    // Opaque white becomes the initial value if Awake finds no graphic.
    return graphic ? graphic->color() : glm::vec4(1.0f);
}
void DoColorTween::SetTargetValue(const glm::vec4& value) {
    if (engine::ui::Graphic* graphic = driven.Get(*this)) graphic->SetColor(value);
}
TweenCase::Ptr DoColorTween::StartFamilyTween() {
    engine::ui::Graphic* graphic = driven.Get(*this);
    return graphic ? DOColor(graphic, endValue, duration) : nullptr;
}

}  // namespace curbside
