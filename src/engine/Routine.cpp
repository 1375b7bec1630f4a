/*
 * Runs coroutines by id. Start takes the handle from the Routine, stores it in a state and runs
 * the body up to its first wait. Each co_await goes through await_suspend, which notes what to
 * wait for; the frame and fixed passes resume routines whose wait is over, in start order. Finish
 * destroys the coroutine and wakes a caller waiting on it. Routine code may start or stop others
 * while it runs, so states are looked up again by id afterwards.
 */
#include "engine/Routine.h"

#include "engine/Behaviour.h"
#include "engine/Log.h"
#include "engine/Time.h"

#include <unordered_map>
#include <vector>

namespace engine {


namespace {

// Child and parent are ids that link a nested routine to its caller, with 0 for none. While
// running is set the body is on the call stack and must not be destroyed; stopped then asks Resume
// to finish it.
struct RoutineState {
    Routine::Handle handle;
    Behaviour* owner = nullptr;
    RoutineWait wait = RoutineWait::None;
    std::uint64_t waitFrame = 0;  // the frame the wait began; time waits end in a later frame
    double until = 0;
    std::function<bool()> condition;
    std::uint64_t child = 0;
    std::uint64_t parent = 0;
    bool running = false;
    bool stopped = false;
};

struct SchedulerState {
    std::unordered_map<std::uint64_t, RoutineState> states;
    std::vector<std::uint64_t> order;  // start order; resumption follows it
    std::uint64_t nextId = 1;
};

SchedulerState& S() {
    static SchedulerState s;
    return s;
}

RoutineState* Find(std::uint64_t id) {
    auto it = S().states.find(id);
    return it == S().states.end() ? nullptr : &it->second;
}

void Resume(std::uint64_t id);

void Finish(std::uint64_t id) {
    RoutineState* st = Find(id);
    if (!st) return;
    std::uint64_t parent = st->parent;
    if (st->handle) st->handle.destroy();
    S().states.erase(id);
    // The caller goes on only if it still waits for this very child. A child that ends inside its
    // own Start has no parent set yet, so nothing is woken here and await_suspend lets the caller
    // carry on.
    if (RoutineState* p = Find(parent); p && p->wait == RoutineWait::Nested && p->child == id) {
        p->wait = RoutineWait::None;
        p->child = 0;
        Resume(parent);
    }
}

// Runs the coroutine until its next wait or its end.
void Resume(std::uint64_t id) {
    RoutineState* st = Find(id);
    if (!st || st->stopped || st->running) return;
    st->running = true;
    st->wait = RoutineWait::None;
    Routine::Handle h = st->handle;
    h.resume();
    st = Find(id);  // the map may have grown while the routine ran
    if (!st) return;
    st->running = false;
    if (st->stopped || h.done()) Finish(id);
}

bool WaitIsOver(RoutineState& st) {
    switch (st.wait) {
        case RoutineWait::None: return true;
        // A wait begun in frame 10 ends in frame 11 at the earliest, so a loop around a
        // zero-second wait still yields each frame.
        case RoutineWait::NextFrame: return Time::frameCount() > st.waitFrame;
        case RoutineWait::ScaledSeconds: return Time::frameCount() > st.waitFrame && Time::time() >= st.until;
        case RoutineWait::RealSeconds:
            return Time::frameCount() > st.waitFrame && Time::realtimeSinceStartup() >= st.until;
        case RoutineWait::Condition: return Time::frameCount() > st.waitFrame && st.condition && st.condition();
        case RoutineWait::FixedStep:
        // These do not end in the frame pass: RunFixedPass resumes the first, the child's Finish
        // the second.
        case RoutineWait::Nested: return false;
    }
    return false;
}

template <typename Ready>
void RunPass(Ready ready) {
    auto& s = S();
    // The pass walks a copy, as resumed routines may append to order. Those started meanwhile wait
    // for the next pass, and ids of finished routines are pruned here.
    std::vector<std::uint64_t> snapshot;
    snapshot.reserve(s.order.size());
    for (auto id : s.order)
        if (s.states.count(id)) snapshot.push_back(id);
    s.order = snapshot;
    for (auto id : snapshot) {
        RoutineState* st = Find(id);
        // An earlier routine in this pass may have ended or stopped this one.
        if (!st || st->running || st->stopped) continue;
        if (ready(*st)) Resume(id);
    }
}

}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = other.handle;
        other.handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrowing gives access to the exception's type. Since it is swallowed here, the
        // coroutine goes on to its final suspend and Resume finishes it like a normal end.
        throw;
    } catch (const std::exception& e) {
        Log::Error("[Routine]: routine ended by an exception: {0}", e.what());
    } catch (...) {
        Log::Error("[Routine]: routine ended by an unknown exception");
    }
}

bool Routine::Awaiter::await_suspend(Handle h) {
    RoutineState* st = Find(h.promise().id);
    if (!st) return false;
    st->waitFrame = Time::frameCount();
    st->wait = kind;
    switch (kind) {
        case RoutineWait::ScaledSeconds: st->until = Time::time() + amount; break;
        case RoutineWait::RealSeconds: st->until = Time::realtimeSinceStartup() + amount; break;
        case RoutineWait::Condition: st->condition = std::move(condition); break;
        case RoutineWait::Nested: {
            Behaviour* owner = st->owner;
            std::uint64_t parentId = h.promise().id;
            RoutineHandle child = RoutineScheduler::Start(owner, std::move(*nested));
            // The child has already run up to its first wait and may have changed the states, so
            // the earlier pointer is not reused.
            st = Find(parentId);
            if (!st) return true;
            if (!RoutineScheduler::IsRunning(child)) {  // ended at once: carry on without waiting
                st->wait = RoutineWait::None;
                return false;
            }
            st->child = child.id;
            Find(child.id)->parent = parentId;
            break;
        }
        default: break;
    }
    return true;
}

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine) {
    if (!routine.IsValid()) return {};
    auto& s = S();
    std::uint64_t id = s.nextId++;
    Routine::Handle h = routine.Release();
    // The id and the state must be in place before Resume, because the first co_await finds its
    // state through the promise.
    h.promise().id = id;
    RoutineState st;
    st.handle = h;
    st.owner = owner;
    s.states.emplace(id, std::move(st));
    s.order.push_back(id);
    Resume(id);
    return IsRunning({id}) ? RoutineHandle{id} : RoutineHandle{};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    RoutineState* st = Find(handle.id);
    if (!st) return;
    if (st->child) Stop({st->child});
    st = Find(handle.id);
    if (!st) return;
    st->stopped = true;
    // A routine that stops itself is still executing, so only the mark is set and Resume finishes
    // it once it suspends.
    if (!st->running) {
        st->parent = 0;  // a stopped routine does not wake its caller
        Finish(handle.id);
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) {
    RoutineState* st = Find(handle.id);
    return st && !st->stopped;
}

void RoutineScheduler::RunFramePass() {
    RunPass([](RoutineState& st) { return WaitIsOver(st); });
}

void RoutineScheduler::RunFixedPass() {
    RunPass([](RoutineState& st) { return st.wait == RoutineWait::FixedStep; });
}

std::size_t RoutineScheduler::ActiveCount() { return S().states.size(); }

void RoutineScheduler::ResetStatics() {
    auto& s = S();
    for (auto& [id, st] : s.states)
        if (st.handle) st.handle.destroy();
    // The id counter is not reset, so a handle from before cannot match a later routine.
    s.states.clear();
    s.order.clear();
}

}  // namespace engine
