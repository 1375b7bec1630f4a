/*
 * Hands each message to the registered sinks in the order they were added, or to standard error
 * when there are none. One mutex guards the sink list and stays held while the sinks run, so
 * entries reach them one at a time. LogCapture is a sink tied to a scope: its constructor sets the
 * minimum level and registers, its destructor undoes both.
 */
#include "engine/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {

namespace {
struct SinkSlot {
    int id;
    Log::Sink sink;
};
// Built on first use, like the list below, so logging during another file's static initialisation
// finds it ready.
std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}
std::vector<SinkSlot>& Sinks() {
    static std::vector<SinkSlot> sinks;
    return sinks;
}
int nextSinkId = 1;
}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

int Log::AddSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    int id = nextSinkId++;
    Sinks().push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(SinkMutex());
    auto& sinks = Sinks();
    std::erase_if(sinks, [id](const SinkSlot& s) { return s.id == id; });
}

void Log::Emit(LogLevel level, std::string message) {
    // The save writer logs from its worker thread; sinks are called under the lock.
    std::lock_guard lock(SinkMutex());
    LogEntry entry{level, std::move(message)};
    auto& sinks = Sinks();
    if (sinks.empty()) {
        std::fprintf(stderr, "[%s] %s\n", LevelName(level), entry.message.c_str());
        return;
    }
    // A sink must not log, add or remove sinks: this thread already holds the mutex, which is not
    // recursive.
    for (auto& slot : sinks) slot.sink(entry);
}

LogCapture::LogCapture(LogLevel minimum) : previousMinimum(Log::MinimumLevel()) {
    Log::SetMinimumLevel(minimum);
    sinkId = Log::AddSink([this](const LogEntry& e) { entries.push_back(e); });
}

LogCapture::~LogCapture() {
    // Unregistered before the members go, since the sink writes to entries through this. Nested
    // captures must end in reverse order for the level to come back right.
    Log::RemoveSink(sinkId);
    Log::SetMinimumLevel(previousMinimum);
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (auto& e : entries)
        if (e.message.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
