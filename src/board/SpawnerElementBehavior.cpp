#include "board/SpawnerElementBehavior.h"

#include "board/LevelController.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "engine/GameObject.h"

#include <string>

namespace curbside {

void SpawnerElementBehavior::Initialise(const LevelElement* kind, ElementPosition cell) {
    LevelElementBehavior::Initialise(kind, cell);
    juicyBounce.Initialise(transform());
    // Taken from the pool: nothing of the spawner it was stays, so that one without data (it
    // gets none) releases nothing.
    spawnQueue.clear();
    currentElementIndex = -1;
    spawnerOffset = ElementPosition(-1, -1);
    ShowAmount(0);
}

void SpawnerElementBehavior::SetExtraData(const SpawnerData* data) {
    if (!data) return;
    float yaw = static_cast<float>(static_cast<int>(data->SpawnDirection())) * 90.0f + 90.0f;
    if (graphicsTransform) graphicsTransform->SetEulerAngles(glm::vec3(0.0f, yaw, 0.0f));
    // The count keeps reading upright; only its place on the lid turns with the body.
    if (amountText && graphicsTransform)
        amountText->transform()->SetLocalPosition(graphicsTransform->localRotation() * LabelOffset());
    spawnerOffset = elementPosition + ElementPosition::GetOffset(data->SpawnDirection());
    spawnQueue = data->SpawnQueue();
    currentElementIndex = static_cast<int>(spawnQueue.size()) - 1;
    ShowAmount(static_cast<int>(spawnQueue.size()));
}

void SpawnerElementBehavior::OnMapUpdated() {
    LevelElementBehavior::OnMapUpdated();
    // A newer call takes the reference over; the older one still runs, and finds the cell
    // taken or the queue shorter.
    delayTweenCase = Tween::DelayedCall(SPAWN_DELAY, [this] { TryToSpawnElement(); });
}

void SpawnerElementBehavior::TryToSpawnElement() {
    // An older delayed call outlives Unload (only the newest is stopped): a spawner taken off
    // the board must not release into the next level's map.
    if (currentElementIndex < 0 || !gameObject()->activeInHierarchy()) return;
    const ElementTypeMap& map = LevelController::LevelMap();
    if (!map.Contains(spawnerOffset) || map[spawnerOffset] != LevelElement::Type::Empty) return;
    LevelElement::Type kind = spawnQueue[static_cast<std::size_t>(currentElementIndex)];
    LevelElementBehavior* spawned = LevelController::SpawnLevelObject(kind, spawnerOffset, false, true);
    if (spawned) spawned->PlaySpawnAnimation(0);
    ShowAmount(currentElementIndex);
    --currentElementIndex;
    juicyBounce.Bounce();
}

bool SpawnerElementBehavior::TryToRemoveElement(LevelElement::Type type) {
    for (int i = 0; i <= currentElementIndex; ++i) {
        if (spawnQueue[static_cast<std::size_t>(i)] != type) continue;
        spawnQueue.erase(spawnQueue.begin() + i);
        ShowAmount(currentElementIndex);
        --currentElementIndex;
        return true;
    }
    return false;
}

void SpawnerElementBehavior::Unload() {
    KillActive(delayTweenCase);
}

void SpawnerElementBehavior::ShowAmount(int amount) {
    // An empty spawner shows nothing rather than a "0" that reads like one more to come.
    if (amountText) amountText->text = amount > 0 ? std::to_string(amount) : std::string();
}

}  // namespace curbside
