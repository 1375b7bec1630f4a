/*
 * Renders one skin's template into a texture through the preview's own camera and decides when
 * that texture is drawn again. Init creates the render target and, unless it is drawn once only,
 * gives it a callback that returns SceneSignature. The signature walks the object tree and hashes
 * placement and looks, so whatever SpawnProduct or an animation changes there shows up as a new
 * sum. The texture handle is 0 while there is none, and OnDestroy releases it.
 */
#include "economy/SkinPreview3D.h"

#include "economy/SkinData.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Weak.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/UiTextures.h"

#include <glm/gtc/type_ptr.hpp>

#include <cstring>
#include <string_view>
#include <type_traits>

namespace curbside {

namespace {
// FNV-1a over the bytes of what is added.
class Sum {
public:
    template <typename T>
    void Add(const T& value) {
        // Raw bytes are hashed, so a type that owns memory elsewhere would add its pointers and
        // not its contents.
        static_assert(std::is_trivially_copyable_v<T>);
        Bytes(&value, sizeof(T));
    }
    // The length goes in first, so "ab" then "c" differs from "a" then "bc", though the characters
    // are the same.
    void Add(std::string_view text) {
        Add(text.size());
        Bytes(text.data(), text.size());
    }
    // Without this overload a std::string would pick the template as the better match and fail its
    // assertion.
    void Add(const std::string& text) { Add(std::string_view(text)); }
    void Add(const float* values, std::size_t count) { Bytes(values, count * sizeof(float)); }
    void Add(const engine::MaterialPropertyBlock& block) {
        for (const auto& f : block.Floats()) Add(f.name), Add(f.value);
        for (const auto& c : block.Colors()) Add(c.name), Add(glm::value_ptr(c.value), 4);
    }
    std::uint64_t Value() const { return hash; }

private:
    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3ull;
    }
    std::uint64_t hash = 0xcbf29ce484222325ull;
};

// Adds what affects the drawing for the component kinds known here; other kinds add nothing. A new
// visible property has to be added here too, or changing it will not trigger a redraw. Live
// particles add the frame number, which changes the sum on each new frame.
void AddLooks(Sum& sum, const engine::Component& component) {
    if (const auto* renderer = dynamic_cast<const engine::Renderer*>(&component)) {
        sum.Add(renderer->enabled());
        sum.Add(renderer->sortingOrder);
        if (const engine::Material* material = renderer->sharedMaterial().get()) {
            // The address is added as well as the values, so a swap to another material counts as
            // a change.
            sum.Add(material);
            sum.Add(glm::value_ptr(material->color), 4);
            sum.Add(material->Values());
        }
        sum.Add(renderer->PropertyBlock());
        if (const auto* mesh = dynamic_cast<const engine::MeshRenderer*>(renderer)) {
            sum.Add(std::string_view(mesh->mesh));
            sum.Add(glm::value_ptr(mesh->meshOffset), 3);
            sum.Add(glm::value_ptr(mesh->meshScale), 3);
            sum.Add(mesh->colourMark);
        } else if (const auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(renderer)) {
            sum.Add(std::string_view(sprite->sprite));
            sum.Add(glm::value_ptr(sprite->color), 4);
            sum.Add(glm::value_ptr(sprite->size), 2);
            sum.Add(sprite->billboard);
        }
    } else if (const auto* text = dynamic_cast<const engine::TextMesh*>(&component)) {
        sum.Add(text->enabled());
        sum.Add(std::string_view(text->text));
        sum.Add(glm::value_ptr(text->color), 4);
        sum.Add(text->characterSize);
        sum.Add(text->anchor);
        sum.Add(text->billboard);
    } else if (const auto* camera = dynamic_cast<const engine::Camera*>(&component)) {
        sum.Add(camera->projection);
        sum.Add(camera->fieldOfView);
        sum.Add(camera->orthographicSize);
        sum.Add(camera->nearClipPlane);
        sum.Add(camera->farClipPlane);
        sum.Add(glm::value_ptr(camera->backgroundColor), 4);
    } else if (const auto* particles = dynamic_cast<const engine::ParticleSystem*>(&component)) {
        // Live particles move every frame.
        if (!particles->Particles().empty()) sum.Add(engine::Time::frameCount());
    }
}

// Goes depth first, so the order of children is part of the sum. World matrices are used, so
// moving a parent also changes what its children add.
void AddObject(Sum& sum, const engine::GameObject& object) {
    sum.Add(&object);
    sum.Add(object.activeSelf());
    // An inactive object adds its address and state only; its components and children are skipped,
    // so changes below it cause no redraw.
    if (!object.activeSelf()) return;
    const glm::mat4 world = object.transform()->localToWorldMatrix();
    sum.Add(glm::value_ptr(world), 16);
    for (const auto& component : object.Components()) AddLooks(sum, *component);
    for (const engine::Transform* child : object.transform()->Children()) AddObject(sum, *child->gameObject());
}
}  // namespace

void SkinPreview3D::Init() {
    transform()->SetPosition(spawnPosition);
    if (!previewCamera) {
        engine::Log::Error("[Skin Store]: the preview {0} has no camera; nothing is shown.", name());
        return;
    }
    previewCamera->isMain = false;
    // A repeated Init releases the earlier target first, because the handle is about to be
    // overwritten.
    if (texture) engine::ui::UiTextures::Release(texture);
    texture = engine::ui::UiTextures::CreateRenderTarget(previewCamera, width, height, renderOnce);
    if (!renderOnce && texture) {
        // The callback is held by the texture system, so it looks the preview up weakly and
        // returns 0 once it is gone.
        engine::Weak<SkinPreview3D> self(this);
        engine::ui::UiTextures::SetRenderOnChange(texture, [self]() -> std::uint64_t {
            const SkinPreview3D* preview = self.Get();
            return preview ? preview->SceneSignature() : 0;
        });
    }
}

// The old template goes before the new data is checked, so null data, an empty template or a
// missing parent leaves the preview empty.
void SkinPreview3D::SpawnProduct(const SkinData* data) {
    if (shown) engine::Destroy(shown);
    shown = nullptr;
    if (!data || !data->previewPrefab || !prefabParent) return;
    shown = engine::Instantiate(data->previewPrefab, prefabParent);
    if (!shown) return;
    // The template's own root transform is overridden, so it sits at the parent's origin,
    // unrotated and at scale 1. The quaternion takes w first.
    shown->transform()->SetLocalPosition(glm::vec3(0.0f));
    shown->transform()->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    shown->transform()->SetLocalScale(glm::vec3(1.0f));
}

std::uint64_t SkinPreview3D::SceneSignature() const {
    Sum sum;
    if (const engine::GameObject* root = gameObject()) AddObject(sum, *root);
    return sum.Value();
}

void SkinPreview3D::OnDestroy() {
    if (texture) engine::ui::UiTextures::Release(texture);
    texture = 0;
}

}  // namespace curbside
