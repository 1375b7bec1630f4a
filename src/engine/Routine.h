#pragma once
// Timed routines as C++20 coroutines. A routine is a function returning engine::Routine that
// co_awaits one of the waits below (or another Routine, which runs as a nested routine and
// resumes its caller when it ends). Routines are started and owned by a Behaviour.
//
//   engine::Routine Blink() {
//       for (;;) { Toggle(); co_await engine::WaitForSeconds(0.5f); }
//   }
//   handle = StartRoutine(Blink());

// The browser build's standard library (Emscripten's libc++) still keeps coroutines under
// std::experimental; the desktop's has them in std.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif
#include <cstdint>
#include <functional>

namespace engine {

class Behaviour;

enum class RoutineWait : std::uint8_t { None, NextFrame, ScaledSeconds, RealSeconds, FixedStep, Condition, Nested };

struct WaitForNextFrame {};
struct WaitForFixedUpdate {};
struct WaitForSeconds {  // scaled game time: stops while timeScale is 0
    float seconds;
};
struct WaitForSecondsRealtime {  // real time: runs on while the game is paused
    float seconds;
};
struct WaitUntil {  // checked once per frame in the routine pass, from the next frame on
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

// Identifies a started routine; empty when none runs. Stale handles are harmless.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct Awaiter {
        RoutineWait kind;
        double amount = 0;
        std::function<bool()> condition;
        Routine* nested = nullptr;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(Handle h);
        void await_resume() const noexcept {}
    };

    struct promise_type {
        std::uint64_t id = 0;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        Awaiter await_transform(WaitForNextFrame) { return {RoutineWait::NextFrame, 0, {}, nullptr}; }
        Awaiter await_transform(WaitForFixedUpdate) { return {RoutineWait::FixedStep, 0, {}, nullptr}; }
        Awaiter await_transform(WaitForSeconds w) { return {RoutineWait::ScaledSeconds, w.seconds, {}, nullptr}; }
        Awaiter await_transform(WaitForSecondsRealtime w) { return {RoutineWait::RealSeconds, w.seconds, {}, nullptr}; }
        Awaiter await_transform(WaitUntil w) { return {RoutineWait::Condition, 0, std::move(w.condition), nullptr}; }
        Awaiter await_transform(WaitWhile w) {
            auto c = std::move(w.condition);
            return {RoutineWait::Condition, 0, [c] { return !c(); }, nullptr};
        }
        Awaiter await_transform(Routine&& nested) { return {RoutineWait::Nested, 0, {}, &nested}; }
        Awaiter await_transform(Routine& nested) { return {RoutineWait::Nested, 0, {}, &nested}; }
    };

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    bool IsValid() const { return static_cast<bool>(handle); }
    Handle Release() {
        Handle h = handle;
        handle = {};
        return h;
    }

private:
    Handle handle;
};

// The scheduler behind Behaviour::StartRoutine; the Runtime drives its passes.
class RoutineScheduler {
public:
    static RoutineHandle Start(Behaviour* owner, Routine routine);
    static void Stop(RoutineHandle handle);
    static bool IsRunning(RoutineHandle handle);
    static void RunFramePass();  // after Update
    static void RunFixedPass();  // after each FixedUpdate
    static std::size_t ActiveCount();
    static void ResetStatics();
};

}  // namespace engine
