/*
 * Builds a popup as a canvas layer with a fade, filled from a layout file or by code, and switches
 * it on and off. Create makes the layer, fills it, then adds the component and connects the
 * buttons by their paths, so both kinds of content must use the same object names. CreateNotice
 * makes a layer without buttons that shares the same Show and Hide. The shown flag changes at once
 * while the fade runs on, and the end of a fade out consults it before disabling the canvas.
 */
#include "publisher/ManagerQuidoraPopup.h"

#include "core/tween/Tween.h"
#include "core/ui/UiLayout.h"
#include "engine/GameObject.h"
#include "engine/Weak.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "publisher/AdViews.h"

#include <vector>

namespace curbside {

namespace {
using engine::ui::Button;
using engine::ui::RectTransform;

constexpr glm::vec4 DIM{0x2B / 255.0f, 0x2D / 255.0f, 0x42 / 255.0f, 0.6f};
constexpr glm::vec4 DARK{0x2B / 255.0f, 0x2D / 255.0f, 0x42 / 255.0f, 1.0f};

engine::GameObject* PlainChild(engine::Transform* parent, const char* name, glm::vec2 anchor, glm::vec2 position,
                               glm::vec2 size) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    auto* rect = object->AddComponent<RectTransform>();
    // Both anchors sit on the same point, so the given size does not depend on the parent's.
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return object;
}

void PlainLabel(engine::Transform* parent, const char* text, int size, glm::vec4 colour) {
    engine::GameObject* object = engine::GameObject::Create("Label", parent);
    object->AddComponent<RectTransform>()->Stretch();
    auto* label = object->AddComponent<engine::ui::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(colour);
    // The label covers its whole parent, so as a press target it could take presses meant for the
    // button under it.
    label->raycastTarget = false;
}

// What stands in for a layout that cannot be read: a panel, a line and the buttons.
engine::GameObject* BuildPlainPopup(engine::Transform* parent, bool withDownload,
                                    ManagerQuidoraPopup::PlainText plain) {
    // The paths Create looks up, such as "Panel/Close", start below this root, so the names of the
    // children must not change on their own.
    engine::GameObject* root = engine::GameObject::Create("Popup", parent);
    root->AddComponent<RectTransform>()->Stretch();
    engine::GameObject* panel = PlainChild(root->transform(), "Panel", {0.5f, 0.5f}, {0, 0}, {820, 640});
    auto* body = panel->AddComponent<engine::ui::Image>();
    body->SetSprite("Panel");
    body->type = engine::ui::Image::Type::Sliced;
    PlainLabel(panel->transform(), plain.line, 52, DARK);
    engine::GameObject* close = PlainChild(panel->transform(), "Close", {1.0f, 1.0f}, {-80, -80}, {110, 110});
    auto* icon = close->AddComponent<engine::ui::Image>();
    icon->SetSprite("Close");
    icon->SetColor(DARK);
    close->AddComponent<Button>();
    if (withDownload) {
        engine::GameObject* download = PlainChild(panel->transform(), "Download", {0.5f, 0.0f}, {0, 110}, {520, 130});
        auto* pill = download->AddComponent<engine::ui::Image>();
        pill->SetSprite("Pill");
        pill->type = engine::ui::Image::Type::Sliced;
        pill->SetColor({0x3D / 255.0f, 0xBA / 255.0f, 0x4E / 255.0f, 1.0f});
        download->AddComponent<Button>();
        PlainLabel(download->transform(), plain.button, 56, {1, 1, 1, 1});
    }
    return root;
}
}  // namespace

ManagerQuidoraPopup* ManagerQuidoraPopup::Create(const char* name, const char* layoutFile, engine::Transform* parent,
                                                 std::function<void()> onDownload, PlainText plain) {
    engine::GameObject* layer = AdViews::CreateLayer(name, parent, SORTING_ORDER);
    AdViews::AddBackdrop(*layer, DIM);
    const bool withDownload = static_cast<bool>(onDownload);
    // These are the buttons passed along with the layout file; the download button is listed only
    // when there is an action for it.
    std::vector<UiLayoutCheck::MainButton> mainButtons{{"Panel/Close"}};
    if (withDownload) mainButtons.push_back({"Panel/Download"});
    engine::GameObject* built =
        layoutFile ? AdViews::BuildLayout(layoutFile, layer->transform(), mainButtons) : nullptr;
    if (!built) built = BuildPlainPopup(layer->transform(), withDownload, plain);
    auto* popup = layer->AddComponent<ManagerQuidoraPopup>();
    popup->fade = UIFadeAnimation(layer->GetComponent<engine::ui::CanvasGroup>());
    // The listeners hold a weak handle, so a press that arrives after the popup is gone finds null
    // and hides nothing.
    engine::Weak<ManagerQuidoraPopup> self(popup);
    if (Button* close = UiLayout::FindComponent<Button>(built, "Panel/Close")) {
        close->AddListener([self] {
            if (ManagerQuidoraPopup* p = self.Get()) p->Hide();
        });
    }
    if (withDownload) {
        if (Button* download = UiLayout::FindComponent<Button>(built, "Panel/Download")) {
            download->AddListener([self, onDownload] {
                // The popup hides first, and the action runs even if the popup no longer exists.
                // An action that hides it again, as ManagerReview's does, finds shown already
                // false and returns early from Hide.
                if (ManagerQuidoraPopup* p = self.Get()) p->Hide();
                onDownload();
            });
        }
    }
    return popup;
}

void ManagerQuidoraPopup::MakeRoot(engine::GameObject& holder) {
    // A scaler marks a holder that is already prepared, so a second call adds nothing.
    if (holder.GetComponent<engine::ui::CanvasScaler>()) return;
    if (!holder.GetComponent<RectTransform>()) holder.AddComponent<RectTransform>();
    holder.AddComponent<engine::ui::Canvas>()->sortingOrder = SORTING_ORDER;
    holder.AddComponent<engine::ui::CanvasScaler>()->referenceResolution = engine::ui::CanvasScaler::DEFAULT_REFERENCE;
}

ManagerQuidoraPopup* ManagerQuidoraPopup::CreateNotice(const char* name, engine::Transform* parent, const char* line) {
    engine::GameObject* layer = AdViews::CreateLayer(name, parent, SORTING_ORDER);
    if (auto* raycaster = layer->GetComponent<engine::ui::GraphicRaycaster>()) raycaster->SetEnabled(false);
    // Low on the screen, above the banner strip, clear of the top bar and the board.
    engine::GameObject* strip = PlainChild(layer->transform(), "Panel", {0.5f, 0.0f}, {0, 260}, {960, 100});
    auto* body = strip->AddComponent<engine::ui::Image>();
    body->SetSprite("Pill");
    body->type = engine::ui::Image::Type::Sliced;
    body->SetColor(DARK);
    body->raycastTarget = false;
    PlainLabel(strip->transform(), line, 36, {1, 1, 1, 1});
    auto* popup = layer->AddComponent<ManagerQuidoraPopup>();
    popup->fade = UIFadeAnimation(layer->GetComponent<engine::ui::CanvasGroup>());
    return popup;
}

void ManagerQuidoraPopup::Show() {
    // ManagerWifi calls Show or Hide every frame, so only a real change may start a fade or add to
    // timesShown.
    if (shown) return;
    shown = true;
    ++timesShown;
    // Hide leaves the canvas disabled once faded out, so it has to be enabled again for the fade
    // in to be seen.
    if (auto* canvas = GetComponent<engine::ui::Canvas>()) canvas->SetEnabled(true);
    fade.Show(FADE_SECONDS, 0, Tween::Instance() == nullptr);
}

void ManagerQuidoraPopup::Hide() {
    if (!shown) return;
    shown = false;
    engine::Weak<ManagerQuidoraPopup> self(this);
    fade.Hide(FADE_SECONDS, 0, Tween::Instance() == nullptr, [self] {
        ManagerQuidoraPopup* popup = self.Get();
        // Show may be called during the 0.25-second fade. If that happened 0.1 seconds in, shown
        // is true again here and the canvas has to stay enabled.
        if (!popup || popup->shown) return;
        if (auto* c = popup->GetComponent<engine::ui::Canvas>()) c->SetEnabled(false);
    });
}

}  // namespace curbside
