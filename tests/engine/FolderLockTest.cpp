/*
 * Checks that a FolderLock admits one holder at a time, lets go when it is destroyed, and fails
 * when something other than a plain file stands in the lock file's place. Each test works in a
 * temporary folder, and LockedByAnyone tests the lock from outside the class.
 */
#include "TempDir.h"

#include "engine/FolderLock.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using engine::FolderLock;
using enginetest::TempDir;

namespace {
// Whether anyone holds the folder's lock, asked the way another process would: with a descriptor of its own.
bool LockedByAnyone(const std::filesystem::path& folder) {
    // Opens without O_CREAT, so asking never makes the file; a missing file counts as not locked.
    int fd = ::open((folder / FolderLock::FILE_NAME).c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    // LOCK_NB makes flock fail at once instead of waiting for the holder. If it succeeds, the
    // probe holds the lock itself until the close below gives it back.
    bool busy = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return busy;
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
