#pragma once
// An advisory lock on a folder, so that two programs never work in one data folder at once: each
// would delete the other's temporary files and the last one to write would win. The lock is an
// flock on a file in the folder; the kernel lets it go when the process ends, however it ends, so
// a crash never leaves the folder locked.

#include <filesystem>
#include <string>

namespace engine {

class FolderLock {
public:
    static constexpr const char* FILE_NAME = "curbside.lock";

    enum class Outcome { Locked, Busy, Failed };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Busy: another process holds the folder. Failed: the lock file cannot be opened (error says
    // why). A file system without flock support locks nothing and answers Locked, with a warning.
    Outcome Acquire(const std::filesystem::path& folder, std::string& error);
    bool Held() const { return fd >= 0; }

private:
    int fd = -1;
};

}  // namespace engine
