/*
 * Drives one cover panel held in a static pointer, which is either borrowed from the UI root or
 * owned here through fallbackPanel. Initialise picks the panel and leaves it switched off. Show
 * switches the canvas on before the fade starts, while Hide switches it off only after the fade
 * has ended.
 */
#include "core/ui/Overlay.h"

#include "core/ui/DummyOverlayPanel.h"
#include "core/ui/IOverlayPanel.h"
#include "core/ui/UIController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

namespace curbside {

ENGINE_REGISTER_STATICS(Overlay);

IOverlayPanel* Overlay::FindPanel(UIController* uiController) {
    // Only the root's children are looked at; with no match, Initialise goes on to build the
    // fallback.
    for (engine::Transform* child : uiController->transform()->Children())
        if (auto* panel = child->gameObject()->GetComponent<IOverlayPanel>()) return panel;
    return nullptr;
}

IOverlayPanel* Overlay::BuildFallback(UIController* uiController) {
    engine::GameObject* object = engine::GameObject::Create(TEMP_OVERLAY_NAME, uiController->transform());
    object->transform()->SetLocalPosition(glm::vec3(0.0f));
    object->transform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
    object->transform()->SetLocalScale(glm::vec3(1.0f));
    object->AddComponent<engine::ui::RectTransform>()->Stretch();
    auto* canvas = object->AddComponent<engine::ui::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = TEMP_OVERLAY_SORTING_ORDER;
    object->AddComponent<engine::ui::GraphicRaycaster>();
    fallbackPanel = std::make_unique<DummyOverlayPanel>(canvas);
    return fallbackPanel.get();
}

void Overlay::Initialise(UIController* uiController) {
    // Lets go of the panel from an earlier call first, so a null controller leaves no panel at
    // all.
    Clear();
    if (!uiController) return;
    overlayPanel = FindPanel(uiController);
    if (!overlayPanel) overlayPanel = BuildFallback(uiController);
    overlayPanel->Initialise();
    overlayPanel->SetState(false);
}

void Overlay::Show(float duration, SimpleCallback onCompleted) {
    if (!overlayPanel) {
        engine::Log::Warning("[Overlay]: not initialised; nothing to show.");
        // Called even without a panel, so a screen change waiting for the cover still goes on.
        if (onCompleted) onCompleted();
        return;
    }
    overlayPanel->SetState(true);
    overlayPanel->Show(duration, std::move(onCompleted));
}

void Overlay::Hide(float duration, SimpleCallback onCompleted) {
    if (!overlayPanel) {
        if (onCompleted) onCompleted();
        return;
    }
    overlayPanel->Hide(duration, [callback = std::move(onCompleted)] {
        // The static pointer is read again when the fade ends, because Clear may have emptied it
        // meanwhile. The canvas goes off before the caller's callback runs.
        if (overlayPanel) overlayPanel->SetState(false);
        if (callback) callback();
    });
}

void Overlay::Clear() {
    // Must come before the reset below, as overlayPanel may point at the object fallbackPanel
    // owns.
    if (overlayPanel) overlayPanel->Clear();
    // The panel goes with the UI root; nothing may reach it afterwards.
    overlayPanel = nullptr;
    fallbackPanel.reset();
}

void Overlay::ResetStatics() {
    // Unlike Clear, this makes no call on the panel.
    overlayPanel = nullptr;
    fallbackPanel.reset();
}

}  // namespace curbside
