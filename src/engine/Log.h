#pragma once
// Logging with levels and {0}-style placeholders. Messages go to the active sinks; with no sink
// installed they go to standard error, where a line repeated straight after itself is written
// once and then counted ("… repeated N times", written when another line comes, at Flush or at
// exit). Tests install a LogCapture to read what was written, every line as it came.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

struct LogEntry {
    LogLevel level;
    std::string message;
};

class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    // Formats with fmt's positional placeholders ("{0}", "{1}"). A malformed pattern is logged
    // as it stands rather than thrown, so a bad message never takes the game down.
    template <typename... Args>
    static void Write(LogLevel level, std::string_view pattern, Args&&... args) {
        if (level < minimumLevel) return;
        if constexpr (sizeof...(Args) == 0) {
            Emit(level, std::string(pattern));
        } else {
            try {
                Emit(level, fmt::vformat(pattern, fmt::make_format_args(args...)));
            } catch (const fmt::format_error&) {
                Emit(level, std::string(pattern));
            }
        }
    }
    template <typename... Args>
    static void Debug(std::string_view pattern, Args&&... args) { Write(LogLevel::Debug, pattern, args...); }
    template <typename... Args>
    static void Info(std::string_view pattern, Args&&... args) { Write(LogLevel::Info, pattern, args...); }
    template <typename... Args>
    static void Warning(std::string_view pattern, Args&&... args) { Write(LogLevel::Warning, pattern, args...); }
    template <typename... Args>
    static void Error(std::string_view pattern, Args&&... args) { Write(LogLevel::Error, pattern, args...); }

    // Returns an id for RemoveSink. While at least one sink is installed, stderr is not written.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    static void SetMinimumLevel(LogLevel level) { minimumLevel = level; }
    static LogLevel MinimumLevel() { return minimumLevel; }
    static const char* LevelName(LogLevel level);
    // Writes the count of a folded line still held back.
    static void Flush();

private:
    static void Emit(LogLevel level, std::string message);
    static inline LogLevel minimumLevel = LogLevel::Info;
};

// Collects every log line written while it lives (and, by default, keeps them off stderr).
class LogCapture {
public:
    explicit LogCapture(LogLevel minimum = LogLevel::Debug);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries; }
    bool Contains(std::string_view text) const;  // any line containing text
    int Count(std::string_view text) const;      // lines containing text
    void Clear() { entries.clear(); }

private:
    std::vector<LogEntry> entries;
    int sinkId;
    LogLevel previousMinimum;
};

}  // namespace engine
