#include "economy/SkinPreview3D.h"

#include "economy/SkinData.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/UiTextures.h"

namespace curbside {

void SkinPreview3D::Init() {
    transform()->SetPosition(spawnPosition);
    if (!previewCamera) {
        engine::Log::Error("[Skin Store]: the preview {0} has no camera; nothing is shown.", name());
        return;
    }
    previewCamera->isMain = false;
    if (texture) engine::ui::UiTextures::Release(texture);
    texture = engine::ui::UiTextures::CreateRenderTarget(previewCamera, width, height, renderOnce);
    engine::ui::UiTextures::SetRenderInterval(texture, renderInterval);
}

void SkinPreview3D::SpawnProduct(const SkinData* data) {
    if (shown) engine::Destroy(shown);
    shown = nullptr;
    if (!data || !data->previewPrefab || !prefabParent) return;
    shown = engine::Instantiate(data->previewPrefab, prefabParent);
    if (!shown) return;
    shown->transform()->SetLocalPosition(glm::vec3(0.0f));
    shown->transform()->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    shown->transform()->SetLocalScale(glm::vec3(1.0f));
}

void SkinPreview3D::OnDestroy() {
    if (texture) engine::ui::UiTextures::Release(texture);
    texture = 0;
}

}  // namespace curbside
