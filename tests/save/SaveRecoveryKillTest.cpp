// A damaged save is recovered from its backup. A child process opens such a folder and writes
// twice; it is killed right after each change it makes in the folder in turn. Whatever a kill
// leaves must load the backup's progress, keep the damaged file whole, and go on doing so through
// the writes of the next run: a recovery cut short must never end in a fresh game.

#include "SaveTestSupport.h"

#include "core/save/SaveController.h"
#include "core/save/SimpleIntSave.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <sstream>
#include <utility>
#include <vector>

namespace savetest {
namespace {

namespace fs = std::filesystem;
using curbside::SaveController;
using curbside::SimpleIntSave;

struct ChildRun {
    bool killed = false;
    int coins = -1;                  // what it played with, when it ended on its own
    std::vector<std::string> steps;  // the changes it made, in order
};

ChildRun RunChild(const fs::path& folder, int killAt) {
    ChildRun run;
    int fds[2];
    if (::pipe(fds) != 0) return run;
    const std::string step = std::to_string(killAt);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        ::execl(SAVE_RECOVERY_CHILD, SAVE_RECOVERY_CHILD, folder.c_str(), step.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    std::string report;
    char buf[4096];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) report.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("step ", 0) == 0) run.steps.push_back(line);
        if (line.rfind("done ", 0) == 0) run.coins = std::stoi(line.substr(5));
    }
    return run;
}

struct Scenario {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // name in the folder, bytes
    std::string damaged;                                     // must end up whole in save.corrupt
};

class SaveRecoveryKillTest : public SaveTest {
protected:
    void Prepare(const Scenario& scenario) {
        Stop();
        fs::remove_all(folder);
        fs::create_directory(folder);
        for (const auto& [name, bytes] : scenario.files) WriteFile(folder / name, bytes);
    }
};

constexpr int BACKUP_COINS = 6;

TEST_F(SaveRecoveryKillTest, AKillAfterAnyStepOfARecoveryStillLoadsTheBackupsProgress) {
    const std::string refused("\x00\x01\x00\x00\x00 not a save", 17);
    const std::string badRecord = WithBrokenRecord(SaveWith(7));
    const std::string backup = SaveWith(BACKUP_COINS);
    const Scenario scenarios[] = {
        {"a refused save", {{"save", refused}, {"save.bak", backup}}, refused},
        {"a save with a record that does not read", {{"save", badRecord}, {"save.bak", backup}}, badRecord},
        {"no save, the refused one already aside", {{"save.corrupt", refused}, {"save.bak", backup}}, refused},
        {"a refused save and a killed write's leftover",
         {{"save", refused}, {"save.bak", backup}, {".save.tmp-AbC123", "half a write"}},
         refused},
    };
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        Prepare(scenario);
        const ChildRun whole = RunChild(folder, 0);
        ASSERT_FALSE(whole.killed);
        EXPECT_EQ(whole.coins, BACKUP_COINS);
        ASSERT_FALSE(whole.steps.empty());
        for (std::size_t step = 1; step <= whole.steps.size(); ++step) {
            SCOPED_TRACE("killed after " + whole.steps[step - 1]);
            Prepare(scenario);
            ASSERT_TRUE(RunChild(folder, static_cast<int>(step)).killed);

            Start();  // the next start, and two writes in it
            SaveController::Initialise(false, false, -1);
            EXPECT_EQ(SaveController::GetSaveObject<SimpleIntSave>("coins")->value, BACKUP_COINS);
            for (int write = 0; write < 2; ++write) {
                SaveController::Save(true);
                SaveController::WaitForPendingWrites();
            }
            Restart();  // and the start after that
            SaveController::Initialise(false, false, -1);
            EXPECT_EQ(SaveController::GetSaveObject<SimpleIntSave>("coins")->value, BACKUP_COINS);
            EXPECT_EQ(StoredCoins(folder / "save.bak"), BACKUP_COINS);
            EXPECT_EQ(ReadFile(folder / "save.corrupt"), scenario.damaged);
            EXPECT_FALSE(fs::exists(folder / "save.corrupt.1"));  // kept once, however often it was opened
        }
    }
}

}  // namespace
}  // namespace savetest
