#include "economy/FloatingCloudSettings.h"

#include "economy/CurrencyIcon.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace curbside {

namespace {
// The element a plain icon flies as: one image, the size the case asks for. Made fresh for
// each clone, so nothing of it sits in the scene between bursts.
engine::Prefab IconPrefab(const std::string& name, const std::string& sprite, glm::vec2 size) {
    return engine::Prefab(name + " Element", [sprite, size](engine::Transform* parent) {
        auto* object = engine::GameObject::Create("Element", parent);
        auto* rect = object->AddComponent<engine::ui::RectTransform>();
        rect->SetSizeDelta(size);
        auto* image = object->AddComponent<engine::ui::Image>();
        image->SetSprite(sprite);
        image->SetColor(CurrencyIcon::Tint(sprite));
        image->preserveAspect = true;
        image->raycastTarget = false;
        return object;
    });
}
}  // namespace

FloatingCloudSettings::FloatingCloudSettings(std::string cloudName, engine::Prefab template_)
    : name(std::move(cloudName)), prefab(std::move(template_)) {}

FloatingCloudSettings::FloatingCloudSettings(std::string cloudName, std::string spriteName, glm::vec2 size)
    : name(std::move(cloudName)), sprite(CurrencyIcon::SpriteName(spriteName)) {
    prefab = IconPrefab(name, sprite, size);
}

FloatingCloudSettings& FloatingCloudSettings::SetAudio(engine::AudioClipPtr appear, engine::AudioClipPtr collect) {
    appearAudioClip = std::move(appear);
    collectAudioClip = std::move(collect);
    return *this;
}

FloatingCloudSettings& FloatingCloudSettings::SetRadius(float radius) {
    cloudRadius = radius;
    return *this;
}

}  // namespace curbside
