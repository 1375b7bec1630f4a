#include "engine/Log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace engine {

namespace {
struct SinkSlot {
    int id;
    Log::Sink sink;
};
std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}
std::vector<SinkSlot>& Sinks() {
    static std::vector<SinkSlot> sinks;
    return sinks;
}
int nextSinkId = 1;

// Standard error folds a line written again and again into one count, so that a loop that logs
// every frame cannot fill a disk: the line once, then "… repeated N times" when another line
// comes or the program ends.
class StderrFolder {
public:
    void Write(LogLevel level, const std::string& message) {
        if (held && level == lastLevel && message == lastMessage) {
            ++repeats;
            return;
        }
        Flush();
        std::fprintf(stderr, "[%s] %s\n", Log::LevelName(level), message.c_str());
        held = true;
        lastLevel = level;
        lastMessage = message;
    }
    void Flush() {
        // Once more says it as shortly as a count would.
        if (repeats == 1) std::fprintf(stderr, "[%s] %s\n", Log::LevelName(lastLevel), lastMessage.c_str());
        if (repeats > 1) std::fprintf(stderr, "[%s] \u2026 repeated %llu times\n", Log::LevelName(lastLevel), repeats);
        repeats = 0;
        held = false;
        lastMessage.clear();
    }

private:
    bool held = false;
    LogLevel lastLevel = LogLevel::Info;
    std::string lastMessage;
    unsigned long long repeats = 0;
};

// Never destroyed: a static's destructor may still log after the exit handler has run.
StderrFolder& Folder() {
    static StderrFolder* folder = [] {
        auto* made = new StderrFolder;
        std::atexit([] { Log::Flush(); });
        return made;
    }();
    return *folder;
}
}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

int Log::AddSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    Folder().Flush();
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
        Folder().Write(level, entry.message);
        return;
    }
    for (auto& slot : sinks) slot.sink(entry);
}

void Log::Flush() {
    std::lock_guard lock(SinkMutex());
    Folder().Flush();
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

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (auto& e : entries)
        if (e.message.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
