/*
 * Asks the consent question on a canvas that is built once and afterwards only switched on and
 * off. Get builds it on first use, from the layout file or from plain code with the same object
 * names, so one set of paths finds the buttons either way. Show stores the two answers' actions
 * and enables the canvas. A press goes through OnPress, which hides the banner before it runs the
 * chosen action.
 */
#include "publisher/UI_ConsentBanner.h"

#include "core/ui/UiLayout.h"
#include "engine/GameObject.h"
#include "engine/Links.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/Weak.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "publisher/Settings.h"

namespace curbside {

ENGINE_REGISTER_STATICS(UI_ConsentBanner);

namespace {
constexpr UiLayout::MainButton MAIN_BUTTONS[] = {{UI_ConsentBanner::ACCEPT_PATH}, {UI_ConsentBanner::NECESSARY_PATH}};

engine::ui::Button* PlainButton(const char* name, engine::Transform* parent, glm::vec2 position, const char* label) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    auto* rect = object->AddComponent<engine::ui::RectTransform>();
    // Anchored to the middle of the panel's bottom edge, so positions count from there. With a
    // centred pivot, the 460-wide buttons at x = 245 and -245 span 15 to 475 and -475 to -15,
    // which leaves a gap of 30 between them.
    rect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta({460, 110});
    auto* image = object->AddComponent<engine::ui::Image>();
    image->SetColor({0x2F / 255.0f, 0x6F / 255.0f, 0xE4 / 255.0f, 1.0f});
    auto* button = object->AddComponent<engine::ui::Button>();
    engine::GameObject* text = engine::GameObject::Create("Label", object->transform());
    text->AddComponent<engine::ui::RectTransform>()->Stretch();
    auto* t = text->AddComponent<engine::ui::Text>();
    t->SetText(label);
    t->SetFontSize(54);
    // The label covers the whole button, so it is kept out of hit tests and the press lands on the
    // button itself.
    t->raycastTarget = false;
    return button;
}

// Stands in for a layout file that cannot be used.
engine::GameObject* BuildPlain(engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create("Consent", parent);
    root->AddComponent<engine::ui::RectTransform>()->Stretch();
    engine::GameObject* panel = engine::GameObject::Create("Panel", root->transform());
    auto* rect = panel->AddComponent<engine::ui::RectTransform>();
    // The anchors stretch across the parent's width, so a size delta of 0 means full width; 520 is
    // the panel's height, measured up from the bottom edge.
    rect->SetAnchors({0, 0}, {1, 0});
    rect->SetPivot({0.5f, 0});
    rect->SetSizeDelta({0, 520});
    panel->AddComponent<engine::ui::Image>()->SetColor({0x2B / 255.0f, 0x2D / 255.0f, 0x42 / 255.0f, 1.0f});
    // These names, under "Panel", must match ACCEPT_PATH, NECESSARY_PATH and POLICY_PATH, or Build
    // finds no button to attach its listener to.
    PlainButton("AcceptAll", panel->transform(), {245, 300}, "Accept all");
    PlainButton("OnlyNecessary", panel->transform(), {-245, 300}, "Only necessary");
    PlainButton("PrivacyPolicy", panel->transform(), {0, 130}, "Privacy policy");
    return root;
}
}  // namespace

UI_ConsentBanner* UI_ConsentBanner::Get() {
    return instance ? instance : Build();
}

UI_ConsentBanner* UI_ConsentBanner::Build() {
    engine::GameObject* layer = engine::GameObject::Create(OBJECT_NAME);
    engine::DontDestroyOnLoad(layer);
    layer->AddComponent<engine::ui::RectTransform>()->Stretch();
    auto* canvas = layer->AddComponent<engine::ui::Canvas>();
    canvas->sortingOrder = SORTING_ORDER;
    // Stays off until Show, so that building the banner early puts nothing on screen.
    canvas->SetEnabled(false);
    layer->AddComponent<engine::ui::CanvasScaler>()->referenceResolution = engine::ui::CanvasScaler::DEFAULT_REFERENCE;
    layer->AddComponent<engine::ui::GraphicRaycaster>();
    engine::GameObject* built = UiLayout::Build(LAYOUT_FILE, layer->transform(), MAIN_BUTTONS);
    if (!built) {
        engine::Log::Error("[Consent]: {0} could not be built; a plain banner stands in.", LAYOUT_FILE);
        built = BuildPlain(layer->transform());
    }
    auto* banner = layer->AddComponent<UI_ConsentBanner>();
    banner->acceptButton = UiLayout::FindComponent<engine::ui::Button>(built, ACCEPT_PATH);
    banner->necessaryButton = UiLayout::FindComponent<engine::ui::Button>(built, NECESSARY_PATH);
    banner->policyButton = UiLayout::FindComponent<engine::ui::Button>(built, POLICY_PATH);
    // The two answer listeners go through a weak reference, so a press after the banner is
    // destroyed is ignored.
    engine::Weak<UI_ConsentBanner> self(banner);
    if (banner->acceptButton)
        banner->acceptButton->AddListener([self] {
            if (auto* b = self.Get()) b->OnPress(true);
        });
    if (banner->necessaryButton)
        banner->necessaryButton->AddListener([self] {
            if (auto* b = self.Get()) b->OnPress(false);
        });
    // Reading the policy is not an answer: this leaves the banner up and its actions waiting. The
    // settings are looked up at the press, not at build time.
    if (banner->policyButton)
        banner->policyButton->AddListener([] {
            if (const Settings* settings = Settings::Instance()) engine::Links::Open(settings->UrlPrivacy());
        });
    instance = banner;
    return banner;
}

// Calling this while the banner is already up replaces both actions; the earlier ones are dropped
// without being run.
void UI_ConsentBanner::Show(std::function<void()> onAccept, std::function<void()> onNecessary) {
    acceptAction = std::move(onAccept);
    necessaryAction = std::move(onNecessary);
    shown = true;
    if (auto* canvas = GetComponent<engine::ui::Canvas>()) canvas->SetEnabled(true);
}

// Withdraws the question without an answer. Clearing the actions also releases whatever they
// captured.
void UI_ConsentBanner::Hide() {
    shown = false;
    acceptAction = nullptr;
    necessaryAction = nullptr;
    if (auto* canvas = GetComponent<engine::ui::Canvas>()) canvas->SetEnabled(false);
}

void UI_ConsentBanner::OnPress(bool accept) {
    // A press that arrives once the banner is hidden is ignored, so one Show leads to at most one
    // answer.
    if (!shown) return;
    // The action is copied first because Hide clears both members. Hiding before the call lets the
    // action call Show again: hiding afterwards would wipe the new question's actions.
    std::function<void()> action = accept ? acceptAction : necessaryAction;
    Hide();
    if (action) action();
}

void UI_ConsentBanner::OnDestroy() {
    // Only the current banner clears the pointer; after that, Get builds a new one.
    if (instance == this) instance = nullptr;
}

void UI_ConsentBanner::ResetStatics() {
    instance = nullptr;
}

}  // namespace curbside
