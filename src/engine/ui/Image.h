#pragma once
// A sprite of the UI atlas tinted by the colour, or a flat fill without a sprite. Simple
// stretches it over the rectangle (preserveAspect fits it inside); Sliced keeps the sprite's
// border unstretched (rounded panels: corners stay round at every size; pixelsPerUnitMultiplier
// scales the corners); Filled shows the part fillAmount says: Horizontal / Vertical from
// fillOrigin (0 left or bottom, 1 right or top), Radial360 a pie from the top (fillOrigin 0 = top,
// 1 right, 2 bottom, 3 left), clockwise unless fillClockwise is false.

#include "engine/ui/Graphic.h"
#include "engine/ui/UiSprites.h"

#include <string>
#include <string_view>

namespace engine::ui {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    float pixelsPerUnitMultiplier = 1.0f;

    // By name from UiSprites; an unknown name logs once and draws a flat fill.
    void SetSprite(std::string_view name);
    const UiSprite* sprite() const { return spriteValue; }
    float fillAmount() const { return fill; }
    void SetFillAmount(float amount);  // clamped to 0..1

    void Populate(UiDrawList& list, const UiRect& rect, float groupAlpha, float scale) override;

private:
    const UiSprite* spriteValue = nullptr;
    float fill = 1.0f;
};

}  // namespace engine::ui
