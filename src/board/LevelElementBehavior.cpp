/*
 * Holds the state shared by all board objects and passes board events on to the special effect, if
 * one is attached. The kind and the effect are borrowed pointers: nothing here deletes them, so
 * both must outlive their use.
 */
#include "board/LevelElementBehavior.h"

#include "board/ElementSpecialEffect.h"
#include "core/tween/TransformTweenCases.h"
#include "core/tween/TweenExtensions.h"
#include "engine/GameObject.h"

namespace curbside {

void LevelElementBehavior::Initialise(const LevelElement* kind, ElementPosition cell) {
    levelElement = kind;
    elementPosition = cell;
    isSubmitted = false;
}

void LevelElementBehavior::OnMapUpdated() {
    if (specialEffect) specialEffect->OnMapUpdated();
}

void LevelElementBehavior::SetExtraData(const SpawnerData*) {}

void LevelElementBehavior::OnNeighborPicked(ElementPosition neighborPosition, LevelElement::Type neighborType) {
    if (specialEffect) specialEffect->OnNeighborPicked(neighborPosition, neighborType);
}

void LevelElementBehavior::SetGraphicsState(bool) {}

void LevelElementBehavior::Highlight(bool firstSpawn) {
    // Set before the effect is told, so an effect that asks IsHighlighted already sees the new
    // state.
    isHighlighted = true;
    if (specialEffect) specialEffect->OnHighlighted(firstSpawn);
}

void LevelElementBehavior::Unhighlight() {
    isHighlighted = false;
    if (specialEffect) specialEffect->OnUnhighlighted();
}

void LevelElementBehavior::PlaySpawnAnimation(float delay) {
    // An earlier animation still running would go on writing the same scale.
    KillActive(spawnTweenCase);
    // Applied at once, so the object stays invisible while the delay runs.
    transform()->SetLocalScale(glm::vec3(0.0f));
    spawnTweenCase =
        DOScale(transform(), glm::vec3(1.0f), SPAWN_ANIMATION_DURATION, delay)->SetEasing(Ease::Type::BackOut);
}

void LevelElementBehavior::ApplyEffect(ElementSpecialEffect* effect) {
    // The old effect is torn down before the new one is stored. Passing null therefore just
    // removes the current effect.
    DisableEffect();
    specialEffect = effect;
    if (specialEffect) specialEffect->OnCreated();
}

void LevelElementBehavior::DisableEffect() {
    // A nested call from the effect's teardown ends here, as the pointer is already null by then.
    if (!specialEffect) return;
    // Forgotten first: the effect's own teardown may ask its element to disable it again.
    ElementSpecialEffect* effect = specialEffect;
    specialEffect = nullptr;
    effect->OnDisabled();
}

}  // namespace curbside
