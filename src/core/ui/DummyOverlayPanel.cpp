/*
 * Builds a full-size black image under a given canvas and covers or uncovers the screen by
 * tweening its alpha. Initialise has to run before a fade can be seen, since it makes the image
 * that the fades look up. The canvas and image are held weakly, so each use checks that they still
 * exist, and one tween handle is shared by both directions.
 */
#include "core/ui/DummyOverlayPanel.h"

#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace curbside {

DummyOverlayPanel::DummyOverlayPanel(engine::ui::Canvas* canvas) : canvasRef(canvas) {}

void DummyOverlayPanel::Initialise() {
    engine::ui::Canvas* canvas = canvasRef.Get();
    if (!canvas) return;
    engine::GameObject* object = engine::GameObject::Create(IMAGE_NAME, canvas->transform());
    object->transform()->SetLocalPosition(glm::vec3(0.0f));
    object->transform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
    object->transform()->SetLocalScale(glm::vec3(1.0f));
    object->AddComponent<engine::ui::RectTransform>()->Stretch();
    auto* image = object->AddComponent<engine::ui::Image>();
    // Alpha starts at 0, so the image covers nothing until Show.
    image->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    imageRef = image;
}

void DummyOverlayPanel::FadeTo(float alpha, float duration, SimpleCallback onCompleted) {
    KillActive(fadeTweenCase);
    engine::ui::Image* image = imageRef.Get();
    if (!image) {
        // With no image to fade, the callback runs at once, so a caller waiting for it is not left
        // hanging.
        if (onCompleted) onCompleted();
        return;
    }
    engine::Weak<engine::ui::Image> target(image);
    // Starts from the current alpha, not from a fixed end: a Show interrupted at 0.4 by Hide fades
    // from 0.4 to 0 without a jump, over the full duration given.
    fadeTweenCase = Tween::DoFloat(
        image->alpha(), alpha, duration,
        [target](float value) {
            if (auto* i = target.Get()) i->SetAlpha(value);
        },
        0.0f, true);
    if (onCompleted) fadeTweenCase->OnComplete(std::move(onCompleted));
}

void DummyOverlayPanel::Show(float duration, SimpleCallback onCompleted) {
    FadeTo(1.0f, duration, std::move(onCompleted));
}

void DummyOverlayPanel::Hide(float duration, SimpleCallback onCompleted) {
    FadeTo(0.0f, duration, std::move(onCompleted));
}

void DummyOverlayPanel::SetState(bool state) {
    if (engine::ui::Canvas* canvas = canvasRef.Get()) canvas->SetEnabled(state);
}

void DummyOverlayPanel::Clear() {
    // The fade is ended before its target is destroyed. The image was created under the canvas, so
    // it goes with the canvas's object.
    KillActive(fadeTweenCase);
    if (engine::ui::Canvas* canvas = canvasRef.Get()) engine::Destroy(canvas->gameObject());
    canvasRef.Reset();
    imageRef.Reset();
}

}  // namespace curbside
