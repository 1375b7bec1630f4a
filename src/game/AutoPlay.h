#pragma once
// Plays the game by itself, through real taps: for each level it asks the solver for a winning
// line, then presses the pointer at each passenger of the line in turn once everything has
// settled, as a patient player would. Between levels it presses the pages' buttons where they
// are drawn (play on the menu, "NO, THANKS" or "CONTINUE" on the complete page, replay after a
// loss in a window) and closes an advert's card once its close button shows. In a window it is
// a demo to watch; without one it prints a line per level and ends the run after the last level
// asked for.
//
// A run that cannot go on ends, in a window too, with one line saying why and a failed result:
// no lives left on the menu, a level without a winning line, a line spent while the level plays
// on, or STALL_SECONDS of game time in which nothing could be tapped or pressed (a level that
// never loads, a board that never settles, a page without a button to press, presses that lead
// nowhere). Otherwise a headless run would spin at full speed for ever.

#include "board/ElementPosition.h"
#include "engine/Behaviour.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace game {

class AutoPlay : public engine::Behaviour {
public:
    // The last level to play, as the player counts (1 is the first); the run quits after it.
    // 0: every authored level (known once the level controller is up).
    int lastLevel = 0;
    // Where the per-level lines go ("level N: won in T taps, G s game time"); null: the log only.
    std::FILE* report = nullptr;

    // Game time (unscaled) without a tap, a press that moves the game on or a level's end.
    static constexpr double STALL_SECONDS = 10.0;
    // Presses between two levels' events: a level's end needs a handful (the page's button, an
    // advert's close, the menu's PLAY); far more means the presses change nothing.
    static constexpr int MAX_PRESSES_BETWEEN_LEVELS = 30;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    bool AllWon() const { return played > 0 && won == played && finished && stopReason.empty(); }
    bool IsFinished() const { return finished; }
    // Why the run stopped before its last level; empty when it did not.
    const std::string& StopReason() const { return stopReason; }

private:
    int LastLevel() const;
    void Plan();
    void Report(bool levelWon);
    void Finish();
    // Ends the run with a failed result and one line saying why.
    void Stop(const std::string& reason);
    void Progressed();
    // The reason the run cannot go on, or empty.
    std::string Stalled() const;
    bool OutOfLives() const;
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
    int pageFrames = 0;       // frames to wait before the next press on a page
    double lastProgress = 0;  // unscaled game time
    int pressesSinceProgress = 0;
    std::string stopReason;
};

}  // namespace game
