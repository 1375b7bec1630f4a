/*
 * Builds the full-screen ad layer and keeps it in step with the network's current card. Create
 * makes the layer, takes the card from the layout file or builds a plain one, then Bind stores
 * weak references to its nodes and Listen subscribes to the network. A card reaches the view
 * through the listener or through LateUpdate; both use Open and Hide, and shownCardId tells them
 * which card is already up. Refresh redraws from the model each frame, while Animate runs the fade
 * and the pop. Presses go back to the network with the shown id.
 */
#include "publisher/AdCardView.h"

#include "core/tween/Ease.h"
#include "core/tween/TransformTweenCases.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "core/ui/UiLayout.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "publisher/AdCard.h"
#include "publisher/AdViews.h"
#include "publisher/LocalAdNetwork.h"

#include <fmt/format.h>
#include <glm/vec3.hpp>

#include <cmath>

namespace curbside {

namespace {
using engine::ui::Button;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;

constexpr glm::vec4 BACKDROP{0x2B / 255.0f, 0x2D / 255.0f, 0x42 / 255.0f, 0.92f};
constexpr glm::vec4 DARK{0x2B / 255.0f, 0x2D / 255.0f, 0x42 / 255.0f, 1.0f};

// Pins both anchors to one point, so size is the full size of the rect and position is its offset
// from that point. With anchor {0.5, 0} and position {0, 120}, the countdown sits 120 units up
// from the middle of the panel's bottom edge.
RectTransform* Place(engine::GameObject* object, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

// The label ignores raycasts, so a press on it reaches whatever lies beneath.
engine::GameObject* PlainLabel(engine::Transform* parent, const char* name, const char* text, int size) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->AddComponent<RectTransform>()->Stretch();
    auto* label = object->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(DARK);
    label->raycastTarget = false;
    return object;
}

// What stands in for a card layout that cannot be read: enough to see the ad and to close it.
engine::GameObject* BuildPlainCard(engine::Transform* parent) {
    // Node names here must match the paths Bind looks up, such as Panel/Close and
    // Panel/Countdown/Label. The nodes left out (Earned, Progress, ForfeitHint, RewardedLine, Cta)
    // stay null in the view, and their users check for that, so a plain card still counts down and
    // closes.
    engine::GameObject* card = engine::GameObject::Create("Card", parent);
    card->AddComponent<RectTransform>()->Stretch();
    engine::GameObject* panel = engine::GameObject::Create("Panel", card->transform());
    Place(panel, {0.5f, 0.5f}, {0, 0}, {900, 1300});
    auto* body = panel->AddComponent<Image>();
    body->SetSprite("Panel");
    body->type = Image::Type::Sliced;
    engine::GameObject* headline = PlainLabel(panel->transform(), "InterstitialLine", "Curbside", 110);
    // On a stretched rect the size is relative to the parent: 80 less each way gives 820 by 1220
    // in the 900 by 1300 panel.
    headline->GetComponent<RectTransform>()->SetSizeDelta({-80, -80});
    engine::GameObject* countdown = engine::GameObject::Create("Countdown", panel->transform());
    Place(countdown, {0.5f, 0.0f}, {0, 120}, {500, 110});
    PlainLabel(countdown->transform(), "Label", "", 56);
    engine::GameObject* close = engine::GameObject::Create("Close", panel->transform());
    Place(close, {1.0f, 1.0f}, {-90, -90}, {120, 120});
    auto* icon = close->AddComponent<Image>();
    icon->SetSprite("Close");
    icon->SetColor(DARK);
    close->AddComponent<Button>();
    return card;
}

// Bind uses this for the panel, the close button and the countdown. A missing one is logged but
// not fatal, as the null is checked at each use.
engine::GameObject* Node(engine::GameObject* root, const char* path) {
    engine::GameObject* node = UiLayout::Find(root, path);
    if (!node) engine::Log::Warning("[Ad Views]: the card has no node '{0}'.", path);
    return node;
}

// Accepts null, so optional nodes can be passed straight from their weak references, and skips the
// call when the state already matches, since Refresh runs every frame while a card is up.
void SetActive(engine::GameObject* object, bool active) {
    if (object && object->activeSelf() != active) object->SetActive(active);
}
}  // namespace

AdCardView* AdCardView::Create(engine::Transform* parent) {
    engine::GameObject* layer = AdViews::CreateLayer(OBJECT_NAME, parent, AdViews::CARD_SORTING_ORDER);
    AdViews::AddBackdrop(*layer, BACKDROP);
    engine::GameObject* built = AdViews::BuildLayout(LAYOUT_FILE, layer->transform(), MAIN_BUTTONS);
    // A card without its close button would trap the player, so such a layout is dropped for the
    // plain card, which has one.
    if (built && !UiLayout::FindComponent<Button>(built, "Panel/Close")) {
        engine::Log::Error("[Ad Views]: {0} has no Panel/Close button; a plain card stands in.", LAYOUT_FILE);
        engine::Destroy(built);
        built = nullptr;
    }
    if (!built) built = BuildPlainCard(layer->transform());
    auto* view = layer->AddComponent<AdCardView>();
    // Nodes are bound before the listener is added, so a card event cannot find the view half set
    // up.
    view->Bind(built);
    view->Listen();
    return view;
}

void AdCardView::Bind(engine::GameObject* built) {
    content = built;
    panel = Node(built, "Panel");
    closeObject = Node(built, "Panel/Close");
    countdown = Node(built, "Panel/Countdown");
    countdownLabel = UiLayout::FindComponent<Text>(built, "Panel/Countdown/Label");
    earned = UiLayout::Find(built, "Panel/Earned");
    progress = UiLayout::Find(built, "Panel/Progress");
    progressFill = UiLayout::FindComponent<Image>(built, "Panel/Progress/Fill");
    forfeitHint = UiLayout::Find(built, "Panel/ForfeitHint");
    interstitialLine = UiLayout::Find(built, "Panel/InterstitialLine");
    rewardedLine = UiLayout::Find(built, "Panel/RewardedLine");
    // The button callbacks hold the view weakly; a press after it is destroyed does nothing.
    engine::Weak<AdCardView> self(this);
    if (Button* close = UiLayout::FindComponent<Button>(built, "Panel/Close")) {
        closeButton = close;
        close->AddListener([self] {
            if (AdCardView* view = self.Get()) view->PressClose();
        });
    }
    if (Button* body = UiLayout::FindComponent<Button>(built, "Panel/Cta")) {
        body->AddListener([self] {
            if (AdCardView* view = self.Get()) view->PressBody();
        });
    }
    // The fade drives the CanvasGroup that CreateLayer put on this layer, so backdrop and card
    // fade together.
    fade = UIFadeAnimation(gameObject()->GetComponent<engine::ui::CanvasGroup>());
}

void AdCardView::Listen() {
    engine::Weak<AdCardView> self(this);
    listenerId = LocalAdNetwork::AddCardListener([self](const AdCard& card, bool opened) {
        AdCardView* view = self.Get();
        if (!view) return;
        // An opening counts only while its card is still the current one and not yet shown here;
        // opening it twice would restart the pop. A close event for an older card is ignored, so
        // it cannot hide the card that replaced it.
        const AdCard* current = LocalAdNetwork::CurrentCard();
        if (opened && current && current->Id() == card.Id() && view->shownCardId != card.Id()) view->Open(*current);
        if (!opened && view->shownCardId == card.Id()) view->Hide();
    });
}

// With card 4 shown and card 5 current, this opens 5 directly, with no Hide between; with no
// current card it hides 4. A card id must not be 0, because shownCardId uses 0 for none.
void AdCardView::LateUpdate() {
    const AdCard* current = LocalAdNetwork::CurrentCard();
    if (current && current->Id() != shownCardId) Open(*current);
    if (!current && shownCardId != 0) Hide();
    if (current) Refresh(*current);
}

void AdCardView::Open(const AdCard& card) {
    shownCardId = card.Id();
    shownRewarded = card.IsRewarded();
    // Refresh never shows less than 1, so -1 forces the first label write even if the last card
    // stopped on the same number.
    shownSeconds = -1;
    SetActive(interstitialLine.Get(), !shownRewarded);
    SetActive(rewardedLine.Get(), shownRewarded);
    SetActive(progress.Get(), shownRewarded);
    // Hide turns the raycaster off at once and the canvas off after its fade, so both are switched
    // on again here.
    if (auto* canvas = GetComponent<engine::ui::Canvas>()) canvas->SetEnabled(true);
    if (auto* raycaster = GetComponent<engine::ui::GraphicRaycaster>()) raycaster->SetEnabled(true);
    Refresh(card);
    Animate(true);
}

void AdCardView::Hide() {
    // Cleared before Animate, whose end callback leaves the canvas on while IsShown is true.
    shownCardId = 0;
    // Presses go back to the game at once; the card only fades away.
    if (auto* raycaster = GetComponent<engine::ui::GraphicRaycaster>()) raycaster->SetEnabled(false);
    Animate(false);
}

void AdCardView::Animate(bool show) {
    // A pop still running would go on writing the panel's scale against the new animation.
    KillActive(popTween);
    // Without the tween engine nothing would run the animation: the card then just appears.
    const bool immediately = Tween::Instance() == nullptr;
    engine::Weak<AdCardView> self(this);
    if (!show) {
        fade.Hide(HIDE_SECONDS, 0, immediately, [self] {
            AdCardView* view = self.Get();
            // Another card can open during the 0.2 s fade-out; the canvas must then stay on.
            if (!view || view->IsShown()) return;
            if (auto* canvas = view->GetComponent<engine::ui::Canvas>()) canvas->SetEnabled(false);
        });
        return;
    }
    fade.Show(SHOW_SECONDS * 0.6f, 0, immediately);
    engine::GameObject* body = panel.Get();
    if (!body) return;
    if (immediately) {
        body->transform()->SetLocalScale(glm::vec3(1.0f));
        return;
    }
    // The panel grows from 0.85 to 1.06 in 0.3 * 0.64 = 0.192 s, then settles to 1 in 0.108 s. The
    // fade-in takes 0.18 s, so it is done just before the peak.
    body->transform()->SetLocalScale(glm::vec3(START_SCALE, START_SCALE, 1.0f));
    popTween =
        DOPushScale(body->transform(), glm::vec3(POP_SCALE, POP_SCALE, 1.0f), glm::vec3(1.0f), SHOW_SECONDS * 0.64f,
                    SHOW_SECONDS * 0.36f, Ease::Type::CubicOut, Ease::Type::CubicIn, 0, true);
}

void AdCardView::Refresh(const AdCard& card) {
    SetActive(closeObject.Get(), card.IsCloseVisible());
    // A rewarded card counts to the end of its video, an interstitial to its close button.
    const bool counting = card.IsRewarded() ? !card.HasReachedEnd() : !card.IsCloseVisible();
    SetActive(countdown.Get(), counting);
    SetActive(earned.Get(), card.HasReachedEnd());
    SetActive(forfeitHint.Get(), card.WouldForfeit());
    if (Image* fill = progressFill.Get()) {
        const float amount = card.IsRewarded() ? card.Elapsed() / AdCard::REWARDED_LENGTH : 0.0f;
        if (std::abs(fill->fillAmount() - amount) > 1e-4f) fill->SetFillAmount(amount);
    }
    // The label changes once a second, not every frame.
    const int seconds = std::max(1, static_cast<int>(std::ceil(card.SecondsLeft())));
    // Rounding up makes 2.4 s left read 3, and the minimum of 1 keeps a 0 off the label.
    Text* label = countdownLabel.Get();
    if (!counting || !label || seconds == shownSeconds) return;
    shownSeconds = seconds;
    label->SetText(card.IsRewarded() ? fmt::format("Reward in {0}", seconds) : fmt::format("Close in {0}", seconds));
}

void AdCardView::PressClose() {
    if (shownCardId == 0) return;
    // The card leaves only when the network accepts the close; after a refusal it stays up.
    if (LocalAdNetwork::CloseCard(shownCardId)) Hide();
}

void AdCardView::PressBody() {
    if (shownCardId != 0) LocalAdNetwork::ClickCard(shownCardId);
}

engine::ui::Button* AdCardView::CloseButton() const {
    return closeButton.Get();
}

// The canvas is checked too, since the button object can be active on a layer whose canvas is off.
bool AdCardView::IsCloseShown() const {
    engine::GameObject* close = closeObject.Get();
    auto* canvas = GetComponent<engine::ui::Canvas>();
    return IsShown() && close && close->activeInHierarchy() && canvas && canvas->enabled();
}

// Empty once Refresh has switched the countdown off, although the label itself keeps its last
// text.
std::string AdCardView::CountdownText() const {
    engine::GameObject* node = countdown.Get();
    Text* label = countdownLabel.Get();
    return node && label && node->activeInHierarchy() ? label->text() : std::string();
}

bool AdCardView::IsRewardEarnedShown() const {
    engine::GameObject* node = earned.Get();
    return IsShown() && node && node->activeInHierarchy();
}

void AdCardView::OnDestroy() {
    if (listenerId != 0) LocalAdNetwork::RemoveCardListener(listenerId);
    listenerId = 0;
}

}  // namespace curbside
