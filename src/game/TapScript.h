#pragma once
// Plays the player's acts given on the command line, in their order: taps on board cells and
// presses of UI buttons by name. Each act waits for the board to settle (no walk, slide,
// boarding or drive under way); with a gap, the acts come that many frames apart instead, the
// first that many frames after the level is there (a fast player). A tap goes to the screen point of the
// cell's passenger; a tap off the board, on an empty cell or that the passenger refuses is
// logged (a refused one after it
// was made), and the script goes on. A press goes to the middle of the button where it is drawn,
// once it is shown, can be pressed and nothing covers it; one that cannot be made within
// PRESS_TIMEOUT of game time is logged and skipped.

#include "board/ElementPosition.h"
#include "engine/Behaviour.h"

#include <glm/vec2.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace curbside {
class BaseCharacterBehavior;
}  // namespace curbside

namespace engine::ui {
class Button;
}  // namespace engine::ui

namespace game {

class TapScript : public engine::Behaviour {
public:
    // The board must stay idle this many frames before the next tap, so that a walk that has
    // just been asked for has started.
    static constexpr int SETTLE_FRAMES = 2;
    // Game seconds a press waits for its button (and for the board to settle) before it is skipped.
    static constexpr double PRESS_TIMEOUT = 10.0;

    struct Step {
        enum class Kind { Tap, Press };
        Kind kind = Kind::Tap;
        curbside::ElementPosition cell;
        std::string button;  // Press: the name of the button's object
    };

    std::vector<Step> steps;
    int gapFrames = 0;  // 0: each step waits for the board to settle

    void Update() override;
    bool IsFinished() const { return next >= steps.size(); }

    // Presses the pointer at the cell's passenger as the main camera shows it; false, with a log
    // line, for a cell off the board, an empty cell or no camera.
    static bool PressCell(curbside::ElementPosition cell);
    // The button of that name a press would reach now: shown, can be pressed, and on top at the
    // middle of its drawn rectangle (where aim is set); null when there is none.
    static engine::ui::Button* FindPressable(const std::string& name, glm::vec2& aim);
    // Presses the named button as a finger would; false when it cannot be pressed now.
    static bool PressButton(const std::string& name);
    // Where a finger meets the cell's passenger as the main camera shows it (screen pixels,
    // origin bottom-left): the first aiming height whose ray hits it, else the lowest; false when
    // there is no camera.
    static bool AimAtCell(curbside::ElementPosition cell, glm::vec2& aim);
    struct Pressable {
        std::string name;
        glm::vec2 aim;
        engine::ui::Button* button;
    };
    // Every button a press would reach now, top-most first, with where to press it.
    static std::vector<Pressable> PressableButtons();

private:
    // True when the step is done with (made, refused or given up).
    bool Perform(const Step& step);
    // Logs each tap of the last frames that its passenger refused.
    void CheckTapsMade();

    struct TapMade {
        curbside::ElementPosition cell;
        const curbside::BaseCharacterBehavior* passenger;  // null: the cell held none
        std::uint64_t frame;
    };
    std::vector<TapMade> tapsMade;

    std::size_t next = 0;
    int idleFrames = 0;
    int framesSinceLast = 0;
    double pressDueSince = -1;  // game time the current press became due, -1 while none waits
};

}  // namespace game
