#pragma once
// Base of every object standing on the board: a passenger, a wall or a spawner. The level
// controller takes it from its kind's pool, initialises it with its cell, highlights it while it
// can leave and tells it about every change of the map.

#include "board/ElementPosition.h"
#include "board/LevelElement.h"
#include "board/SpawnerData.h"
#include "core/tween/TweenCase.h"
#include "engine/Behaviour.h"

namespace curbside {

class ElementSpecialEffect;

class LevelElementBehavior : public engine::Behaviour {
public:
    static constexpr float SPAWN_ANIMATION_DURATION = 0.3f;

    virtual void Initialise(const LevelElement* kind, ElementPosition cell);
    // Every element hears this after the level controller recomputed the playable passengers.
    virtual void OnMapUpdated();
    // Spawners take their queue here; the other kinds have no extra data.
    virtual void SetExtraData(const SpawnerData* data);
    virtual void OnNeighborPicked(ElementPosition neighborPosition, LevelElement::Type neighborType);
    virtual void Unload() = 0;
    // Whether the level is not finished while this element is on the board.
    virtual bool IsPlayableElement() = 0;
    virtual void SetGraphicsState(bool state);
    virtual void Highlight(bool firstSpawn);
    virtual void Unhighlight();

    void SetPosition(ElementPosition cell) { elementPosition = cell; }
    // Grows the object from nothing to full size after delay seconds.
    void PlaySpawnAnimation(float delay);
    void MarkAsSubmitted() { isSubmitted = true; }
    void ResetSubmitState() { isSubmitted = false; }
    void ApplyEffect(ElementSpecialEffect* effect);
    void DisableEffect();

    const LevelElement* GetLevelElement() const { return levelElement; }
    LevelElement::Type ElementType() const {
        return levelElement ? levelElement->ElementType() : LevelElement::Type::Empty;
    }
    ElementPosition GetElementPosition() const { return elementPosition; }
    bool IsHighlighted() const { return isHighlighted; }
    ElementSpecialEffect* SpecialEffect() const { return specialEffect; }
    bool IsSubmitted() const { return isSubmitted; }

protected:
    const LevelElement* levelElement = nullptr;
    ElementPosition elementPosition{-1, -1};
    bool isHighlighted = false;
    ElementSpecialEffect* specialEffect = nullptr;
    bool isSubmitted = false;
    TweenCase::Ptr spawnTweenCase;
};

}  // namespace curbside
