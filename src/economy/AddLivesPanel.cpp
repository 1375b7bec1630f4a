/*
 * Runs the add-lives pop-up from building its layout to paying out the life. Show opens the panel
 * and keeps the caller's callback; that callback is answered with true by AdsReward or with false
 * by a notifying Close, and whichever comes first takes it away. The opened flag guards the shared
 * openedStack, so each panel adds at most one to it. While enabled, the panel is registered with
 * LivesManager.
 */
#include "economy/AddLivesPanel.h"

#include "core/audio/AudioController.h"
#include "core/tween/Ease.h"
#include "core/tween/GraphicTweenCases.h"
#include "core/tween/RectTransformTweenCases.h"
#include "core/tween/TweenExtensions.h"
#include "core/ui/UiLayout.h"
#include "economy/LivesManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Statics.h"
#include "engine/Weak.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "publisher/ManagerAds.h"

#include <string>

namespace curbside {

ENGINE_REGISTER_STATICS(AddLivesPanel);

namespace {
constexpr const char* TAG = "[Lives Manager]";
}

AddLivesPanel* AddLivesPanel::Build(engine::Transform* parent, std::string_view layout) {
    engine::GameObject* root = UiLayout::Build(layout, parent, MAIN_BUTTONS);
    if (!root) {
        engine::Log::Error("{0}: The add-lives panel could not be built from {1}.", TAG, layout);
        return nullptr;
    }
    root->SetActive(false);  // a pop-up waits for Show
    auto* panel = root->AddComponent<AddLivesPanel>();
    panel->BindLayout(root);
    return panel;
}

void AddLivesPanel::BindLayout(engine::GameObject* root) {
    background = UiLayout::FindComponent<engine::ui::Image>(root, "Background");
    panel = UiLayout::FindComponent<engine::ui::RectTransform>(root, "Card");
    livesAmountText = UiLayout::FindComponent<engine::ui::Text>(root, "Card/Lives/Amount");
    timeText = UiLayout::FindComponent<engine::ui::Text>(root, "Card/Time");
    watchVideoButton = UiLayout::FindComponent<engine::ui::Button>(root, "Card/WatchVideo");
    closeButton = UiLayout::FindComponent<engine::ui::Button>(root, "Card/Close");
    if (!background || !panel || !livesAmountText || !timeText || !watchVideoButton || !closeButton)
        engine::Log::Error("{0}: The add-lives panel's layout lacks some of its parts.", TAG);
    Wire();
}

// What the panel looks like when open is what was laid out; Show and Hide tween toward it.
void AddLivesPanel::Wire() {
    // BindLayout and Show both come here. A second pass would add the listeners again, so one
    // click would ask for two videos, and it could record a half-slid card position as showPos.
    if (wired) return;
    wired = true;
    if (background) backColor = background->color();
    if (panel) showPos = panel->anchoredPosition();
    if (watchVideoButton) watchVideoButton->AddListener([this] { OnButtonClick(); });
    if (closeButton) closeButton->AddListener([this] { Hide(); });
}

void AddLivesPanel::KillTweens() {
    KillActive(fadeTween);
    KillActive(moveTween);
    fadeTween.reset();
    moveTween.reset();
}

void AddLivesPanel::Show(SimpleBoolCallback onPanelClosed) {
    Wire();
    // A slide-out may still be running when the panel is shown again; left alone, it would pull
    // the card toward hidePos against the new slide-in.
    KillTweens();
    gameObject()->SetActive(true);
    if (background) {
        // The fade starts from the same colour with alpha 0, so only the opacity changes: a
        // laid-out alpha of 0.6 runs from 0 to 0.6 over ANIMATION_TIME.
        background->SetColor(glm::vec4(glm::vec3(backColor), 0.0f));
        fadeTween = DOColor(background, backColor, ANIMATION_TIME, 0, true);
    }
    if (panel) {
        panel->SetAnchoredPosition(hidePos);
        moveTween = DOAnchoredPosition(panel, showPos, ANIMATION_TIME, 0, true);
        if (moveTween) moveTween->SetEasing(Ease::Type::SineOut);
    }
    // A second Show replays the animation and replaces the callback, but openedStack stays at 1
    // for this panel. The replaced callback is dropped without being called.
    if (!opened) {
        opened = true;
        ++openedStack;
    }
    if (LivesManager::IsStarted() && LivesManager::IsMaxLives()) SetTime(LivesManager::Data()->fullText);
    OnPanelClosedCallback = std::move(onPanelClosed);
}

void AddLivesPanel::Hide() {
    if (!opened) return;
    KillTweens();
    if (background) fadeTween = DOColor(background, glm::vec4(glm::vec3(backColor), 0.0f), ANIMATION_TIME, 0, true);
    if (panel) {
        // The slide may outlast the panel's object, so its completion holds a weak reference and
        // does nothing once the object is gone.
        engine::Weak<engine::GameObject> object(gameObject());
        moveTween = DOAnchoredPosition(panel, hidePos, ANIMATION_TIME, 0, true);
        if (moveTween)
            moveTween->SetEasing(Ease::Type::SineIn)->OnComplete([object] {
                if (engine::GameObject* root = object.Get()) root->SetActive(false);
            });
    } else {
        gameObject()->SetActive(false);
    }
    // With a card to slide, the panel counts as closed as soon as the slide starts, not when it
    // ends. The later deactivation then finds opened already false and changes no count.
    Close(true);
}

// Counts the panel closed once; notify tells the waiting caller that no life came of it.
void AddLivesPanel::Close(bool notify) {
    if (!opened) return;
    opened = false;
    --openedStack;
    // The callback is moved out and the count lowered before the call, so a callback that shows
    // the panel again sees it closed, and the new callback it passes is not wiped afterwards.
    SimpleBoolCallback callback = std::move(OnPanelClosedCallback);
    OnPanelClosedCallback = nullptr;
    if (notify && callback) callback(false);
}

void AddLivesPanel::OnButtonClick() {
    engine::Log::Info("MANAGER ADS REWARD");
    // The answer to the video may come after this panel was destroyed, hence the weak reference in
    // place of this.
    engine::Weak<AddLivesPanel> self(this);
    ManagerAds::ShowRewardedAd([self] {
        if (AddLivesPanel* live = self.Get())
            live->AdsReward();
        else
            LivesManager::AddLife();  // the video paid after the panel went: the life still counts
    });
}

void AddLivesPanel::AdsReward() {
    LivesManager::AddLife();
    if (lifeRecievedAudio) AudioController::PlaySound(lifeRecievedAudio, 1, 1);
    // Taking the callback here means that a later Hide has nobody left to notify: a caller told
    // true does not hear false as well. A second video paid in the same showing still adds a life,
    // but calls nobody.
    SimpleBoolCallback callback = std::move(OnPanelClosedCallback);
    OnPanelClosedCallback = nullptr;
    if (callback) callback(true);
}

void AddLivesPanel::SetLivesCount(int count) {
    if (livesAmountText) livesAmountText->SetText(std::to_string(count));
}

void AddLivesPanel::SetTime(const std::string& text) {
    if (timeText) timeText->SetText(text);
}

void AddLivesPanel::OnEnable() {
    // The flag pairs each AddPanel with one RemovePanel, so LivesManager does not hold the panel
    // twice.
    if (registered) return;
    registered = true;
    LivesManager::AddPanel(this);
}

// Deactivated from outside while open (its page went away): it no longer holds the board.
void AddLivesPanel::OnDisable() {
    Close(false);
    if (!registered) return;
    registered = false;
    LivesManager::RemovePanel(this);
}

void AddLivesPanel::OnDestroy() {
    // The fade and slide act on this panel's own image and card, so they must not run on after it.
    KillTweens();
}

void AddLivesPanel::ResetStatics() {
    openedStack = 0;
}

}  // namespace curbside
