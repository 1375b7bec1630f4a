#pragma once
// Base of everything the UI draws: a colour, whether it takes presses (raycastTarget), and the
// quads it adds to the frame's draw list. Needs a RectTransform on its object (added on Awake
// when missing). Drawn only while enabled, active, under an enabled canvas; its colour's alpha
// is multiplied by the CanvasGroups above it.

#include "engine/Behaviour.h"
#include "engine/ui/UiGeometry.h"

#include <glm/vec4.hpp>

#include <cstdint>

namespace engine::ui {

class Canvas;
class RectTransform;
class UiDrawList;

class Graphic : public Behaviour {
public:
    bool raycastTarget = true;

    const glm::vec4& color() const { return colorValue; }
    void SetColor(const glm::vec4& c);
    float alpha() const { return colorValue.a; }
    void SetAlpha(float a);
    // A tint the Selectable on this object applies (pressed, disabled); multiplies the colour.
    void SetTint(const glm::vec4& tint) { tintValue = tint; }
    const glm::vec4& tint() const { return tintValue; }

    RectTransform* rectTransform() const;
    Canvas* canvas() const;  // the nearest canvas above (or on) this object

    // Adds this graphic's quads; rect is its world rectangle in pixels, alpha the groups' product,
    // scale the pixels per reference unit at this object.
    virtual void Populate(UiDrawList& list, const UiRect& rect, float groupAlpha, float scale) = 0;
    // Whether a screen point counts as on this graphic (its rectangle by default).
    virtual bool HitTest(glm::vec2 screenPoint, const UiRect& rect) const { return rect.Contains(screenPoint); }

    void Awake() override;

protected:
    glm::vec4 DrawColor(float groupAlpha) const { return colorValue * tintValue * glm::vec4(1, 1, 1, groupAlpha); }

private:
    glm::vec4 colorValue{1.0f};
    glm::vec4 tintValue{1.0f};
};

}  // namespace engine::ui
