#include "engine/FolderLock.h"

#include "engine/Log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace engine {

FolderLock::~FolderLock() {
    if (fd >= 0) ::close(fd);  // closing the only descriptor releases the lock
}

FolderLock::Outcome FolderLock::Acquire(const std::filesystem::path& folder, std::string& error) {
    std::filesystem::path file = folder / FILE_NAME;
    // Never follow a link: what the folder holds must not choose the file that is opened.
    int opened = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (opened < 0) {
        error = "cannot open the lock file " + file.string() + ": " + std::strerror(errno);
        return Outcome::Failed;
    }
    int rc;
    do rc = ::flock(opened, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    const int failure = rc == 0 ? 0 : errno;
    if (failure == EWOULDBLOCK) {
        ::close(opened);
        error = "the data folder " + folder.string() + " is in use by another curbside";
        return Outcome::Busy;
    }
    if (failure != 0) {
        Log::Warning("[Files]: {0} cannot be locked ({1}); nothing keeps a second game out of this folder",
                     file.string(), std::strerror(failure));
    }
    if (fd >= 0) ::close(fd);
    fd = opened;
    return Outcome::Locked;
}

}  // namespace engine
