// The save as a player meets it: the real executable over a temporary data folder, with the
// file in the way, the disk full, a file that cannot be read, a corrupt one, signals and kills.

#include "WorkedExample.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Puts the game's executable over saves that are blocked, damaged or interrupted, and checks what
// it says and what is left on disk. A table of cases prepares a folder, notes the save's bytes,
// runs one shell command and compares the folder afterwards. Tests about signals, kills and a
// closed pipe start the game in the background instead, wait for a text in its log or for its end,
// and then read the wait status. The save is judged through a separate dump tool, from which the
// helpers take the "level" record.
struct Result {
    int exitCode;  // -1 when ended by a signal
    std::string output;
};

Result Shell(const std::string& command) {
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    std::string out;
    std::array<char, 4096> buf{};
    while (p && fgets(buf.data(), buf.size(), p)) out += buf.data();
    int status = p ? pclose(p) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// The settings go through env because the line is also used behind setpriv, where a bare
// NAME=value would be taken for the program to run.
std::string Game(const std::string& args, const fs::path& dir) {
    return std::string("env SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen ") + CURBSIDE_EXE + " --headless " + args +
           " --data-dir " + dir.string();
}

// A missing file reads as empty, so a background game's log can be polled before it exists.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The stored "level" record of a save, or null when the file does not dump.
nlohmann::json LevelRecord(const fs::path& save) {
    Result dump = Shell(std::string(CURBSIDE_SAVE_TOOL) + " dump " + save.string() + " 2>/dev/null");
    auto j = nlohmann::json::parse(dump.output, nullptr, false);
    // A failed dump, output that is no object and a save without the record all end as JSON null,
    // so callers need only ask is_object().
    if (dump.exitCode != 0 || !j.is_object()) return nullptr;
    for (const auto& c : j["containers"])
        if (c["hash"] == 1594891052 && c["json"].is_string())  // "level"
            return nlohmann::json::parse(c["json"].get<std::string>(), nullptr, false);
    return nullptr;
}

bool RecordsAWin(const nlohmann::json& level) {
    // A fresh record has level 0 and the replay flag set, and so is no win. Either a cleared flag
    // or a level of 1 or more, counted from 0, is taken as one.
    return level.is_object() && (level["ReplayingLevelAgain"] == false || level["RealLevelNumber"] >= 1);
}

// Matches by prefix, so "save" also finds save.bak and save.corrupt. A missing folder gives an
// empty list, and the names are sorted because a directory has no fixed order.
std::vector<std::string> Names(const fs::path& dir, const std::string& prefix) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// One byte of the level record's JSON text changed so that it is no JSON any more.
bool BreakLevelRecord(const fs::path& save) {
    std::string bytes = ReadBytes(save);
    // The record's text is found by its first key; when it is not there nothing is written and the
    // case is skipped.
    auto at = bytes.find("{\"RealLevelNumber\"");
    if (at == std::string::npos) return false;
    // The opening brace becomes a 'z': the text no longer parses, while its length and the bytes
    // around it stay as they were.
    bytes[at] = 'z';
    WriteBytes(save, bytes);
    return true;
}

// The level record of a game started at the fourth level (stored counting from 0): progress a
// fresh record does not have, whatever the levels hold.
bool OnLevelFour(const nlohmann::json& level) {
    return level.is_object() && level["RealLevelNumber"] == 3;
}

// A save on the fourth level, and save.bak a copy of it.
bool SaveOnLevelFourWithBackup(const fs::path& d) {
    // The record is checked as well as the exit code, since the later checks prove nothing unless
    // the save really is on level four. --level 4 is stored as 3.
    if (Shell(Game("--frames 5 --save --level 4", d)).exitCode != 0 || !OnLevelFour(LevelRecord(d / "save")))
        return false;
    std::error_code ec;
    return fs::copy_file(d / "save", d / "save.bak", fs::copy_options::overwrite_existing, ec);
}

// One byte of the level record's stored name hash changed; the file still reads.
bool DamageLevelHash(const fs::path& save) {
    std::string bytes = ReadBytes(save);
    const std::string hash("\x2C\x1B\x10\x5F", 4);  // 1594891052, "level", little-endian
    auto at = bytes.find(hash);
    // The four bytes must occur exactly once, or the change might hit something other than the
    // record's hash.
    if (at == std::string::npos || bytes.find(hash, at + 1) != std::string::npos) return false;
    // Flips one bit of the second byte: 0x1B becomes 0x5B, so 1594891052 turns into 1594907436 and
    // the record no longer goes by the hash of "level".
    bytes[at + 1] = static_cast<char>(bytes[at + 1] ^ 0x40);
    WriteBytes(save, bytes);
    return true;
}

const std::string AS_NOBODY = "setpriv --reuid=65534 --regid=65534 --clear-groups ";

// Empty when the user nobody can run the game here, else why not: a clone inside a folder closed
// to other users (a root user's home, any 0700 folder) holds a game that only its owner may run.
std::string WhyNobodyCannotRunTheGame(const fs::path& dir) {
    const fs::path probe = dir / "probe";
    fs::create_directories(probe);
    Shell("chown 65534:65534 " + probe.string());
    Result run = Shell(AS_NOBODY + Game("--frames 1", probe));
    fs::remove_all(probe);
    if (run.exitCode == 0) return {};
    std::string firstLine = run.output.substr(0, run.output.find('\n'));
    return "the user nobody cannot run " + std::string(CURBSIDE_EXE) + " (exit " + std::to_string(run.exitCode) + ": " +
           firstLine + "); is a folder above it closed to other users?";
}

class SaveExecutable : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        dir = fs::temp_directory_path() / ("curbside-save-exe-" + std::to_string(rd()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // Gives the owner back the rights that a case took away, so that the removal can go
        // through.
        Shell("chmod -R u+rwX " + dir.string());
        fs::remove_all(dir);
    }
    fs::path dir;
};

struct Case {
    const char* name;
    // Prepares the data folder; returns the shell command to run, or empty to skip the case.
    std::function<std::string(const fs::path& dir)> prepare;
    int exitCode;
    std::vector<std::string> says;  // "%D" stands for the data folder
    // Sees the folder after the run, with the save's bytes from before it.
    std::function<void(const fs::path& dir, const std::string& before)> check;
};

// Replaces the first "%D" only, so a text may hold one.
std::string Replace(std::string text, const fs::path& dir) {
    auto at = text.find("%D");
    if (at != std::string::npos) text.replace(at, 2, dir.string());
    return text;
}

TEST_F(SaveExecutable, ProgressThatCannotBeKeptIsReportedAndBadFilesAreNeverDestroyed) {
    const std::string garbage = std::string("\x00\x01\x00\x00\x00", 5) + "not a save";
    const Case cases[] = {
        {"a folder named save",
         [](const fs::path& d) {
             fs::create_directories(d / "save");
             return Game("--frames 5 --save", d);
         },
         1,
         {"%D/save", "cannot be read"},
         [](const fs::path& d, const std::string&) {
             EXPECT_TRUE(fs::is_directory(d / "save"));
             EXPECT_EQ(Names(d, "save"), std::vector<std::string>{"save"});
         }},
        {"a full disk",
         [](const fs::path& d) -> std::string {
             // A small file system of its own, filled up before the game starts.
             std::string mount = "mount -t tmpfs -o size=64k tmpfs " + d.string();
             if (Shell("unshare -m sh -c '" + mount + "'").exitCode != 0) return {};
             return "unshare -m sh -c '" + mount + " && head -c 1M /dev/zero > " + (d / "fill").string() +
                    " 2>/dev/null; " + Game("--frames 5 --save", d) + "'";
         },
         1,
         {"No space left on device", "%D", "could not be saved"},
         {}},
        {"a save that cannot be read",
         [](const fs::path& d) -> std::string {
             if (Shell(Game("--frames 5 --save", d)).exitCode != 0) return {};
             fs::remove(d / "save.bak");  // the first run's own, from its autosave
             ::chmod((d / "save").c_str(), 0);
             if (::geteuid() != 0) return Game("--frames 5 --save", d);
             // Root reads anything: run as nobody, in a folder nobody may write.
             if (Shell("command -v setpriv").exitCode != 0) return {};
             if (std::string why = WhyNobodyCannotRunTheGame(d); !why.empty()) {
                 std::cout << "[ SKIPPED  ] a save that cannot be read: " << why << "\n";
                 return {};
             }
             Shell("chown -R 65534:65534 " + d.string());
             return AS_NOBODY + Game("--frames 5 --save", d);
         },
         1,
         {"%D/save", "Permission denied"},
         [](const fs::path& d, const std::string&) { EXPECT_EQ(Names(d, "save"), std::vector<std::string>{"save"}); }},
        {"save.corrupt is a folder",
         [&garbage](const fs::path& d) {
             WriteBytes(d / "save", garbage);
             fs::create_directories(d / "save.corrupt");
             return Game("--frames 5 --save", d);
         },
         0,
         {"%D/save.corrupt.1", "Game is saved!"},
         [&garbage](const fs::path& d, const std::string&) {
             EXPECT_EQ(ReadBytes(d / "save.corrupt.1"), garbage);
             EXPECT_TRUE(LevelRecord(d / "save").is_object());
         }},
        {"a flipped byte in a record, with save.bak",
         [](const fs::path& d) -> std::string {
             if (!SaveOnLevelFourWithBackup(d) || !BreakLevelRecord(d / "save")) return {};
             return Game("--frames 5 --save", d);
         },
         0,
         {"from the backup", "%D/save.corrupt"},
         [](const fs::path& d, const std::string& before) {
             EXPECT_EQ(ReadBytes(d / "save.corrupt"), before);
             EXPECT_TRUE(OnLevelFour(LevelRecord(d / "save"))) << LevelRecord(d / "save");
         }},
        {"no save, the refused one already aside, with save.bak",  // a recovery killed before its first write
         [&garbage](const fs::path& d) -> std::string {
             if (!SaveOnLevelFourWithBackup(d)) return {};
             fs::remove(d / "save");
             WriteBytes(d / "save.corrupt", garbage);
             return Game("--frames 5 --save", d);
         },
         0,
         {"There is no save %D/save", "from the backup"},
         [&garbage](const fs::path& d, const std::string&) {
             EXPECT_TRUE(OnLevelFour(LevelRecord(d / "save"))) << LevelRecord(d / "save");
             EXPECT_TRUE(OnLevelFour(LevelRecord(d / "save.bak"))) << LevelRecord(d / "save.bak");
             EXPECT_EQ(ReadBytes(d / "save.corrupt"), garbage);
         }},
        {"a flipped byte in the level record's name hash, with save.bak",
         [](const fs::path& d) -> std::string {
             if (!SaveOnLevelFourWithBackup(d) || !DamageLevelHash(d / "save")) return {};
             return Game("--frames 5 --save", d);
         },
         0,
         {"\"level\"", "restored from %D/save.bak", "%D/save.corrupt"},
         [](const fs::path& d, const std::string& before) {
             EXPECT_EQ(ReadBytes(d / "save.corrupt"), before);
             EXPECT_TRUE(OnLevelFour(LevelRecord(d / "save"))) << LevelRecord(d / "save");
         }},
        {"a flipped byte in a record, no backup",
         [](const fs::path& d) -> std::string {
             if (Shell(Game("--frames 5 --save", d)).exitCode != 0) return {};
             if (!BreakLevelRecord(d / "save")) return {};
             return Game("--frames 5 --save", d);
         },
         0,
         {"%D/save.corrupt"},
         [](const fs::path& d, const std::string& before) {
             EXPECT_EQ(ReadBytes(d / "save.corrupt"), before);  // kept whole before it was written over
             EXPECT_TRUE(LevelRecord(d / "save").is_object());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        std::string command = c.prepare(dir);
        if (command.empty()) {
            std::cout << "[ SKIPPED  ] " << c.name << ": cannot be set up here\n";
            continue;
        }
        const std::string before = fs::is_regular_file(dir / "save") ? ReadBytes(dir / "save") : "";
        Result r = Shell(command);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.output;
        for (const std::string& text : c.says)
            EXPECT_NE(r.output.find(Replace(text, dir)), std::string::npos) << text << "\n" << r.output;
        if (c.check) c.check(dir, before);
    }
}

// The game started in the background, its output going to a file (or, with closedPipe, to a
// pipe that nobody reads any more).
class Background {
public:
    // The arguments are taken by value because argv below points into these strings, which must
    // live until execv. When the pipe cannot be made, pid stays -1 and the destructor has nothing
    // to end.
    Background(std::vector<std::string> args, const fs::path& log, bool closedPipe = false) {
        int pipeFds[2] = {-1, -1};
        if (closedPipe && ::pipe(pipeFds) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            int out = closedPipe ? pipeFds[1] : ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            // The child must give up its own copy of the reading end too; while it held one, the
            // pipe would still have a reader and writing would not fail.
            if (closedPipe) ::close(pipeFds[0]);
            ::dup2(out, 1);
            ::dup2(out, 2);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
            std::vector<char*> argv{const_cast<char*>(CURBSIDE_EXE)};
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(CURBSIDE_EXE, argv.data());
            ::_exit(127);
        }
        // Once the parent closes both ends nobody can read, so the game's next write meets a
        // broken pipe.
        if (closedPipe) {
            ::close(pipeFds[0]);
            ::close(pipeFds[1]);
        }
        logPath = log;
    }
    ~Background() {
        // The check on pid matters: kill with -1 would signal every process this user may signal.
        // done keeps a child that was already reaped from being killed by a number that may since
        // belong to another.
        if (pid > 0 && !done) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
    // Waits (a minute at most) until the output holds text.
    bool WaitFor(const std::string& text) {
        // 6000 rounds of 10 ms make the minute. The whole log is read again in each round, so a
        // text that arrives in pieces is still found.
        for (int i = 0; i < 6000; ++i) {
            if (ReadBytes(logPath).find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    // The wait status after the signal (0 sends none).
    int End(int signal) {
        // Blocks until the game has ended, so with 0 the game must be one that stops by itself.
        // Call it once: the wait reaps the child.
        if (signal) ::kill(pid, signal);
        int status = 0;
        ::waitpid(pid, &status, 0);
        done = true;
        return status;
    }
    std::string Output() const { return ReadBytes(logPath); }

private:
    pid_t pid = -1;
    bool done = false;
    fs::path logPath;
};

// Splits at white space and knows no quotes, so neither an argument nor the folder's path may hold
// a space.
std::vector<std::string> Args(const std::string& line, const fs::path& dir) {
    std::istringstream words(line + " --headless --data-dir " + dir.string());
    return {std::istream_iterator<std::string>(words), {}};
}

TEST_F(SaveExecutable, AHangUpQuitsAndSavesLikeATerminate) {
    for (int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        TearDown();
        SetUp();
        Background game(Args("--frames 100000000 --save", dir / "data"), dir / "out.log");
        // The signal has to wait for this line: sent during the start, it could end the process
        // before the game is ready to quit in order.
        ASSERT_TRUE(game.WaitFor("Save is loaded!")) << game.Output();
        int status = game.End(signal);
        // Left to its default action, either signal would end the process by itself, and the
        // status would then name the signal and not an exit.
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << "\n" << game.Output();
        EXPECT_EQ(WEXITSTATUS(status), 0) << game.Output();
        EXPECT_NE(game.Output().find("Game is saved!"), std::string::npos) << game.Output();
        EXPECT_TRUE(LevelRecord(dir / "data" / "save").is_object());
    }
}

TEST_F(SaveExecutable, AClosedOutputPipeDoesNotEndTheGame) {
    // The game stops by itself after 120 frames, since with nobody reading its output there is no
    // text to wait for.
    Background game(Args("--frames 120 --save", dir / "data"), dir / "unused.log", true);
    int status = game.End(0);
    // A broken pipe's default action is to end the writer with SIGPIPE, which would be reported
    // here.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(LevelRecord(dir / "data" / "save").is_object());
}

TEST_F(SaveExecutable, AKillASecondAfterAWinLeavesTheWinInTheSave) {
    // There is no --save here, and the frame count is far more than the test waits for, so the win
    // must be stored while the game plays.
    Background game(Args("--frames 100000000 " + worked_example::LevelAndTaps(), dir / "data"), dir / "out.log");
    ASSERT_TRUE(game.WaitFor("level 1 won")) << game.Output();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    // SIGKILL cannot be caught, so nothing the game does on quitting can help: what is on disk now
    // is what a player would find.
    int status = game.End(SIGKILL);
    ASSERT_TRUE(WIFSIGNALED(status));
    auto level = LevelRecord(dir / "data" / "save");
    EXPECT_TRUE(RecordsAWin(level)) << level << "\n" << game.Output();
}

}  // namespace
