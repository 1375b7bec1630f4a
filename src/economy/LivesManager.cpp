/*
 * Keeps the lives count, gives lives back by the clock and ends infinite periods, telling the
 * registered widgets of each change. Start lets the save record catch up, then runs the refill
 * routine, the infinite routine or neither. Each routine repeats its step until that returns
 * false, and the steps compare the clock with the record's date instead of counting waits, so a
 * late step still pays what is due. Count changes after the catch-up go through WriteLives, which
 * marks the save and updates the widgets. The widget lists are static, so widgets can register
 * before the manager starts.
 */
#include "economy/LivesManager.h"

#include "core/save/SaveController.h"
#include "engine/Log.h"
#include "engine/Statics.h"

#include <algorithm>

namespace curbside {

ENGINE_REGISTER_STATICS(LivesManager);

namespace {
constexpr const char* TAG = "[Lives Manager]";
constexpr std::int64_t TICKS = engine::DateTime::TICKS_PER_SECOND;

template <typename T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (item && std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

template <typename T>
bool Contains(const std::vector<T*>& list, T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}
}  // namespace

void LivesManager::Start() {
    instance = this;
    save = AcquireSave();
    // Has to precede the widgets and timers, which read the result. With 2 of 5 lives, 1200
    // seconds a life and 3000 seconds away, two lives come back and 600 seconds stay counted
    // towards the next.
    save->Init(data);
    SaveController::MarkAsSaveIsRequired();
    // The loops over widgets run on a copy of the list, since a call may make a widget register or
    // unregister and change the list itself.
    for (ILivesIndicator* indicator : std::vector(indicators)) indicator->Init(data);
    // The catch-up has set the timer's start: the refill timer goes on from it.
    if (save->infiniteLives)
        StartInfiniteTimer();
    else if (save->livesCount < data.maxLivesCount)
        StartRefillTimer();
    else
        ShowFull();
    // The count stays the same; the call is for the widgets registered so far, which get it along
    // with the infinite state.
    WriteLives(Lives());
}

LivesSave* LivesManager::AcquireSave() {
    if (auto* saved = SaveController::GetSaveObject<LivesSave>(LivesSave::SAVE_NAME)) return saved;
    engine::Log::Error("{0}: The lives are not available from the save; they are kept for this run only.", TAG);
    // unsavedRecord owns the fallback, while save is a plain pointer in both cases.
    unsavedRecord = std::make_unique<LivesSave>();
    return unsavedRecord.get();
}

// Guards the operations that use save and instance without a check of their own.
bool LivesManager::Ready(const char* operation) {
    if (IsStarted()) return true;
    engine::Log::Error("{0}: {1} before the lives manager has started is ignored.", TAG, operation);
    return false;
}

int LivesManager::Lives() {
    return save ? save->livesCount : 0;
}

bool LivesManager::IsMaxLives() {
    return IsStarted() && save->livesCount == instance->data.maxLivesCount;
}

bool LivesManager::IsInfinite() {
    return save && save->infiniteLives;
}

engine::DateTime LivesManager::LivesDate() {
    return save ? save->date : engine::DateTime{};
}

void LivesManager::SetLivesDate(engine::DateTime date) {
    if (!Ready("Setting the lives date")) return;
    // A running timer reads the date afresh at its next step, so it needs no restart.
    save->SetDate(date);
    SaveController::MarkAsSaveIsRequired();
}

bool LivesManager::IsRefillTimerRunning() {
    return engine::RoutineScheduler::IsRunning(livesCoroutine);
}

bool LivesManager::IsInfiniteTimerRunning() {
    return engine::RoutineScheduler::IsRunning(infiniteCoroutine);
}

const LivesData* LivesManager::Data() {
    return instance ? &instance->data : nullptr;
}

void LivesManager::SetLifes(int value) {
    if (!Ready("Setting the lives")) return;
    WriteLives(value);
    // Lives below the maximum come back, from now on, whether spent or set.
    if (!save->infiniteLives && value < instance->data.maxLivesCount && !IsRefillTimerRunning()) {
        // Only a timer that was not running gets a new start. With 1200 seconds a life, going from
        // 5 to 4 at 12:00 and to 3 at 12:10 still brings the next life at 12:20. The date comes
        // before the timer, or the first step could pay for time that passed while lives were
        // full.
        save->SetDate(Now());
        instance->StartRefillTimer();
    }
}

// The date is left to the callers. They change infiniteLives before this call, because the flag
// goes out together with the count.
void LivesManager::WriteLives(int value) {
    save->livesCount = value;
    SaveController::MarkAsSaveIsRequired();
    for (ILivesIndicator* indicator : std::vector(indicators)) {
        indicator->SetLivesCount(Lives());
        indicator->SetInfinite(save->infiniteLives);
    }
    for (IAddLivesPanel* panel : std::vector(addLivesPanels)) panel->SetLivesCount(value);
}

void LivesManager::AddLife() {
    if (!Ready("Adding a life")) return;
    if (save->livesCount < instance->data.maxLivesCount) SetLifes(save->livesCount + 1);
}

void LivesManager::RemoveLife() {
    if (!Ready("Removing a life") || save->infiniteLives) return;
    // The count stops at 0: max(0 - 1, 0) is 0.
    SetLifes(std::max(save->livesCount - 1, 0));
}

void LivesManager::StartInfiniteLives(int duration) {
    if (!Ready("Starting infinite lives")) return;
    // A negative duration becomes 0, for which the first step ends the period at once and leaves
    // the lives full.
    std::int64_t seconds = std::clamp<std::int64_t>(duration, 0, LivesSave::MAX_INFINITE_LIVES_SECONDS);
    if (seconds != duration)
        engine::Log::Error("{0}: Infinite lives for {1} seconds were asked for; {2} are given.", TAG, duration,
                           seconds);
    save->infiniteLives = true;
    save->SetDate(Now().AddSeconds(static_cast<double>(seconds)));
    // Stops the refill timer, which must not run beside the infinite one, and an earlier infinite
    // timer, so that a second call leaves one routine running.
    instance->StopTimers();
    WriteLives(instance->data.maxLivesCount);
    instance->StartInfiniteTimer();
}

void LivesManager::StartRefillTimer() {
    livesCoroutine = StartRoutine(RefillRoutine());
    // If the first step already ends the routine inside StartRoutine, the routine clears the
    // handle before this assignment sets it; the finished handle is then cleared again here.
    if (!IsRefillTimerRunning()) livesCoroutine = {};
}

void LivesManager::StartInfiniteTimer() {
    infiniteCoroutine = StartRoutine(InfiniteRoutine());
    if (!IsInfiniteTimerRunning()) infiniteCoroutine = {};
}

void LivesManager::StopTimers() {
    StopRoutine(livesCoroutine);
    StopRoutine(infiniteCoroutine);
    // A stopped routine does not reach the line at its end that clears its handle.
    livesCoroutine = {};
    infiniteCoroutine = {};
}

// The step comes before the wait, so the widgets need not wait an interval for their first time.
// Real time keeps the timer independent of the game's time scale.
engine::Routine LivesManager::RefillRoutine() {
    while (RefillStep()) co_await engine::WaitForSecondsRealtime{TIMER_INTERVAL};
    livesCoroutine = {};
}

engine::Routine LivesManager::InfiniteRoutine() {
    while (InfiniteStep()) co_await engine::WaitForSecondsRealtime{TIMER_INTERVAL};
    infiniteCoroutine = {};
}

// Whole periods that have passed each give a life back and the rest stays in the date, as at
// start: a game that was suspended for an hour gets its three lives, and the timer does not
// drift by a step at every payout.
bool LivesManager::RefillStep() {
    if (!save || save->infiniteLives) return false;
    // Also ends the timer after AddLife or SetLifes has filled the lives from outside.
    if (save->livesCount >= data.maxLivesCount) {
        ShowFull();
        return false;
    }
    const engine::DateTime now = Now();
    ClampRefillDate(now);
    // Must be above zero, as it divides the elapsed time below. The product is taken in 64 bits
    // because ticks soon exceed an int.
    const std::int64_t duration = static_cast<std::int64_t>(data.oneLifeRestorationDuration) * TICKS;
    // Negative while the start lies ahead of the clock: nothing is paid, and the wait shown is
    // the real one, longer than a period.
    const std::int64_t periods = (now.ticks - save->date.ticks) / duration;
    if (periods > 0) {
        // With 2 of 5 lives and 2500 seconds gone at 1200 a life, two are given and 100 seconds
        // stay in the date. With 4 lives, the cap gives just one.
        const std::int64_t given = std::min<std::int64_t>(periods, data.maxLivesCount - save->livesCount);
        save->date.ticks += given * duration;
        WriteLives(save->livesCount + static_cast<int>(given));
        if (save->livesCount >= data.maxLivesCount) {
            ShowFull();
            return false;
        }
    }
    // A start 500 seconds ago leaves 1200 - 500 = 700 seconds; one 600 seconds ahead of the clock
    // gives 1800.
    ShowRemaining(static_cast<double>(duration - (now.ticks - save->date.ticks)) / TICKS);
    return true;
}

bool LivesManager::InfiniteStep() {
    if (!save || !save->infiniteLives) return false;
    const engine::DateTime now = Now();
    ClampInfiniteEnd(now);
    if (now < save->date) {
        double remaining = save->date.SecondsSince(now);
        // The add-lives panels get no time during infinite lives.
        for (ILivesIndicator* indicator : std::vector(indicators)) indicator->SetDuration(remaining);
        return true;
    }
    // Cleared before WriteLives, so that the indicators take the infinity mark away when they get
    // the full count.
    save->infiniteLives = false;
    save->SetDate(now);
    WriteLives(data.maxLivesCount);
    ShowFull();
    return false;
}

void LivesManager::ClampRefillDate(engine::DateTime now) {
    // With the limit of 24 hours, a start 23 hours ahead is kept and one 25 hours ahead becomes
    // now.
    if (save->date <= now.AddSeconds(static_cast<double>(LivesSave::MAX_REFILL_AHEAD_SECONDS))) return;
    engine::Log::Warning(
        "{0}: The clock went back to {1}, more than a day before the refill timer's start; the timer starts again.",
        TAG, now.ToString());
    save->SetDate(now);
    SaveController::MarkAsSaveIsRequired();
}

void LivesManager::ClampInfiniteEnd(engine::DateTime now) {
    engine::DateTime latest = now.AddSeconds(static_cast<double>(LivesSave::MAX_INFINITE_LIVES_SECONDS));
    if (save->date <= latest) return;
    engine::Log::Warning("{0}: The clock went back; infinite lives end at {1} at the latest.", TAG, latest.ToString());
    save->SetDate(latest);
    SaveController::MarkAsSaveIsRequired();
}

void LivesManager::ShowRemaining(double seconds) {
    // From an hour on with the hours: a clock moved back may make the wait that long.
    const std::string text = data.FormatDuration(seconds);
    for (ILivesIndicator* indicator : std::vector(indicators)) indicator->SetDuration(seconds);
    for (IAddLivesPanel* panel : std::vector(addLivesPanels)) panel->SetTime(text);
}

void LivesManager::ShowFull() {
    for (ILivesIndicator* indicator : std::vector(indicators)) indicator->FullText();
    for (IAddLivesPanel* panel : std::vector(addLivesPanels)) panel->SetTime(data.fullText);
}

void LivesManager::AddPanel(IAddLivesPanel* panel) {
    if (!panel || Contains(addLivesPanels, panel)) return;
    addLivesPanels.push_back(panel);
    if (IsStarted()) instance->RefreshPanel(panel);  // else Start refreshes every registered one
}

void LivesManager::RemovePanel(IAddLivesPanel* panel) {
    std::erase(addLivesPanels, panel);
}

void LivesManager::AddIndicator(ILivesIndicator* indicator) {
    // A second entry would bring every call twice; null is kept out because the loops do not check
    // for it.
    if (!indicator || Contains(indicators, indicator)) return;
    indicators.push_back(indicator);
    if (IsStarted()) instance->RefreshIndicator(indicator);
}

void LivesManager::RemoveIndicator(ILivesIndicator* indicator) {
    std::erase(indicators, indicator);
}

// A widget that comes up while no timer runs would otherwise wait for a change to show the
// full state.
void LivesManager::RefreshIndicator(ILivesIndicator* indicator) {
    // Init goes first, since an indicator may ignore the count until it has its data.
    indicator->Init(data);
    indicator->SetLivesCount(Lives());
    indicator->SetInfinite(save->infiniteLives);
    // With a timer running, the time follows at its next step, at most about TIMER_INTERVAL later.
    if (!IsRefillTimerRunning() && !IsInfiniteTimerRunning()) indicator->FullText();
}

void LivesManager::RefreshPanel(IAddLivesPanel* panel) {
    panel->SetLivesCount(Lives());
    if (!IsRefillTimerRunning() && !IsInfiniteTimerRunning()) panel->SetTime(data.fullText);
}

void LivesManager::OnDestroy() {
    // A manager that is no longer the current one must not clear the state of its successor. The
    // widget lists stay, so a later manager finds them in Start.
    if (instance != this) return;
    instance = nullptr;
    save = nullptr;
    livesCoroutine = {};
    infiniteCoroutine = {};
}

void LivesManager::ResetStatics() {
    instance = nullptr;
    save = nullptr;
    livesCoroutine = {};
    infiniteCoroutine = {};
    // Unlike OnDestroy, this also forgets the widgets and frees the fallback record; save is
    // already null by then, so it does not dangle.
    indicators.clear();
    addLivesPanels.clear();
    unsavedRecord.reset();
}

}  // namespace curbside
