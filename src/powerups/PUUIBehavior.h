#pragma once
// One power-up's button in the HUD's band: its icon on its colour, the count in a red pill (a
// green "+" at 0, where a tap opens the purchase pop-up), a dimmed face while the effect runs
// and a countdown for timed effects. Hidden until the level that offers it, then popped in.

#include "core/particles/SimpleBounce.h"
#include "engine/Behaviour.h"

namespace engine {
class GameObject;
}

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace curbside {

class PUBehavior;
class PUSettings;
class PUUIController;

class PUUIBehavior : public engine::Behaviour {
public:
    static constexpr const char* NAME_PREFIX = "PowerUpButton_";
    static constexpr float POP_IN_DURATION = 0.3f;
    static constexpr float TIMER_BACKGROUND_ALPHA = 0.7f;
    static constexpr float TIMER_ICON_ALPHA = 0.3f;

    // Authored.
    engine::ui::Image* iconImage = nullptr;
    engine::ui::Image* backgroundImage = nullptr;
    engine::ui::Button* button = nullptr;
    engine::GameObject* amountContainerObject = nullptr;
    engine::ui::Text* amountText = nullptr;
    engine::GameObject* amountPurchaseObject = nullptr;
    engine::GameObject* busyStateVisualsObject = nullptr;
    engine::GameObject* timerObject = nullptr;
    engine::ui::Text* timerText = nullptr;
    engine::ui::Image* timerBackground = nullptr;
    SimpleBounce bounce;

    // Finds the parts of a content/ui/powerups_button.json tree below root.
    void BindLayout(engine::GameObject* root);

    void Initialise(PUBehavior* powerUpBehavior, PUUIController* owner);
    void Activate();
    void Redraw();
    virtual void ApplyVisuals();
    virtual void RedrawBusyVisuals(bool state);
    void OnButtonClicked();

    PUBehavior* Behavior() const { return behavior; }
    PUSettings* Settings() const { return settings; }
    bool IsTimerActive() const { return isTimerActive; }

    void Update() override;

private:
    void StartTimer();
    void StepTimer();
    void StopTimer();

    PUBehavior* behavior = nullptr;
    PUSettings* settings = nullptr;
    PUUIController* controller = nullptr;
    bool isTimerActive = false;
    int shownAmount = -1;  // the count the badge holds, so a redraw writes text only on change
};

}  // namespace curbside
