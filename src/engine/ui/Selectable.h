#pragma once
// Base of the UI controls: interactable (and every CanvasGroup above interactable), a target
// graphic that is tinted while pressed or disabled, and a small press scale of the object.

#include "engine/Behaviour.h"
#include "engine/ui/EventHandlers.h"

#include <glm/vec4.hpp>

namespace engine::ui {

class Graphic;

class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    static constexpr float PRESS_SCALE = 0.94f;

    bool interactable = true;
    Graphic* targetGraphic = nullptr;  // the graphic on the same object when left null
    glm::vec4 normalTint{1.0f};
    glm::vec4 pressedTint{0.8f, 0.8f, 0.8f, 1.0f};
    glm::vec4 disabledTint{0.7f, 0.7f, 0.7f, 0.6f};
    bool scaleOnPress = true;

    // interactable here and in every CanvasGroup above.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    // Brings the tint in step with interactable: the UI refresh calls it for every control it
    // draws, with what the CanvasGroups above say (it walks them anyway), so no control has to
    // look up its parents each frame.
    void ApplyTint(bool groupsInteractable);

    void Awake() override;
    void OnDisable() override;

private:
    bool pressed = false;
    bool scaled = false;
};

}  // namespace engine::ui
