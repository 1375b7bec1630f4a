#pragma once
// How the settings column comes out and goes away, one button after another. Show waits
// initialDelay, then for each button taking part in the column, first to last: places it at its
// laid-out position, activates it and starts its show tween, elementDelay apart. Hide walks them
// last to first, each hide tween deactivating its button when done. Both call back once the
// last tween started has completed (at once after the initial delay when no button takes
// part). Timed routines run on the panel, in scaled time.

#include "core/tween/Ease.h"
#include "core/tween/TweenCase.h"
#include "engine/Routine.h"

#include <glm/vec2.hpp>

#include <functional>
#include <vector>

namespace curbside {

class SettingsButtonBase;
class SettingsPanel;

class SettingsAnimation {
public:
    using AnimationCallback = std::function<void()>;

    // Authored.
    float initialDelay = 0.0f;
    float elementDelay = 0.05f;
    Ease::Type showEasing = Ease::Type::BackOut;
    Ease::Type hideEasing = Ease::Type::BackIn;

    virtual ~SettingsAnimation() = default;

    void Init(SettingsPanel* settingsPanel);
    engine::Routine Show(AnimationCallback callback);
    engine::Routine Hide(AnimationCallback callback);
    // Kills every button's tween (the column is being put away at once).
    void Stop();

protected:
    virtual void AddExtraComponents() {}
    virtual TweenCase::Ptr ShowButton(int index, SettingsButtonBase& button, glm::vec2 position) = 0;
    // The tween's end deactivates the button (added by the walk).
    virtual TweenCase::Ptr HideButton(int index, SettingsButtonBase& button, glm::vec2 position) = 0;

    // A 0 -> 1 progress over duration with the easing, handed to apply each step.
    static TweenCase::Ptr Progress(float duration, Ease::Type easing, std::function<void(float)> apply);

    SettingsPanel* settingsPanel = nullptr;

private:
    SettingsButtonBase* ColumnButton(int index) const;  // null unless it takes part
    glm::vec2 PositionOf(int index) const;
    // A button's new tween replaces its old one, so a hide still running cannot deactivate a
    // button that has come out again.
    void Keep(int index, const TweenCase::Ptr& tween);

    std::vector<TweenCase::Ptr> buttonTweens;
};

}  // namespace curbside
