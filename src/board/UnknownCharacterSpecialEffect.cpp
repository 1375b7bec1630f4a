/*
 * Covers a passenger with a plain material and a mark, and uncovers it once. A free neighbouring
 * cell or a picked neighbour leads to DestroyCrate, which gives the material back at once and
 * fades the mark before the effect is disabled. A highlight on the first spawn skips the fade and
 * disables the effect directly.
 */
#include "board/UnknownCharacterSpecialEffect.h"

#include "board/BaseCharacterBehavior.h"
#include "board/LevelController.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace curbside {

void UnknownCharacterSpecialEffect::OnCreated() {
    transform()->SetLocalPosition(glm::vec3(0.0f, 0.0f, MARK_Z_OFFSET));
    characterBehavior = dynamic_cast<BaseCharacterBehavior*>(linkedElement);
    if (!characterBehavior) engine::Log::Error("[Level Controller]: A crate can only hide a passenger.");
    if (characterBehavior) characterBehavior->SetCustomMaterial(customMaterial);
    if (unknownMarkSpriteRenderer) unknownMarkSpriteRenderer->color = glm::vec4(1.0f);
    isActive = true;
}

void UnknownCharacterSpecialEffect::OnMapUpdated() {
    if (linkedElement && LevelController::HasEmptyNeighbor(linkedElement->GetElementPosition())) DestroyCrate();
}

void UnknownCharacterSpecialEffect::OnNeighborPicked(ElementPosition, LevelElement::Type) {
    DestroyCrate();
}

void UnknownCharacterSpecialEffect::OnHighlighted(bool firstSpawn) {
    if (firstSpawn) DisableEffect();
}

void UnknownCharacterSpecialEffect::DestroyCrate() {
    // A map update and a picked neighbour can both ask for this; the second call must not restart
    // the fade.
    if (!isActive) return;
    isActive = false;
    if (characterBehavior) characterBehavior->ResetMaterial();
    KillActive(disableTweenCase);
    glm::vec4 start = unknownMarkSpriteRenderer ? unknownMarkSpriteRenderer->color : glm::vec4(1.0f);
    // The fade step holds the sprite weakly, so it does nothing once the sprite is gone.
    engine::Weak<engine::SpriteRenderer> mark(unknownMarkSpriteRenderer);
    disableTweenCase = Tween::DoFloat(start.a, 0.0f, FADE_DURATION, [mark, start](float alpha) {
        if (engine::SpriteRenderer* sprite = mark.Get()) sprite->color = glm::vec4(start.r, start.g, start.b, alpha);
    });
    disableTweenCase->OnComplete([this] { DisableEffect(); });
}

void UnknownCharacterSpecialEffect::OnDisabled() {
    // The fade's completion callback holds a plain this, so the fade has to die before the object
    // does.
    KillActive(disableTweenCase);
    // Needed when the effect is disabled without DestroyCrate, as on the first spawn.
    if (characterBehavior) characterBehavior->ResetMaterial();
    isActive = false;
    engine::Destroy(gameObject());
}

}  // namespace curbside
