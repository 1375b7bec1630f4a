#pragma once
// A small scene of its own that the skin store renders into a texture: a camera (never the main
// one) looking at a parent where one skin's preview template is placed. Init moves the scene to
// its spawn position, far from the board, and makes the camera draw into a render target of the
// camera's pixel size with a 16-bit depth buffer; the page shows Texture in a RawImage.

#include "engine/Behaviour.h"
#include "engine/Prefab.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

namespace curbside {

class SkinData;

class SkinPreview3D : public engine::Behaviour {
public:
    static constexpr int DEFAULT_WIDTH = 512;
    static constexpr int DEFAULT_HEIGHT = 320;

    // Authored.
    engine::Camera* previewCamera = nullptr;
    engine::Transform* prefabParent = nullptr;
    glm::vec3 spawnPosition{5000.0f, 0.0f, 0.0f};
    int width = DEFAULT_WIDTH, height = DEFAULT_HEIGHT;
    // A card's picture is drawn once; the page's preview whenever its scene changed (a skin
    // spawned, anything in it moved or changed its looks): a still scene costs nothing after its
    // first drawing, and the software renderer has the page to draw too.
    bool renderOnce = false;

    std::uint32_t Texture() const { return texture; }
    engine::GameObject* Prefab() const { return shown; }

    virtual void Init();
    // The skin's preview template under prefabParent, at its origin; the one shown before goes.
    virtual void SpawnProduct(const SkinData* data);
    // What the preview's camera would draw, summed up: every object of this scene, where it is,
    // whether it shows and how it looks, and the camera's settings. Equal sums, equal pictures.
    std::uint64_t SceneSignature() const;

    void OnDestroy() override;

private:
    std::uint32_t texture = 0;
    engine::GameObject* shown = nullptr;
};

// A preview that shows nothing of its own (a tab of 2D previews keeps one for its layout).
class DummySkinPreview3D final : public SkinPreview3D {};

}  // namespace curbside
