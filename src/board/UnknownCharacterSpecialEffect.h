#pragma once
// The crate: it hides a passenger's colour under a plain material and a question mark until the
// passenger can be reached at level start, a neighbouring cell is free, or a neighbour leaves.

#include "board/ElementSpecialEffect.h"
#include "core/tween/TweenCase.h"
#include "engine/Material.h"
#include "engine/SpriteRenderer.h"

namespace curbside {

class BaseCharacterBehavior;

class UnknownCharacterSpecialEffect : public ElementSpecialEffect {
public:
    static constexpr float FADE_DURATION = 0.2f;
    static constexpr float MARK_Z_OFFSET = -0.1f;

    // Authored.
    engine::MaterialPtr customMaterial;
    engine::SpriteRenderer* unknownMarkSpriteRenderer = nullptr;

    void OnCreated() override;
    void OnDisabled() override;
    void OnMapUpdated() override;
    void OnHighlighted(bool firstSpawn) override;
    void OnUnhighlighted() override {}
    void OnNeighborPicked(ElementPosition neighborPosition, LevelElement::Type neighborType) override;

    void DestroyCrate();
    bool IsActive() const { return isActive; }

private:
    bool isActive = false;
    TweenCase::Ptr disableTweenCase;
    BaseCharacterBehavior* characterBehavior = nullptr;
};

}  // namespace curbside
