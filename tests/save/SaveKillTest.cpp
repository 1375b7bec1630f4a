// A child process saves in a loop and is killed at random moments; every file it leaves
// behind must decode to the content of the last finished save or of the one in progress.
#include "SaveTestSupport.h"

#include "core/save/SaveController.h"
#include "core/save/SaveFileCodec.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <random>
#include <sstream>
#include <thread>

namespace savetest {
namespace {

namespace fs = std::filesystem;
using curbside::SaveController;

constexpr int KILLS = 200;

struct Child {
    pid_t pid = -1;
    int out = -1;
};

Child Spawn(const fs::path& folder) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::close(fds[0]);
        ::close(fds[1]);
        ::execl(SAVE_KILL_CHILD, SAVE_KILL_CHILD, folder.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    return {pid, fds[0]};
}

// Blocks until the child has loaded the save and started its first write of this run.
std::string UntilFirstSave(int fd) {
    std::string text;
    char c;
    while (text.find("begin") == std::string::npos && ::read(fd, &c, 1) == 1) text += c;
    return text;
}

std::string Drain(int fd) {
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    ::close(fd);
    return text;
}

// The last finished save and the one begun after it, from the child's report.
void LastSaves(const std::string& report, int& finished, int& begun) {
    std::istringstream in(report);
    std::string word;
    int n;
    while (in >> word >> n) (word == "end" ? finished : begun) = n;
}

struct Stored {
    bool present = false;
    int counter = 0;
    std::size_t payload = 0;
    char letter = 0;
};

Stored ReadStored(const fs::path& save, std::string& error) {
    Stored s;
    if (!fs::exists(save)) return s;
    s.present = true;
    auto decoded = curbside::SaveFileCodec::Decode(ReadFile(save), error);
    if (!decoded) return s;
    for (auto& c : decoded->saveObjects) {
        auto value = nlohmann::json::parse(c->json.value_or("null"))["value"];
        if (c->hash == SaveController::GetHash("counter")) s.counter = value.get<int>();
        if (c->hash == SaveController::GetHash("payload")) {
            auto text = value.get<std::string>();
            s.payload = text.size();
            s.letter = text.empty() ? 0 : text[0];
        }
    }
    return s;
}

TEST(SaveKill, AKilledWriterLeavesTheOldFileOrTheNewOneNeverATornOne) {
    const fs::path folder = MakeTempFolder("kill");
    std::mt19937 random(20260314);
    std::uniform_int_distribution<int> delayMicros(0, 8000);
    int lastSeen = 0, advanced = 0;
    for (int kill = 0; kill < KILLS; ++kill) {
        Child child = Spawn(folder);
        ASSERT_GT(child.pid, 0);
        std::string report = UntilFirstSave(child.out);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child.pid, SIGKILL);
        int status = 0;
        ::waitpid(child.pid, &status, 0);
        int finished = lastSeen, begun = lastSeen;
        LastSaves(report + Drain(child.out), finished, begun);

        std::string error;
        Stored s = ReadStored(folder / "save", error);
        ASSERT_TRUE(error.empty()) << "kill " << kill << ": " << error;
        if (!s.present) {
            ASSERT_EQ(finished, 0) << "kill " << kill << ": a finished save is missing";
            continue;
        }
        ASSERT_TRUE(s.counter == finished || s.counter == begun)
            << "kill " << kill << ": stored " << s.counter << ", finished " << finished << ", begun " << begun;
        ASSERT_EQ(s.payload, static_cast<std::size_t>(s.counter * 7919 % 40000)) << "kill " << kill;
        if (s.payload) {
            ASSERT_EQ(s.letter, 'a' + s.counter % 26) << "kill " << kill;
        }
        if (s.counter > lastSeen) ++advanced;
        lastSeen = s.counter;
    }
    // Some children must have got a save through before their kill.
    EXPECT_GT(advanced, 0);
    std::error_code ec;
    fs::remove_all(folder, ec);
}

}  // namespace
}  // namespace savetest
