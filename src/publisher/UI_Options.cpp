/*
 * Shows the haptics and sound switches and stores their changes. Opening the panel places both
 * knobs at once from the saved values; a click flips the saved value and then slides the knob to
 * match.
 */
#include "publisher/UI_Options.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "publisher/ManagerSave.h"

namespace curbside {

namespace {
void Paint(engine::ui::RectTransform* knob, const glm::vec4& colour) {
    if (auto* image = knob->GetComponent<engine::ui::Image>()) image->SetColor(colour);
}
void SetX(engine::ui::RectTransform* knob, float x) {
    knob->SetAnchoredPosition({x, knob->anchoredPosition().y});
}
}  // namespace

void UI_Options::OpenMenu() {
    UI_Menu::OpenMenu();
    // The default of false must be the same here and in the click handlers, or the first click on
    // an unsaved setting would not flip what is shown.
    Refresh(hapticsRound, ManagerSave::GetBool(HAPTICS_VARIABLE, false));
    Refresh(soundRound, ManagerSave::GetBool(AUDIO_VARIABLE, false));
}

void UI_Options::Refresh(engine::ui::RectTransform* knob, bool on) const {
    if (!knob) return;
    Paint(knob, on ? activatedColor : deactivatedColor);
    SetX(knob, on ? KNOB_X : -KNOB_X);
}

void UI_Options::OnClickHaptic() {
    const bool on = !ManagerSave::GetBool(HAPTICS_VARIABLE, false);
    // Saved before the slide starts, so the setting does not depend on the animation finishing or
    // on the knob existing.
    ManagerSave::SetBool(HAPTICS_VARIABLE, on, true);
    if (hapticsRound) StartRoutine(Slide(hapticsRound, on));
}

void UI_Options::OnClickSound() {
    const bool on = !ManagerSave::GetBool(AUDIO_VARIABLE, false);
    ManagerSave::SetBool(AUDIO_VARIABLE, on, true);
    if (soundRound) StartRoutine(Slide(soundRound, on));
}

engine::Routine UI_Options::Slide(engine::ui::RectTransform* knob, bool on) {
    Paint(knob, on ? activatedColor : deactivatedColor);
    // Starts from where the knob is now, so a click during a slide does not make it jump.
    const float start = knob->anchoredPosition().x;
    const float end = on ? KNOB_X : -KNOB_X;
    for (int step = 0; step < KNOB_STEPS; ++step) {
        // With 4 steps from -20 to 20, the knob would stand at -20, -10, 0 and 10, and the line
        // after the loop would set exactly 20. The cast keeps the fraction from being cut to 0 by
        // integer division.
        SetX(knob, start + (static_cast<float>(step) / KNOB_STEPS) * (end - start));
        co_await engine::WaitForFixedUpdate{};
    }
    SetX(knob, end);
}

}  // namespace curbside
