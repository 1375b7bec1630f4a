/*
 * Walks the settings column as a coroutine, leaving the look of each step to the subclass's
 * ShowButton and HideButton. The panel supplies the buttons and their laid-out positions, and
 * buttonTweens holds the latest tween for each index. Init must come before a walk, since without
 * a panel the count is zero and nothing moves.
 */
#include "core/ui/SettingsAnimation.h"

#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "core/ui/SettingsButtonBase.h"
#include "core/ui/SettingsPanel.h"
#include "engine/GameObject.h"
#include "engine/Weak.h"
#include "engine/ui/RectTransform.h"

namespace curbside {

void SettingsAnimation::Init(SettingsPanel* panel) {
    settingsPanel = panel;
    AddExtraComponents();
}

TweenCase::Ptr SettingsAnimation::Progress(float duration, Ease::Type easing, std::function<void(float)> apply) {
    return Tween::DoFloat(0.0f, 1.0f, duration, std::move(apply))->SetEasing(easing);
}

SettingsButtonBase* SettingsAnimation::ColumnButton(int index) const {
    if (!settingsPanel) return nullptr;
    SettingsButtonBase* button = settingsPanel->ButtonAt(index);
    return button && button->IsActive() ? button : nullptr;
}

glm::vec2 SettingsAnimation::PositionOf(int index) const {
    // Reads the panel unchecked: the walks get here only after ColumnButton has returned a button,
    // which needs a panel.
    const auto& positions = settingsPanel->ButtonPositions();
    return index >= 0 && static_cast<std::size_t>(index) < positions.size() ? positions[index] : glm::vec2(0.0f);
}

void SettingsAnimation::Keep(int index, const TweenCase::Ptr& tween) {
    // Grows on demand, so index 3 on an empty list makes four slots.
    if (static_cast<std::size_t>(index) >= buttonTweens.size())
        buttonTweens.resize(static_cast<std::size_t>(index) + 1);
    KillActive(buttonTweens[static_cast<std::size_t>(index)]);
    buttonTweens[static_cast<std::size_t>(index)] = tween;
}

void SettingsAnimation::Stop() {
    KillActive(buttonTweens);
    buttonTweens.clear();
}

engine::Routine SettingsAnimation::Show(AnimationCallback callback) {
    if (initialDelay > 0) co_await engine::WaitForSeconds{initialDelay};
    TweenCase::Ptr last;
    const int count = settingsPanel ? settingsPanel->ButtonCount() : 0;
    for (int i = 0; i < count; ++i) {
        SettingsButtonBase* button = ColumnButton(i);
        if (!button) continue;
        // No wait comes before the first button, and skipped ones add none: if only buttons 0 and
        // 2 take part, 2 starts 0.05 s after 0 by default.
        if (last && elementDelay > 0) co_await engine::WaitForSeconds{elementDelay};
        if (!(button = ColumnButton(i))) continue;  // the wait may have outlived it
        glm::vec2 position = PositionOf(i);
        // Placed while still hidden, so it does not appear where an earlier slide left it.
        if (auto* rect = button->GetComponent<engine::ui::RectTransform>()) rect->SetAnchoredPosition(position);
        button->gameObject()->SetActive(true);
        last = ShowButton(i, *button, position);
        Keep(i, last);
    }
    while (last && last->IsActive) co_await engine::WaitForNextFrame{};
    // A routine stopped before this point does not call back, so whoever stops it must reset its
    // own state.
    if (callback) callback();
}

engine::Routine SettingsAnimation::Hide(AnimationCallback callback) {
    if (initialDelay > 0) co_await engine::WaitForSeconds{initialDelay};
    TweenCase::Ptr last;
    const int count = settingsPanel ? settingsPanel->ButtonCount() : 0;
    for (int i = count - 1; i >= 0; --i) {
        SettingsButtonBase* button = ColumnButton(i);
        if (!button) continue;
        if (last && elementDelay > 0) co_await engine::WaitForSeconds{elementDelay};
        // Looked up again, as the button may have gone or left the column during the wait.
        if (!(button = ColumnButton(i))) continue;
        last = HideButton(i, *button, PositionOf(i));
        Keep(i, last);
        // The tween can outlast the button's object, so its end holds only a weak handle.
        engine::Weak<engine::GameObject> object(button->gameObject());
        last->OnComplete([object] {
            if (auto* o = object.Get()) o->SetActive(false);
        });
    }
    while (last && last->IsActive) co_await engine::WaitForNextFrame{};
    if (callback) callback();
}

}  // namespace curbside
