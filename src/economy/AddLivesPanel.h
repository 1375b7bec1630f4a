#pragma once
// The pop-up that offers a life for a rewarded video: the lives the player has, the time to the
// next one (or "FULL!"), the watch-video button and a close button. The panel slides in from
// hidePos to where it was laid out while its background fades in, and back out on Hide. The life
// is paid only when the video pays (ManagerAds::ShowRewardedAd's success); the panel stays open.
//
// While any panel is open (IsPanelOpened) the board ignores taps. A panel counts once however
// often it is shown, so a double Show or Hide cannot leave the board locked or unlocked.

#include "core/tween/Callbacks.h"
#include "core/tween/TweenCase.h"
#include "core/ui/UiLayoutCheck.h"
#include "economy/IAddLivesPanel.h"
#include "engine/Behaviour.h"
#include "engine/audio/AudioClip.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace curbside {

class AddLivesPanel final : public engine::Behaviour, public IAddLivesPanel {
public:
    static constexpr const char* LAYOUT = "add_lives.json";
    static constexpr UiLayoutCheck::MainButton MAIN_BUTTONS[] = {{"Card/Close"}, {"Card/WatchVideo"}};
    static constexpr float ANIMATION_TIME = 0.3f;

    // Authored.
    engine::ui::RectTransform* panel = nullptr;  // the sliding card
    glm::vec2 hidePos{0.0f, -1600.0f};
    glm::vec2 showPos{0.0f};  // taken from the card's position when the panel is bound
    engine::ui::Image* background = nullptr;
    engine::ui::Button* watchVideoButton = nullptr;
    engine::ui::Button* closeButton = nullptr;
    engine::ui::Text* livesAmountText = nullptr;
    engine::ui::Text* timeText = nullptr;
    engine::AudioClipPtr lifeRecievedAudio;

    // Builds the layout under parent (inactive, ready for Show); null (logged) on failure.
    static AddLivesPanel* Build(engine::Transform* parent, std::string_view layout = LAYOUT);
    // Finds "Background", "Card", "Card/Lives/Amount", "Card/Time", "Card/WatchVideo" and
    // "Card/Close" below root, remembers the colours and positions and wires the buttons.
    void BindLayout(engine::GameObject* root);

    void Show(SimpleBoolCallback onPanelClosed = {});
    void Hide();
    void OnButtonClick();  // asks for the rewarded video
    void AdsReward();      // the video paid: one life

    void SetLivesCount(int count) override;
    void SetTime(const std::string& text) override;

    bool IsOpened() const { return opened; }
    glm::vec4 BackColor() const { return backColor; }
    static bool IsPanelOpened() { return openedStack != 0; }
    static int OpenedStack() { return openedStack; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    static void ResetStatics();

private:
    void Wire();
    void KillTweens();
    void Close(bool notify);

    glm::vec4 backColor{0.0f, 0.0f, 0.0f, 0.6f};
    SimpleBoolCallback OnPanelClosedCallback;
    TweenCase::Ptr fadeTween;
    TweenCase::Ptr moveTween;
    bool opened = false;
    bool wired = false;
    bool registered = false;
    static inline int openedStack = 0;
};

}  // namespace curbside
