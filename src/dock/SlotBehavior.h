#pragma once
// One waiting place of the dock: where a passenger stands there, the passenger it holds (from
// the moment one is sent there, while it still walks in) and two optional pictures, a base marker
// and a colour overlay that the colour animations blend over it. A slot without both pictures
// skips the colour work.

#include "core/tween/TweenCase.h"
#include "engine/Behaviour.h"
#include "engine/SpriteRenderer.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>

namespace curbside {

class SlotCase;

class SlotBehavior : public engine::Behaviour {
public:
    static constexpr float COLOR_ANIMATION_DURATION = 0.15f;

    glm::vec3 offset{0.0f};                          // authored
    engine::SpriteRenderer* backImage = nullptr;     // authored, optional
    engine::SpriteRenderer* coloredImage = nullptr;  // authored, optional

    // Fixes the standing point (world position + offset), the scale and the angles as the slot
    // object has them now.
    void Init();
    // For a slot made in code: the standing point, scale and angles given.
    void Init(const glm::vec3& position, const glm::vec3& scale, const glm::vec3& rotation);

    glm::vec3 Position() const { return position; }
    glm::vec3 Scale() const { return scale; }
    glm::vec3 Rotation() const { return rotation; }
    bool IsOccupied() const { return slotCase != nullptr; }
    SlotCase* GetSlotCase() const { return slotCase.get(); }
    const std::shared_ptr<SlotCase>& SharedSlotCase() const { return slotCase; }
    // The temporary slots of dock-only mode, made by the dock and destroyed by it.
    bool IsTemporary() const { return isTemporary; }
    void MarkTemporary() { isTemporary = true; }

    // Takes the case and walks its passenger here (or puts it here at once).
    void Assign(std::shared_ptr<SlotCase> newCase, bool instant);
    // Takes the case and slides its passenger here along the row.
    void AssingFast(std::shared_ptr<SlotCase> newCase);
    // Lets go of the case and returns it.
    std::shared_ptr<SlotCase> RemoveSlot();
    // Colours back to white; a held passenger's moves stop, it is hidden and let go.
    void Clear();

    // The overlay grows in colour over the base, which then takes the colour.
    void ChangeColor(const glm::vec4& color);
    // The overlay keeps the base's old colour and shrinks away over the base in its new colour.
    void RestoreColor(const glm::vec4& color);
    void ClearColor();

    void OnDestroy() override;

private:
    bool HasImages() const { return backImage && coloredImage; }
    void ShowOverlay(const glm::vec4& color, float scaleValue);
    void HideOverlay();

    glm::vec3 position{0.0f};
    glm::vec3 scale{1.0f};
    glm::vec3 rotation{0.0f};
    std::shared_ptr<SlotCase> slotCase;
    TweenCase::Ptr colorCase;
    bool isTemporary = false;
};

}  // namespace curbside
