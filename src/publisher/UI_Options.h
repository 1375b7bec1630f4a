#pragma once
// The publisher's options panel: two sliding switches for its "haptics" and "audio" variables
// (both off until the player turns them on). A knob sits at +KNOB_X when on and -KNOB_X when
// off; a flip slides it across in KNOB_STEPS fixed-rate ticks, then snaps it to its end.

#include "engine/Routine.h"
#include "publisher/UI_Menu.h"

#include <glm/vec4.hpp>

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

namespace curbside {

class UI_Options : public UI_Menu {
public:
    static constexpr const char* HAPTICS_VARIABLE = "haptics";
    static constexpr const char* AUDIO_VARIABLE = "audio";
    static constexpr float KNOB_X = 48.0f;
    static constexpr int KNOB_STEPS = 6;

    engine::ui::RectTransform* hapticsRound = nullptr;
    engine::ui::RectTransform* soundRound = nullptr;
    glm::vec4 activatedColor{0x2F / 255.0f, 0x6F / 255.0f, 0xE4 / 255.0f, 1.0f};
    glm::vec4 deactivatedColor{0x8D / 255.0f, 0x99 / 255.0f, 0xAE / 255.0f, 1.0f};

    void OpenMenu() override;
    void OnClickHaptic();
    void OnClickSound();
    void OnClickClose() {}

private:
    void Refresh(engine::ui::RectTransform* knob, bool on) const;
    engine::Routine Slide(engine::ui::RectTransform* knob, bool on);
};

}  // namespace curbside
