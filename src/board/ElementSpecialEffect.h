#pragma once
// Something that sits on a board element and changes how it looks or behaves until it goes
// away: the database holds one template per kind of effect, and every affected element gets a
// clone of the template's object as its child.

#include "board/ElementPosition.h"
#include "board/LevelElement.h"
#include "board/SpecialEffectType.h"
#include "engine/Behaviour.h"
#include "engine/Prefab.h"

namespace curbside {

class LevelElementBehavior;

class ElementSpecialEffect : public engine::Behaviour {
public:
    SpecialEffectType effectType = SpecialEffectType::None;  // authored

    virtual void OnCreated() = 0;
    virtual void OnDisabled() = 0;
    virtual void OnMapUpdated() = 0;
    virtual bool IsHighlightActive() { return true; }
    virtual void OnHighlighted(bool firstSpawn) = 0;
    virtual void OnUnhighlighted() = 0;
    virtual void OnNeighborPicked(ElementPosition /*neighborPosition*/, LevelElement::Type /*neighborType*/) {}

    // Called on the template: clones it onto the element and attaches the clone.
    ElementSpecialEffect* ApplyEffect(LevelElementBehavior* element) const;
    // Called on a clone: the element lets it go.
    void DisableEffect();

    SpecialEffectType EffectType() const { return effectType; }
    LevelElementBehavior* LinkedElement() const { return linkedElement; }
    // The template this object was made from; set by the registry that made the template.
    void SetSourcePrefab(engine::Prefab prefab) { sourcePrefab = std::move(prefab); }
    const engine::Prefab& SourcePrefab() const { return sourcePrefab; }

protected:
    LevelElementBehavior* linkedElement = nullptr;

private:
    engine::Prefab sourcePrefab;
};

}  // namespace curbside
