// What standard error shows when no sink is installed: a line written again and again straight
// after itself is shown once and then counted, so a loop that logs every frame cannot fill a disk.

#include "TempDir.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One message and how many times in a row it is written, so a flood of 15000 lines takes one entry
// in a case.
struct Line {
    engine::LogLevel level;
    std::string text;
    int times;
};

// Everything the lines wrote to standard error, with the held-back count flushed.
std::string Stderr(const std::vector<Line>& lines, const std::filesystem::path& file) {
    // Text still buffered from before belongs to the real standard error, so it is pushed out
    // before the descriptor is switched.
    std::fflush(stderr);
    // This duplicate is the only way back to the original standard error once dup2 has put the
    // file in its place.
    int saved = ::dup(STDERR_FILENO);
    FILE* target = std::fopen(file.c_str(), "w");
    if (saved < 0 || !target) return "(standard error could not be redirected)";
    ::dup2(::fileno(target), STDERR_FILENO);
    for (const Line& line : lines)
        for (int i = 0; i < line.times; ++i) engine::Log::Write(line.level, line.text);
    // The count of a flood that no other line has ended is still held back here; without this the
    // first case would show only "press Play".
    engine::Log::Flush();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::fclose(target);
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(LogFolding, ALineRepeatedStraightAfterItselfIsWrittenOnceAndCounted) {
    using engine::LogLevel;
    struct Case {
        const char* name;
        std::vector<Line> lines;
        std::string shown;
    };
    // The first line of a run is shown as it is and the rest are counted, so 15000 writes give
    // 14999 repeats and 3 give 2. A count of one is not worth a notice, so that line is simply
    // written again.
    const Case cases[] = {
        {"a flood", {{LogLevel::Info, "press Play", 15000}}, "[info] press Play\n[info] \u2026 repeated 14999 times\n"},
        {"a flood ended by another line",
         {{LogLevel::Error, "no node", 3}, {LogLevel::Info, "saved", 1}},
         "[error] no node\n[error] \u2026 repeated 2 times\n[info] saved\n"},
        {"one repeat is shown as itself", {{LogLevel::Info, "twice", 2}}, "[info] twice\n[info] twice\n"},
        {"the same text at another level is another line",
         {{LogLevel::Info, "same", 1}, {LogLevel::Warning, "same", 1}},
         "[info] same\n[warning] same\n"},
        {"alternating lines are all shown",
         {{LogLevel::Info, "a", 1}, {LogLevel::Info, "b", 1}, {LogLevel::Info, "a", 1}},
         "[info] a\n[info] b\n[info] a\n"},
        {"a line after a flood starts its own count",
         {{LogLevel::Info, "x", 4}, {LogLevel::Info, "y", 1}, {LogLevel::Info, "x", 3}},
         "[info] x\n[info] \u2026 repeated 3 times\n[info] y\n[info] x\n[info] \u2026 repeated 2 times\n"},
    };
    enginetest::TempDir dir;
    for (const Case& c : cases) EXPECT_EQ(Stderr(c.lines, dir.path / "stderr.txt"), c.shown) << c.name;
}

TEST(LogFolding, SinksStillReceiveEveryLine) {
    // With a sink in place nothing is folded: five equal lines count as five.
    engine::LogCapture log;
    for (int i = 0; i < 5; ++i) engine::Log::Info("again");
    EXPECT_EQ(log.Count("again"), 5);
}
