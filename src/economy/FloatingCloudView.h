#pragma once
// A flying-coin burst drawn with UI objects: clones from the case's pool, parented under the
// target rectangle and anchored at its pivot, so that "arrived" is an anchored position of zero.
// The source is read once, when the burst starts.

#include "economy/IFloatingCloudView.h"
#include "engine/Weak.h"

#include <glm/vec2.hpp>
#include <vector>

namespace engine {
class GameObject;
}  // namespace engine

namespace engine::ui {
class Graphic;
class RectTransform;
}  // namespace engine::ui

namespace curbside {

class Pool;

class FloatingCloudView final : public IFloatingCloudView {
public:
    FloatingCloudView(Pool* pool, engine::ui::RectTransform* sourceRect, engine::ui::RectTransform* target,
                      int elementsAmount);
    ~FloatingCloudView() override;
    FloatingCloudView(const FloatingCloudView&) = delete;
    FloatingCloudView& operator=(const FloatingCloudView&) = delete;

    void Place(int index, glm::vec2 spreadOffset) override;
    void SetAlpha(int index, float alpha) override;
    void SetSpread(int index, float progress) override;
    void SetFlight(int index, float progress, float scale) override;
    void Collect(int index) override;
    void SetTargetScale(float scale) override;

    // Sends every element still flying back to the pool (a burst that was cut short). Going
    // away does not: the objects may be gone with their runtime.
    void ReturnAll();
    // The element's object while it flies, else null.
    engine::GameObject* ElementObject(int index) const;
    // Where the source sits, in the target's units from its pivot.
    glm::vec2 SourcePoint() const { return source; }

private:
    struct Slot {
        engine::Weak<engine::GameObject> object;
        engine::Weak<engine::ui::RectTransform> rect;
        engine::Weak<engine::ui::Graphic> graphic;
        glm::vec2 spreadPoint{0.0f};
    };

    Slot* At(int index);
    void Move(Slot& element, glm::vec2 position);

    Pool* pool;
    engine::Weak<engine::ui::RectTransform> target;
    glm::vec2 source{0.0f};
    std::vector<Slot> elements;
};

}  // namespace curbside
