/*
 * Fades each button by driving the alpha of a canvas group added to its object. AddExtraComponents
 * fills canvasGroups by button index, and both directions go through FadeTo, which looks the group
 * up there.
 */
#include "core/ui/SettingsFadeAnimation.h"

#include "core/ui/SettingsButtonBase.h"
#include "core/ui/SettingsPanel.h"
#include "engine/GameObject.h"
#include "engine/Weak.h"
#include "engine/ui/CanvasGroup.h"

namespace curbside {

void SettingsFadeAnimation::AddExtraComponents() {
    // Init sets settingsPanel before calling this, so it can be used unchecked.
    canvasGroups.assign(static_cast<std::size_t>(settingsPanel->ButtonCount()), nullptr);
    for (int i = 0; i < settingsPanel->ButtonCount(); ++i)
        if (SettingsButtonBase* button = settingsPanel->ButtonAt(i))
            canvasGroups[i] = button->gameObject()->AddComponent<engine::ui::CanvasGroup>();
}

TweenCase::Ptr SettingsFadeAnimation::FadeTo(int index, float from, float to, Ease::Type easing) {
    engine::ui::CanvasGroup* group =
        static_cast<std::size_t>(index) < canvasGroups.size() ? canvasGroups[index] : nullptr;
    // With no group the tween still runs its full time and changes nothing, which keeps the walk's
    // timing.
    engine::Weak<engine::ui::CanvasGroup> target(group);
    if (group) group->alpha = from;
    return Progress(elementFadeDuration, easing, [target, from, to](float t) {
        if (auto* g = target.Get()) g->alpha = from + (to - from) * t;
    });
}

TweenCase::Ptr SettingsFadeAnimation::ShowButton(int index, SettingsButtonBase&, glm::vec2) {
    return FadeTo(index, 0.0f, 1.0f, showEasing);
}

TweenCase::Ptr SettingsFadeAnimation::HideButton(int index, SettingsButtonBase&, glm::vec2) {
    engine::ui::CanvasGroup* group =
        static_cast<std::size_t>(index) < canvasGroups.size() ? canvasGroups[index] : nullptr;
    // Starts from the present alpha, so a button caught at 0.4 fades from 0.4 to 0 without first
    // jumping to full.
    return FadeTo(index, group ? group->alpha : 1.0f, 0.0f, hideEasing);
}

}  // namespace curbside
