#include "engine/FolderLock.h"

#include "engine/Log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace engine {

namespace {
// 0 when locked, else the errno of the refusal.
int LockExclusive(int fd) {
    int rc;
    do rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    return rc == 0 ? 0 : errno;
}
}  // namespace

FolderLock::~FolderLock() {
    Release();
}

// Closing the only descriptor of each releases its lock.
void FolderLock::Release() {
    if (fileFd >= 0) ::close(fileFd);
    if (folderFd >= 0) ::close(folderFd);
    fileFd = folderFd = -1;
}

FolderLock::Outcome FolderLock::Acquire(const std::filesystem::path& folder, std::string& error) {
    const std::string busy = "the data folder " + folder.string() + " is in use by another curbside";
    // The folder first: a lock file deleted while a game runs would otherwise let a second one in.
    int openedFolder = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (openedFolder < 0) {
        Log::Warning(
            "[Files]: the data folder {0} cannot be opened for locking ({1}); only its lock file keeps a "
            "second game out",
            folder.string(), std::strerror(errno));
    } else if (int failure = LockExclusive(openedFolder); failure == EWOULDBLOCK) {
        ::close(openedFolder);
        error = busy;
        return Outcome::Busy;
    } else if (failure != 0) {
        Log::Warning("[Files]: the data folder {0} cannot be locked ({1}); only its lock file keeps a second game out",
                     folder.string(), std::strerror(failure));
        ::close(openedFolder);
        openedFolder = -1;
    }

    std::filesystem::path file = folder / FILE_NAME;
    // Never follow a link: what the folder holds must not choose the file that is opened.
    int openedFile = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (openedFile < 0) {
        error = "cannot open the lock file " + file.string() + ": " + std::strerror(errno);
        if (openedFolder >= 0) ::close(openedFolder);
        return Outcome::Failed;
    }
    const int failure = LockExclusive(openedFile);
    if (failure == EWOULDBLOCK) {
        ::close(openedFile);
        if (openedFolder >= 0) ::close(openedFolder);
        error = busy;
        return Outcome::Busy;
    }
    if (failure != 0 && openedFolder < 0) {
        Log::Warning("[Files]: {0} cannot be locked ({1}); nothing keeps a second game out of this folder",
                     file.string(), std::strerror(failure));
    }
    Release();
    folderFd = openedFolder;
    fileFd = openedFile;
    return Outcome::Locked;
}

}  // namespace engine
