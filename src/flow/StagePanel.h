#pragma once
// The stage progress strip: a row of markers with spacers between them, taken from two pools
// under the container, one marker lit for the current stage. A single stage shows no marker.

#include "engine/Prefab.h"

#include <glm/vec4.hpp>

#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace curbside {

class Pool;

class StagePanel {
public:
    // Authored.
    engine::Transform* containerTransform = nullptr;
    engine::Prefab stagePrefab;  // a marker: an object with an image
    engine::Prefab spacerPrefab;
    glm::vec4 defaultColour{1.0f, 1.0f, 1.0f, 0.5f};
    glm::vec4 activeColour{0xF7 / 255.0f, 0xC5 / 255.0f, 0x31 / 255.0f, 1.0f};

    // Makes the two pools (one clone each, growing); needs the pool manager.
    void Initialise();
    void Spawn(int amount);
    void Clear();
    void Activate(int index);

    const std::vector<engine::GameObject*>& Stages() const { return stages; }

private:
    static void SetColour(engine::GameObject* marker, const glm::vec4& colour);

    Pool* stagePool = nullptr;
    Pool* spacerPool = nullptr;
    std::vector<engine::GameObject*> stages;
};

}  // namespace curbside
