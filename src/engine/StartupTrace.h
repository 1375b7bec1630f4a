#pragma once
// Where the time to the first picture goes: with CURBSIDE_STARTUP_TRACE set in the environment,
// each Mark writes "[Startup]: <what> at N.N ms" to standard error, counted from Begin (or from
// the first Mark). Without it a Mark costs one flag test. Any thread may mark; lines are written
// whole, bypassing the log's sinks so that a worker's mark cannot race them.
//
//   StartupTrace::Begin(started);
//   StartupTrace::Mark("window open");

#include <chrono>
#include <string_view>

namespace engine {

class StartupTrace {
public:
    using Clock = std::chrono::steady_clock;

    static void Begin(Clock::time_point started);
    static void Mark(std::string_view what);
    static bool Enabled();
};

}  // namespace engine
