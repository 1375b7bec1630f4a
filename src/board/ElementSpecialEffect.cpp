/*
 * Clones an effect template under a board element, resets the clone to the element's origin and
 * hands it over; taking the effect away again is left to the element.
 */
#include "board/ElementSpecialEffect.h"

#include "board/LevelElementBehavior.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace curbside {

ElementSpecialEffect* ElementSpecialEffect::ApplyEffect(LevelElementBehavior* element) const {
    if (!element) return nullptr;
    engine::GameObject* clone = engine::Instantiate(sourcePrefab, element->transform());
    auto* effect = clone ? clone->GetComponent<ElementSpecialEffect>() : nullptr;
    if (!effect) {
        engine::Log::Error("[Level Controller]: The template of the effect {0} has no effect behaviour.",
                           static_cast<int>(effectType));
        // Otherwise a clone without the behaviour would stay behind as a child of the element.
        if (clone) engine::Destroy(clone);
        return nullptr;
    }
    engine::Transform* t = clone->transform();
    t->SetLocalPosition(glm::vec3(0.0f));
    t->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t->SetLocalScale(glm::vec3(1.0f));
    effect->sourcePrefab = sourcePrefab;
    // Set before the hand-over, so the element receives an effect that already knows it.
    effect->linkedElement = element;
    element->ApplyEffect(effect);
    return effect;
}

void ElementSpecialEffect::DisableEffect() {
    if (linkedElement) linkedElement->DisableEffect();
}

}  // namespace curbside
