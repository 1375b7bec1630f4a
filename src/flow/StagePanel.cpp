/*
 * Lays out the strip by drawing markers and spacers from their pools in turn and keeping the
 * markers in order, so that a stage index finds its marker. Initialise has to run before Spawn,
 * which otherwise leaves the strip empty.
 */
#include "flow/StagePanel.h"

#include "core/pool/Pool.h"
#include "core/pool/PoolManager.h"
#include "core/pool/PoolSettings.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"

namespace curbside {

void StagePanel::Initialise() {
    stagePool = PoolManager::AddPool(PoolSettings(stagePrefab, 1, true, containerTransform));
    spacerPool = PoolManager::AddPool(PoolSettings(spacerPrefab, 1, true, containerTransform));
    if (!stagePool || !spacerPool) engine::Log::Error("[Stage Panel]: the stage pools could not be made.");
}

void StagePanel::Clear() {
    if (stagePool) stagePool->ReturnToPoolEverything();
    if (spacerPool) spacerPool->ReturnToPoolEverything();
    stages.clear();
}

void StagePanel::Spawn(int amount) {
    Clear();
    if (!stagePool || !spacerPool) return;
    for (int i = 0; i < amount; ++i) {
        engine::GameObject* marker = stagePool->GetPooledObject();
        if (!marker) break;
        // A pooled object keeps its old place among the siblings, so each one is moved to the end
        // as it is taken. Spawn(3) gives marker, spacer, marker, spacer, marker.
        marker->transform()->SetAsLastSibling();
        SetColour(marker, defaultColour);
        stages.push_back(marker);
        if (i + 1 < amount) {
            if (engine::GameObject* spacer = spacerPool->GetPooledObject()) spacer->transform()->SetAsLastSibling();
        }
    }
    // The lone marker stays in the list, so index 0 remains valid for Activate.
    if (amount == 1 && !stages.empty()) stages.front()->SetActive(false);
}

void StagePanel::Activate(int index) {
    if (index < 0 || index >= static_cast<int>(stages.size())) return;
    SetColour(stages[static_cast<std::size_t>(index)], activeColour);
}

void StagePanel::SetColour(engine::GameObject* marker, const glm::vec4& colour) {
    if (auto* graphic = marker ? marker->GetComponent<engine::ui::Graphic>() : nullptr) graphic->SetColor(colour);
}

}  // namespace curbside
