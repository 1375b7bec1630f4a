#pragma once
// Lives: at most data.maxLivesCount, one spent on each level started, one back every
// oneLifeRestorationDuration seconds of wall-clock time (also while the game is closed), and
// periods of infinite lives in which none is spent. The operations are static and work on the
// single manager, which sets itself up on its first frame, once the save is loaded.
//
// Time is the engine's clock, compared as UTC instants. A clock that goes back never gives a
// life: a refill time found ahead of the clock is kept, and no life comes until the clock has
// passed it and a whole period has run (the timers show that wait, longer than a period); only
// one more than LivesSave::MAX_REFILL_AHEAD_SECONDS ahead is taken as damaged and brought back
// to now. An infinite period may end at most LivesSave::MAX_INFINITE_LIVES_SECONDS ahead.
//
// Every change marks the save, so that a life spent is not given back by quitting the game.

#include "economy/IAddLivesPanel.h"
#include "economy/ILivesIndicator.h"
#include "economy/LivesData.h"
#include "economy/LivesSave.h"
#include "engine/Behaviour.h"
#include "engine/Clock.h"
#include "engine/Routine.h"

#include <memory>
#include <vector>

namespace curbside {

class LivesManager : public engine::Behaviour {
public:
    static constexpr float TIMER_INTERVAL = 0.25f;  // real seconds between two timer steps

    LivesData data;  // authored; set before the first frame

    static LivesManager* Instance() { return instance; }
    static bool IsStarted() { return instance && save; }

    static int Lives();
    static void SetLifes(int value);  // written as given; refreshes every widget
    static bool IsMaxLives();
    static bool IsInfinite();
    static engine::DateTime LivesDate();
    static void SetLivesDate(engine::DateTime date);
    static bool IsRefillTimerRunning();
    static bool IsInfiniteTimerRunning();
    static const LivesData* Data();

    static void AddLife();     // +1 below the maximum
    static void RemoveLife();  // -1 down to 0, nothing during infinite lives
    // Infinite lives for this many seconds from now (a second call moves the end).
    static void StartInfiniteLives(int duration);

    static void AddPanel(IAddLivesPanel* panel);
    static void RemovePanel(IAddLivesPanel* panel);
    static void AddIndicator(ILivesIndicator* indicator);
    static void RemoveIndicator(ILivesIndicator* indicator);

    void AddLifeDev() { AddLife(); }
    void RemoveLifeDev() { RemoveLife(); }

    void Start() override;
    void OnDestroy() override;
    static void ResetStatics();

private:
    static LivesSave* AcquireSave();
    static engine::DateTime Now() { return engine::DateTime::UtcNow(); }
    static bool Ready(const char* operation);
    // The counter and every widget's count, without touching the timers.
    static void WriteLives(int value);
    void StartRefillTimer();
    void StartInfiniteTimer();
    void StopTimers();
    engine::Routine RefillRoutine();
    engine::Routine InfiniteRoutine();
    // One step of each timer; false once the timer has ended.
    bool RefillStep();
    bool InfiniteStep();
    void ClampRefillDate(engine::DateTime now);
    void ClampInfiniteEnd(engine::DateTime now);
    void ShowRemaining(double seconds);
    void ShowFull();
    void RefreshIndicator(ILivesIndicator* indicator);
    void RefreshPanel(IAddLivesPanel* panel);

    static inline LivesManager* instance = nullptr;
    static inline LivesSave* save = nullptr;
    static inline engine::RoutineHandle livesCoroutine;
    static inline engine::RoutineHandle infiniteCoroutine;
    static inline std::vector<ILivesIndicator*> indicators;
    static inline std::vector<IAddLivesPanel*> addLivesPanels;
    static inline std::unique_ptr<LivesSave> unsavedRecord;
};

}  // namespace curbside
