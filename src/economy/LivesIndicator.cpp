/*
 * Shows the lives state that LivesManager sends: the count or the infinity mark, and the time or
 * the full text. Build binds the parts while the object is inactive; activation then registers the
 * widget through OnEnable, and a manager that has started answers at once with Init and the
 * current state. Until Init has run, the count, time and full-text calls return without effect.
 * SetLivesCount decides whether the add button shows, and the time and full-text calls read that
 * state to choose the text's width and font size.
 */
#include "economy/LivesIndicator.h"

#include "core/ui/UiLayout.h"
#include "economy/AddLivesPanel.h"
#include "economy/LivesManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

namespace curbside {

namespace {
constexpr const char* TAG = "[Lives Manager]";

// A null component is skipped, so a layout that lacks a part still works with the rest.
void Show(engine::Component* component, bool value) {
    if (component && component->gameObject()->activeSelf() != value) component->gameObject()->SetActive(value);
}
}  // namespace

LivesIndicator* LivesIndicator::Build(engine::Transform* parent, AddLivesPanel* panel, std::string_view layout) {
    engine::GameObject* root = UiLayout::Build(layout, parent, MAIN_BUTTONS);
    if (!root) {
        engine::Log::Error("{0}: The lives indicator could not be built from {1}.", TAG, layout);
        return nullptr;
    }
    // Bound while inactive, so that it registers with the manager already whole.
    const bool active = root->activeSelf();
    root->SetActive(false);
    auto* indicator = root->AddComponent<LivesIndicator>();
    indicator->BindLayout(root);
    indicator->addLivesPanel = panel;
    // The panel has to be set before this: activation may lead straight to Init, which reads
    // addLivesPanel to decide whether the button shows.
    root->SetActive(active);
    return indicator;
}

void LivesIndicator::BindLayout(engine::GameObject* root) {
    livesCountText = UiLayout::FindComponent<engine::ui::Text>(root, "Heart/Count");
    infinityImage = UiLayout::FindComponent<engine::ui::Image>(root, "Heart/Infinity");
    durationText = UiLayout::FindComponent<engine::ui::Text>(root, "Duration");
    addButton = UiLayout::FindComponent<engine::ui::Button>(root, "AddButton");
    // Taken before FitText changes the size, as every later fit scales from it.
    if (durationText) authoredFontSize = durationText->fontSize();
    if (!livesCountText || !infinityImage || !durationText || !addButton)
        engine::Log::Error("{0}: The lives indicator's layout lacks some of its parts.", TAG);
}

void LivesIndicator::Init(const LivesData& livesData) {
    // The manager calls Init again each time the widget registers anew; the first call's copy of
    // the data stays.
    if (initialised) return;
    initialised = true;
    data = livesData;
    Show(addButton, addLivesPanel.IsAlive());
    if (addButton && addListenerId == 0)
        addListenerId = addButton->AddListener([this] {
            if (AddLivesPanel* panel = addLivesPanel.Get()) panel->Show();
        });
}

void LivesIndicator::SetLivesCount(int count) {
    if (!initialised) return;
    if (livesCountText) livesCountText->SetText(std::to_string(count));
    // With a maximum of 5, a count of 4 shows the button and 5 hides it. Infinite lives write the
    // maximum, so they hide it too.
    Show(addButton, count != data.maxLivesCount && addLivesPanel.IsAlive());
}

void LivesIndicator::SetInfinite(bool isInfinite) {
    Show(infinityImage, isInfinite);
    Show(livesCountText, !isInfinite);  // the mark takes the count's place on the heart
}

void LivesIndicator::SetDuration(double seconds) {
    if (!initialised) return;
    if (durationText) durationText->SetText(data.FormatDuration(seconds));
    // Comes after SetText, because the fit measures the text now shown.
    SetTextSize(AddButtonHidden());
}

void LivesIndicator::FullText() {
    if (!initialised) return;
    if (durationText) durationText->SetText(data.fullText);
    SetTextSize(AddButtonHidden());
}

bool LivesIndicator::AddButtonHidden() const {
    return !addButton || !addButton->gameObject()->activeSelf();
}

// The text spans its parent's width less the insets; the pivot decides how the offset splits.
void LivesIndicator::SetTextSize(bool fullPanel) {
    if (!durationText) return;
    engine::ui::RectTransform* rect = durationText->rectTransform();
    if (!rect) return;
    const float left = fullPanel ? FULL_LEFT : SHORT_LEFT;
    const float right = fullPanel ? FULL_RIGHT : SHORT_RIGHT;
    rect->SetAnchors({0.0f, rect->anchorMin().y}, {1.0f, rect->anchorMax().y});
    const float pivot = rect->pivot().x;
    // With the anchors at both edges, the size is relative to the parent's width. Insets of 120
    // and 100 give -220, and a centred pivot an offset of 60 - 50 = 10.
    rect->SetSizeDelta({-(left + right), rect->sizeDelta().y});
    rect->SetAnchoredPosition({left * (1 - pivot) - right * pivot, rect->anchoredPosition().y});
    if (engine::ui::RectTransform* parent = rect->ParentRect()) {
        parent->RecomputeNow();
        FitText(parent->size().x - left - right);
    }
}

// The long timer ("01:59:59") is wider than the room beside the heart at the authored size.
void LivesIndicator::FitText(float width) {
    if (!durationText || authoredFontSize <= 0 || width <= 0) return;
    // Widths grow with the size: what the text needs at the authored size, from its current one.
    const float authored = static_cast<float>(authoredFontSize);
    // At 20 with an authored size of 40, a width of 150 means 300 is needed; a room of 240 then
    // gives 40 * 240 / 300 = 32. Starting from the authored size lets a shorter text grow back.
    const float needed = durationText->preferredWidth() * authored / static_cast<float>(durationText->fontSize());
    const int size = needed <= width ? authoredFontSize : static_cast<int>(authored * width / needed);
    // At least 1, which also keeps the next fit from dividing by zero.
    durationText->SetFontSize(std::max(1, size));
}

void LivesIndicator::OnEnable() {
    if (registered) return;
    registered = true;
    LivesManager::AddIndicator(this);
}

void LivesIndicator::OnDisable() {
    if (!registered) return;
    registered = false;
    LivesManager::RemoveIndicator(this);
}

void LivesIndicator::OnDestroy() {
    // The listener captures this, so it must not outlive the indicator.
    if (addButton && addListenerId != 0) addButton->RemoveListener(addListenerId);
    addListenerId = 0;
}

}  // namespace curbside
