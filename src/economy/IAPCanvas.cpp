/*
 * The purchase overlay has a loading panel with a spinner and a message panel that hides itself
 * after a while. Build makes both hidden, Init registers the overlay, and the static functions
 * then act on that one instance. While none is registered they change nothing on screen, though
 * ShowMessage still logs its text. Update turns the spinner between ShowLoadingPanel and
 * HideLoadingPanel.
 */
#include "economy/IAPCanvas.h"

#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "core/ui/UiLayout.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/Time.h"
#include "engine/Weak.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace curbside {

ENGINE_REGISTER_STATICS(IAPCanvas);

void IAPCanvas::ResetStatics() {
    // Forgets the registered overlay, so the static functions do nothing until the next Init.
    iapCanvas = nullptr;
}

IAPCanvas* IAPCanvas::Build(engine::Transform* parent) {
    engine::GameObject* holder = engine::GameObject::Create("IAPCanvas", parent);
    holder->AddComponent<engine::ui::RectTransform>()->Stretch();
    auto* canvas = holder->AddComponent<engine::ui::Canvas>();
    // Lets a canvas nested under a parent use its own sorting order instead of the parent
    // canvas's.
    canvas->overrideSorting = true;
    canvas->sortingOrder = SORTING_ORDER;
    // Only a root canvas needs a scaler; a nested one takes its scale from the canvas above it.
    if (!parent)
        holder->AddComponent<engine::ui::CanvasScaler>()->referenceResolution =
            engine::ui::CanvasScaler::DEFAULT_REFERENCE;
    holder->AddComponent<engine::ui::GraphicRaycaster>();
    engine::GameObject* root = UiLayout::Build(LAYOUT, holder->transform());
    // The caller gets null when the layout fails. Passing that on to Init is allowed and leaves
    // the static functions without effect.
    if (!root) {
        engine::Log::Error("[IAP Manager]: the purchase overlay could not be built from {0}.", LAYOUT);
        return nullptr;
    }
    if (auto* rect = root->GetComponent<engine::ui::RectTransform>()) rect->Stretch();
    auto* overlay = holder->AddComponent<IAPCanvas>();
    overlay->loadingContainer = UiLayout::Find(root, "Loading");
    overlay->errorMessageText = UiLayout::FindComponent<engine::ui::Text>(root, "Loading/Panel/Text");
    if (engine::GameObject* spinner = UiLayout::Find(root, "Loading/Panel/Spinner"))
        overlay->circleAnimation = spinner->transform();
    overlay->messagePanel = UiLayout::Find(root, "Message");
    overlay->messageText = UiLayout::FindComponent<engine::ui::Text>(root, "Message/Text");
    // A missing node is logged but the overlay is still returned: each function checks for its own
    // panel, so the other one keeps working.
    if (!overlay->loadingContainer || !overlay->messagePanel)
        engine::Log::Error("[IAP Manager]: {0} lacks its Loading or Message node.", LAYOUT);
    if (overlay->loadingContainer) overlay->loadingContainer->SetActive(false);
    if (overlay->messagePanel) overlay->messagePanel->SetActive(false);
    return overlay;
}

void IAPCanvas::Init(IAPCanvas* canvas) {
    iapCanvas = canvas;
}

void IAPCanvas::OnDestroy() {
    // Only the registered overlay clears the pointer. If a newer one has taken its place,
    // destroying the old one leaves the newer one registered.
    if (iapCanvas == this) iapCanvas = nullptr;
}

void IAPCanvas::ShowMessage(const std::string& text) {
    engine::Log::Info("[IAP Manager]: message shown: {0}", text);
    IAPCanvas* self = iapCanvas;
    if (!self || !self->messagePanel) return;
    // The timer of an earlier message has to be stopped first, or it would hide the new message
    // before its full duration is over.
    KillActive(self->messageScaleTweenCase);
    if (self->messageText) self->messageText->SetText(text);
    self->messagePanel->SetActive(true);
    // The delayed call may come after the overlay is destroyed, so it looks the overlay up again
    // instead of keeping the raw pointer.
    engine::Weak<IAPCanvas> weak(self);
    self->messageScaleTweenCase = Tween::DelayedCall(
        MESSAGE_DURATION,
        [weak] {
            if (IAPCanvas* live = weak.Get(); live && live->messagePanel) live->messagePanel->SetActive(false);
        },
        true);
}

void IAPCanvas::ShowLoadingPanel() {
    IAPCanvas* self = iapCanvas;
    if (!self || !self->loadingContainer) return;
    KillActive(self->loadingScaleTweenCase);
    self->spinning = true;
    self->loadingContainer->SetActive(true);
}

void IAPCanvas::ChangeLoadingMessage(const std::string& text) {
    // The text belongs to the loading panel (Loading/Panel/Text). Setting it does not show the
    // panel, so it can be changed before or after ShowLoadingPanel.
    if (iapCanvas && iapCanvas->errorMessageText) iapCanvas->errorMessageText->SetText(text);
}

void IAPCanvas::HideLoadingPanel() {
    IAPCanvas* self = iapCanvas;
    if (!self || !self->loadingContainer) return;
    KillActive(self->loadingScaleTweenCase);
    self->spinning = false;
    self->loadingContainer->SetActive(false);
}

bool IAPCanvas::IsLoadingShown() {
    // This reads the panel's own active flag, so it stays true even when a parent object is
    // inactive.
    return iapCanvas && iapCanvas->loadingContainer && iapCanvas->loadingContainer->activeSelf();
}

bool IAPCanvas::IsMessageShown() {
    return iapCanvas && iapCanvas->messagePanel && iapCanvas->messagePanel->activeSelf();
}

void IAPCanvas::Update() {
    if (!spinning || !circleAnimation) return;
    glm::vec3 angles = circleAnimation->localEulerAngles();
    // The step is scaled by the frame's unscaled time, so the spinner keeps the same speed at any
    // frame rate and goes on turning while game time is paused.
    angles.z -= SPINNER_DEGREES_PER_SECOND * engine::Time::unscaledDeltaTime();
    circleAnimation->SetLocalEulerAngles(angles);
}

}  // namespace curbside
