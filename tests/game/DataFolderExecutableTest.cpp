// The data folder as the real executable meets it: hostile preferences files, a second game on the
// same folder, and the rules that choose the folder. Each case runs the game in a fresh folder.

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the game's executable through a shell over temporary folders and judges it by exit code,
// merged output and the files it leaves. A table of cases drives one parameterised test: the
// fixture makes a fresh root, a case may fill its data folder or have its lock held, the command
// runs from that root, and the results are compared. "{root}" in a case's environment, arguments
// and expected texts becomes the fresh root just before use. A separate test forks a first game
// and starts a second on the same folder while the first still plays.
struct Result {
    int exitCode;
    std::string output;  // stdout and stderr together
};

// The added redirect binds to the last command of the line, so in "cd x && env ... game" it is the
// game's stderr that joins stdout.
Result RunShell(const std::string& command) {
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    std::string out;
    std::array<char, 4096> buf{};
    while (p && fgets(buf.data(), buf.size(), p)) out += buf.data();
    // A status of -1 does not count as a normal exit, so a failed popen and a shell ended by a
    // signal both give exit code -1.
    int status = p ? pclose(p) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// A missing file gives an empty string, which lets the two-games test poll a log that does not
// exist yet.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

std::string Replaced(std::string text, const std::string& root) {
    // The search goes on behind the inserted path, so a root that itself held "{root}" could not
    // loop for ever. With root /tmp/x, "{root}/data" becomes "/tmp/x/data".
    for (std::size_t at = text.find("{root}"); at != std::string::npos; at = text.find("{root}", at + root.size())) {
        text.replace(at, 6, root);
    }
    return text;
}

const std::string IN_DATA = "--headless --frames 30 --save --data-dir {root}/data";

// A data folder the game must leave with a small, flat preferences file beside its save.
void LeftAFlatPrefsFileAndTheSave(const fs::path& root) {
    const fs::path data = root / "data";
    // Reading would follow a link without a word, so the link itself has to be asked about.
    EXPECT_FALSE(fs::is_symlink(data / "prefs.json"));
    std::string text = ReadText(data / "prefs.json");
    EXPECT_LT(text.size(), 1024u);
    // With exceptions off, bad text gives a discarded value, which is no object and fails the next
    // check with the text shown.
    nlohmann::json prefs = nlohmann::json::parse(text, nullptr, false);
    ASSERT_TRUE(prefs.is_object()) << text;
    // Primitive means null, boolean, number or string, so an array or object that survived is
    // reported by its key.
    for (const auto& entry : prefs.items()) EXPECT_TRUE(entry.value().is_primitive()) << entry.key();
    EXPECT_TRUE(fs::exists(data / "save"));
}

struct Case {
    std::string id;
    std::function<void(const fs::path& data)> prepare;  // may be empty
    bool lockHeldElsewhere;
    std::string environment;  // env(1) arguments before the game's
    std::string args;
    int exitCode;
    std::vector<std::string> said;
    // Searched for as written: "{root}" is not replaced here, unlike in said.
    std::vector<std::string> notSaid;
    std::function<void(const fs::path& root)> check;  // may be empty
};

// Googletest finds this through the argument's namespace, so it has to stay beside Case. Failures
// then print the id.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.id;
}

// The rows copy IN_DATA while static objects are initialised, so that string has to be defined
// earlier in the file. Ids become test names and must be unique, with letters, digits and
// underscores only.
const Case CASES[] = {
    {"NestedPreferencesAreDroppedByName",
     [](const fs::path& data) {  // 40 KB that a recursive, indented write would have grown to 800 MB
         WriteText(data / "prefs.json",
                   "{\"settings_Volume\": 0.5, \"deep\": " + std::string(20000, '[') + std::string(20000, ']') + "}");
     },
     false,
     "",
     IN_DATA,
     0,
     {"\"deep\"", "dropped"},
     {},
     LeftAFlatPrefsFileAndTheSave},
    {"HugePreferencesAreNotRead",
     [](const fs::path& data) {
         // 2u << 20 is 2097152 digits in one flat string: valid JSON with no nesting, so size
         // alone is what is odd about it.
         WriteText(data / "prefs.json", "{\"settings_Volume\": \"" + std::string(2u << 20, '1') + "\"}");
     },
     false,
     "",
     IN_DATA,
     0,
     {"too large", "prefs.json"},
     {},
     nullptr},
    {"ASelfLinkedPrefsFileIsReplaced",
     [](const fs::path& data) { fs::create_symlink("prefs.json", data / "prefs.json"); },
     false,
     "",
     IN_DATA,
     0,
     {"prefs.json", "symbolic links"},
     {},
     LeftAFlatPrefsFileAndTheSave},
    {"AMutedVolumeWrittenAsAWholeNumberReads",
     [](const fs::path& data) {
         WriteText(data / "prefs.json", R"({"settings_Volume": 0, "settings_Vibration": "False"})");
     },
     false,
     "",
     IN_DATA,
     0,
     {},
     {"does not read", "settings_Volume"},
     nullptr},
    {"ASecondGameOnTheFolderExitsOneNamingIt",
     nullptr,
     true,
     "",
     IN_DATA,
     1,
     {"{root}/data", "in use"},
     {},
     [](const fs::path& root) { EXPECT_FALSE(fs::exists(root / "data" / "save")); }},
    {"NoHomeAndNoOtherSettingIsAClearError",
     nullptr,
     false,
     "-u HOME -u XDG_DATA_HOME -u CURBSIDE_DATA_DIR",
     "--headless --frames 1",
     1,
     {"HOME is not set", "--data-dir"},
     {},
     [](const fs::path& root) { EXPECT_FALSE(fs::exists(root / ".local")); }},
    {"ARelativeXdgDataHomeIsIgnored",
     nullptr,
     false,
     "-u CURBSIDE_DATA_DIR HOME={root}/home XDG_DATA_HOME=rel",
     "--headless --frames 1",
     0,
     {"XDG_DATA_HOME"},
     {},
     [](const fs::path& root) {
         // The game runs with root as its working folder, so a relative "rel" that was honoured
         // would show up here.
         EXPECT_FALSE(fs::exists(root / "rel"));
         // HOME names a folder that nobody has made, so the game has to create the whole chain
         // below it.
         EXPECT_TRUE(fs::exists(root / "home" / ".local" / "share" / "curbside" / "prefs.json"));
     }},
    {"AValueOptionRefusesAnotherOptionInItsPlace",
     nullptr,
     false,
     "",
     "--data-dir --headless --frames 1",
     2,
     {"--data-dir", "'--headless'", "usage:"},
     {},
     [](const fs::path& root) { EXPECT_FALSE(fs::exists(root / "--headless")); }},
};

class DataFolderExecutable : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        std::random_device rd;
        root = fs::temp_directory_path() / ("curbside-data-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(root / "data");
    }
    void TearDown() override {
        // Closing the descriptor releases the lock; -1 means this case took none.
        if (heldLock >= 0) ::close(heldLock);
        // The error code overload keeps a failed removal from throwing out of the teardown.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // Holds the folder's lock the way another game would, from a process of its own: this one.
    void HoldLock() {
        // An flock belongs to the open file, so the game's own open of the same path conflicts
        // with it. O_CLOEXEC keeps the descriptor out of the game's process, and O_CREAT is needed
        // because no game has made the file yet.
        heldLock = ::open((root / "data" / "curbside.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(heldLock, 0);
        ASSERT_EQ(::flock(heldLock, LOCK_EX | LOCK_NB), 0);
    }

    fs::path root;
    int heldLock = -1;
};

TEST_P(DataFolderExecutable, Runs) {
    const Case& c = GetParam();
    if (c.prepare) c.prepare(root / "data");
    if (c.lockHeldElsewhere) HoldLock();
    const std::string r = root.string();
    // The case's part comes first because env takes its -u options before any NAME=value setting.
    Result run =
        RunShell("cd " + r + " && env " + Replaced(c.environment, r) +
                 " SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen " + CURBSIDE_EXE + " " + Replaced(c.args, r));
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    for (const std::string& s : c.said)
        EXPECT_NE(run.output.find(Replaced(s, r)), std::string::npos) << s << "\n" << run.output;
    for (const std::string& s : c.notSaid) EXPECT_EQ(run.output.find(s), std::string::npos) << s << "\n" << run.output;
    if (c.check) c.check(root);
}

INSTANTIATE_TEST_SUITE_P(Cases, DataFolderExecutable, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return info.param.id; });

}  // namespace

namespace {

// Another process holds the folder's lock: asked with a descriptor of this process's own.
bool LockedByAnother(const fs::path& data) {
    // Without O_CREAT a missing lock file counts as not locked and is not created by asking.
    int fd = ::open((data / "curbside.lock").c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    // LOCK_NB makes the call fail at once where it would otherwise wait. If it succeeds, the close
    // below gives the lock straight back.
    bool busy = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return busy;
}

}  // namespace

TEST(DataFolderTwoGames, TheSecondExitsOneNamingTheFolderWhileTheFirstPlaysOn) {
    std::random_device rd;
    const fs::path root = fs::temp_directory_path() / ("curbside-two-" + std::to_string(rd()) + std::to_string(rd()));
    const fs::path data = root / "data", firstLog = root / "first.log";
    fs::create_directories(root);
    // The first game plays until it is told to stop, so the second certainly starts while it plays.
    const std::string first = "exec env SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen " + std::string(CURBSIDE_EXE) +
                              " --headless --data-dir " + data.string() + " >" + firstLog.string() + " 2>&1";
    // The command's exec turns the shell into env, and env into the game, so this pid is the
    // game's own and signals sent to it reach the game.
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::execl("/bin/sh", "sh", "-c", first.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    bool firstEnded = false;
    while (ReadText(firstLog).find("Save is loaded!") == std::string::npos && !firstEnded) {
        // WNOHANG gives 0 while the game runs and its pid once it has ended. That call also reaps
        // it, so the flag keeps the pid from being waited for again.
        firstEnded = ::waitpid(pid, &status, WNOHANG) == pid;
        if (!firstEnded) ::usleep(10000);
    }
    ASSERT_FALSE(firstEnded) << ReadText(firstLog);
    EXPECT_TRUE(LockedByAnother(data));

    Result second = RunShell("SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen " + std::string(CURBSIDE_EXE) +
                             " --headless --frames 600 --data-dir " + data.string());
    EXPECT_EQ(second.exitCode, 1) << second.output;
    EXPECT_NE(second.output.find(data.string()), std::string::npos) << second.output;

    // Asked again until it goes: a signal that comes while the game is still starting up can go unseen.
    while (!firstEnded) {
        ::kill(pid, SIGTERM);
        ::usleep(20000);
        firstEnded = ::waitpid(pid, &status, WNOHANG) == pid;
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << ReadText(firstLog);
    // The kernel drops the lock with the process, so the folder is free even if the lock file
    // stays behind.
    EXPECT_FALSE(LockedByAnother(data));
    std::error_code ec;
    fs::remove_all(root, ec);
}
