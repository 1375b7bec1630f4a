#include "engine/StartupTrace.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
// The trace spans one process start; it is no Runtime's state and outlives them all.
std::atomic<StartupTrace::Clock::rep> origin{0};
std::atomic<bool> originSet{false};
}  // namespace

bool StartupTrace::Enabled() {
    static const bool enabled = [] {
        const char* value = std::getenv("CURBSIDE_STARTUP_TRACE");
        return value && *value && *value != '0';
    }();
    return enabled;
}

void StartupTrace::Begin(Clock::time_point started) {
    origin = started.time_since_epoch().count();
    originSet = true;
    // The steady clock's reading, to line the marks up with a profiler's samples (perf -k mono).
    if (Enabled())
        std::fprintf(stderr, "[Startup]: the marks count from %.6f s of the steady clock\n",
                     std::chrono::duration<double>(started.time_since_epoch()).count());
}

void StartupTrace::Mark(std::string_view what) {
    if (!Enabled()) return;
    const Clock::time_point now = Clock::now();
    bool expected = false;
    if (originSet.compare_exchange_strong(expected, true)) origin = now.time_since_epoch().count();
    const Clock::time_point start{Clock::duration(origin.load())};
    const double ms = std::chrono::duration<double, std::milli>(now - start).count();
    std::fprintf(stderr, "[Startup]: %.*s at %.1f ms\n", static_cast<int>(what.size()), what.data(), ms);
}

}  // namespace engine
