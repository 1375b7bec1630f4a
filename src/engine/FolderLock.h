#pragma once
// An advisory lock on a folder, so that two programs never work in one data folder at once: each
// would delete the other's temporary files and the last one to write would win. The lock is an
// flock on the folder itself, which cannot be deleted from under a running game as a file in it
// can; the kernel lets it go when the process ends, however it ends, so a crash never leaves the
// folder locked. The lock file "curbside.lock" is locked as well, for builds that locked only it.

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
    bool Held() const { return fileFd >= 0; }

private:
    void Release();

    int folderFd = -1;
    int fileFd = -1;
};

}  // namespace engine
