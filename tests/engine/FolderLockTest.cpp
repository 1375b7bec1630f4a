#include "TempDir.h"

#include "engine/FolderLock.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using engine::FolderLock;
using enginetest::TempDir;

namespace {
// Whether anyone holds an flock on the path, asked the way another process would: with a descriptor of its own.
bool FlockedByAnyone(const std::filesystem::path& path, int flags) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    bool busy = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return busy;
}
// The folder and its lock file (both, as both builds that locked only the file and ours ask).
bool LockedByAnyone(const std::filesystem::path& folder) {
    bool byFolder = FlockedByAnyone(folder, O_RDONLY | O_DIRECTORY);
    bool byFile = FlockedByAnyone(folder / FolderLock::FILE_NAME, O_RDWR);
    EXPECT_EQ(byFolder, byFile) << "the folder and its lock file are held together";
    return byFolder;
}
}  // namespace

TEST(FolderLock, OneHolderAtATimeUntilItLetsGo) {
    TempDir dir;
    std::string error;
    {
        FolderLock first;
        ASSERT_EQ(first.Acquire(dir.path, error), FolderLock::Outcome::Locked) << error;
        EXPECT_TRUE(first.Held());
        EXPECT_TRUE(LockedByAnyone(dir.path));

        // An flock lock belongs to the opened file and not to the process, so a second holder in
        // the same process is turned away as well.
        FolderLock second;
        EXPECT_EQ(second.Acquire(dir.path, error), FolderLock::Outcome::Busy);
        EXPECT_FALSE(second.Held());
        EXPECT_NE(error.find(dir.path.string()), std::string::npos) << error;
    }
    EXPECT_FALSE(LockedByAnyone(dir.path));
    EXPECT_TRUE(std::filesystem::exists(dir.path / FolderLock::FILE_NAME));  // kept: removing it would race
    FolderLock again;
    EXPECT_EQ(again.Acquire(dir.path, error), FolderLock::Outcome::Locked) << error;
}

// A player (or a cleaning tool) may delete the lock file while a game runs; the next game must
// still find the folder taken, and once the first lets go, get it, the lock file made anew.
TEST(FolderLock, DeletingTheLockFileDoesNotLetASecondGameIn) {
    TempDir dir;
    std::string error;
    {
        FolderLock first;
        ASSERT_EQ(first.Acquire(dir.path, error), FolderLock::Outcome::Locked) << error;
        for (int attempt = 0; attempt < 2; ++attempt) {
            SCOPED_TRACE(attempt);
            std::filesystem::remove(dir.path / FolderLock::FILE_NAME);
            FolderLock second;
            EXPECT_EQ(second.Acquire(dir.path, error), FolderLock::Outcome::Busy);
            EXPECT_FALSE(second.Held());
            EXPECT_NE(error.find("in use"), std::string::npos) << error;
        }
    }
    FolderLock later;
    ASSERT_EQ(later.Acquire(dir.path, error), FolderLock::Outcome::Locked) << error;
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.path / FolderLock::FILE_NAME));
    EXPECT_TRUE(LockedByAnyone(dir.path));
}

// The same with the first game in a process of its own, as a player would run two.
TEST(FolderLock, DeletingTheLockFileDoesNotLetAGameInAnotherProcessIn) {
    TempDir dir;
    int ready[2], release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FolderLock first;
        std::string error;
        char outcome = first.Acquire(dir.path, error) == FolderLock::Outcome::Locked ? 'L' : 'x';
        (void)!::write(ready[1], &outcome, 1);
        char done;
        (void)!::read(release[0], &done, 1);  // holds the folder until the parent has tried
        ::_exit(0);
    }
    char outcome = 0;
    ASSERT_EQ(::read(ready[0], &outcome, 1), 1);
    EXPECT_EQ(outcome, 'L');
    std::filesystem::remove(dir.path / FolderLock::FILE_NAME);
    FolderLock second;
    std::string error;
    EXPECT_EQ(second.Acquire(dir.path, error), FolderLock::Outcome::Busy);
    (void)!::write(release[1], "x", 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    for (int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);
    EXPECT_EQ(second.Acquire(dir.path, error), FolderLock::Outcome::Locked) << error;
}

// A build that locked only the lock file may still be running in the folder.
TEST(FolderLock, AHolderOfTheLockFileAloneKeepsTheFolder) {
    TempDir dir;
    int older = ::open((dir.path / FolderLock::FILE_NAME).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(older, 0);
    ASSERT_EQ(::flock(older, LOCK_EX | LOCK_NB), 0);
    FolderLock lock;
    std::string error;
    EXPECT_EQ(lock.Acquire(dir.path, error), FolderLock::Outcome::Busy);
    ::close(older);
    EXPECT_EQ(lock.Acquire(dir.path, error), FolderLock::Outcome::Locked) << error;  // nothing stayed locked
}

TEST(FolderLock, ALockFileThatIsNotAPlainFileIsRefusedNamingIt) {
    struct Case {
        const char* name;
        void (*make)(const std::filesystem::path& lockFile, const std::filesystem::path& elsewhere);
    };
    const Case cases[] = {
        {"a link elsewhere",
         [](const auto& lockFile, const auto& elsewhere) { std::filesystem::create_symlink(elsewhere, lockFile); }},
        {"a link to itself",
         [](const auto& lockFile, const auto&) { std::filesystem::create_symlink(lockFile.filename(), lockFile); }},
        {"a folder", [](const auto& lockFile, const auto&) { std::filesystem::create_directory(lockFile); }},
    };
    for (const Case& c : cases) {
        TempDir dir;
        std::filesystem::path elsewhere = dir.path / "elsewhere";
        // The target of the first link does not exist, so opening the lock file for creation
        // through the link would make "elsewhere"; the last check looks for exactly that.
        c.make(dir.path / FolderLock::FILE_NAME, elsewhere);
        FolderLock lock;
        std::string error;
        EXPECT_EQ(lock.Acquire(dir.path, error), FolderLock::Outcome::Failed) << c.name;
        EXPECT_NE(error.find(FolderLock::FILE_NAME), std::string::npos) << c.name << ": " << error;
        EXPECT_FALSE(std::filesystem::exists(elsewhere)) << c.name;  // nothing was made through the link
    }
}
