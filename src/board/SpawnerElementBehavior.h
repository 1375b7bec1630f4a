#pragma once
// A spawner releases its queue of passengers, last entry first, onto the cell in front of it
// whenever that cell is free, and shows how many are left (nothing once it is empty).

#include "board/LevelElementBehavior.h"
#include "core/particles/JuicyBounce.h"
#include "engine/TextMesh.h"

#include <vector>

namespace curbside {

class SpawnerElementBehavior : public LevelElementBehavior {
public:
    static constexpr float SPAWN_DELAY = 0.1f;
    // Where the count lies on the lid of a spawner releasing toward -x: on the half away from
    // the arrow; SetExtraData turns it with the body.
    static glm::vec3 LabelOffset() { return {0.14f, 0.712f, 0.0f}; }

    // Authored.
    engine::Transform* graphicsTransform = nullptr;
    engine::TextMesh* amountText = nullptr;
    JuicyBounce juicyBounce;

    void Initialise(const LevelElement* kind, ElementPosition cell) override;
    void OnMapUpdated() override;
    void SetExtraData(const SpawnerData* data) override;
    void Unload() override;
    bool IsPlayableElement() override { return currentElementIndex >= 0; }

    void TryToSpawnElement();
    // Takes the first queued passenger of that kind out of the queue (the Hint); false when none.
    bool TryToRemoveElement(LevelElement::Type type);

    const std::vector<LevelElement::Type>& SpawnQueue() const { return spawnQueue; }
    int CurrentElementIndex() const { return currentElementIndex; }
    ElementPosition SpawnerOffset() const { return spawnerOffset; }

private:
    void ShowAmount(int amount);

    std::vector<LevelElement::Type> spawnQueue;
    int currentElementIndex = -1;
    ElementPosition spawnerOffset{-1, -1};
    TweenCase::Ptr delayTweenCase;
};

}  // namespace curbside
