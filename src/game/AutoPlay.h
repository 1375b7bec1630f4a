#pragma once
// Plays the game by itself, through real taps: for each level it asks the solver for a winning
// line, then presses the pointer at each passenger of the line in turn once everything has
// settled, as a patient player would. Between levels it presses the pages' buttons where they
// are drawn (play on the menu, "NO, THANKS" or "CONTINUE" on the complete page, replay after a
// loss in a window) and closes an advert's card once its close button shows. In a window it is
// a demo to watch; without one it prints a line per level and ends the run after the last level
// asked for.

#include "board/ElementPosition.h"
#include "engine/Behaviour.h"

#include <cstddef>
#include <cstdio>
#include <vector>

namespace game {

class AutoPlay : public engine::Behaviour {
public:
    // The last level to play, as the player counts (1 is the first); the run quits after it.
    // 0: every authored level (known once the level controller is up).
    int lastLevel = 0;
    // Where the per-level lines go ("level N: won in T taps, G s game time"); null: the log only.
    std::FILE* report = nullptr;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    bool AllWon() const { return played > 0 && won == played && finished; }
    bool IsFinished() const { return finished; }

private:
    int LastLevel() const;
    void Plan();
    void Report(bool levelWon);
    void Finish();
    // One press on whatever the screen asks for between levels; true when one was made.
    bool PressPages();

    std::vector<curbside::ElementPosition> line;
    std::size_t next = 0;
    int taps = 0;
    int idleFrames = 0;
    int levelNumber = 0;
    double levelStart = 0;
    bool needsPlan = true;
    bool reported = false;
    bool finished = false;
    int played = 0;
    int won = 0;
    int levelChangedListener = 0;
    int pageFrames = 0;  // frames to wait before the next press on a page
};

}  // namespace game
