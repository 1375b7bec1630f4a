#include "core/save/SaveFileKeeper.h"

#include "core/save/SaveFileSteps.h"
#include "engine/Files.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace curbside {

namespace fs = std::filesystem;

namespace {

std::string Reason(const fs::path& path, int error) {
    return path.string() + ": " + std::strerror(error);
}

// Hard links are missing on some file systems; the bytes are then copied into a new file that
// must not exist yet.
bool CopyExclusive(const fs::path& from, const fs::path& to, int& failure) {
    std::string bytes, error;
    if (!engine::Files::ReadAll(from, bytes, error, std::size_t(1) << 30)) {
        failure = EIO;
        return false;
    }
    // O_EXCL fails with EEXIST when the name is taken, the same code link gives, so KeepAside goes
    // on to the next number in both cases.
    int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        failure = errno;
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    // The data is flushed before the copy counts as made, because a Move then unlinks the source.
    // errno is read before close, which could overwrite it.
    const bool ok = done == bytes.size() && ::fsync(fd) == 0;
    failure = ok ? 0 : errno;
    ::close(fd);
    if (!ok) ::unlink(to.c_str());
    return ok;
}

bool NoHardLinks(int error) {
    return error == EPERM || error == EXDEV || error == EOPNOTSUPP || error == EMLINK || error == ENOSYS;
}

// Places the file at to without replacing anything there; failure holds errno (EEXIST: taken).
bool PlaceWithoutReplacing(const fs::path& from, const fs::path& to, SaveFileKeeper::Way way, int& failure) {
    if (way == SaveFileKeeper::Way::Move) {
#ifdef RENAME_NOREPLACE
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
            SaveFileSteps::Done("renamed aside", to);
            return true;
        }
        failure = errno;
#else
        failure = ENOSYS;  // no renaming that refuses to replace (the browser's file system): link or copy
#endif
        if (failure != EINVAL && failure != ENOSYS) return false;
    }
    bool placed = ::link(from.c_str(), to.c_str()) == 0;
    failure = placed ? 0 : errno;
    if (placed) SaveFileSteps::Done("linked aside", to);
    if (!placed && NoHardLinks(failure) && (placed = CopyExclusive(from, to, failure)))
        SaveFileSteps::Done("copied aside", to);
    if (placed && way == SaveFileKeeper::Way::Move) {
        if (::unlink(from.c_str()) != 0) {
            failure = errno;
            return false;
        }
        SaveFileSteps::Done("removed", from);
    }
    return placed;
}

}  // namespace

bool SaveFileKeeper::KeepAside(const fs::path& path, Way way, fs::path& kept, std::string& error) {
    // Number 0 is the bare suffix: "a.sav" gives "a.sav.corrupt", then "a.sav.corrupt.1" up to
    // "a.sav.corrupt.99", 100 names in all.
    for (int number = 0; number <= MAX_NUMBERED; ++number) {
        fs::path candidate = path;
        candidate += CORRUPT_SUFFIX;
        if (number > 0) candidate += fmt::format(".{0}", number);
        int failure = 0;
        if (PlaceWithoutReplacing(path, candidate, way, failure)) {
            kept = candidate;
            return true;
        }
        if (failure != EEXIST && failure != ENOTEMPTY) {
            error = Reason(candidate, failure);
            return false;
        }
    }
    error = "every name from ";
    error.append(path.string()).append(CORRUPT_SUFFIX).append(" to .").append(std::to_string(MAX_NUMBERED));
    error.append(" is taken");
    return false;
}

fs::path SaveFileKeeper::BackupOf(const fs::path& path) {
    fs::path backup = path;
    backup += BACKUP_SUFFIX;
    return backup;
}

bool SaveFileKeeper::KeepBackup(const fs::path& path, std::string& error) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return true;
    const fs::path backup = BackupOf(path);
    // Already one file (a hard link): it is the backup as it is, and a rename between two links
    // of one file does nothing, which would leave the staged link behind.
    if (fs::equivalent(path, backup, ec)) return true;
    // Named like the writer's temporaries, so a kill between the link and the rename leaves
    // nothing that the next load does not remove.
    std::string stagedName = ".";
    stagedName.append(path.filename().string()).append(".tmp-backup");
    const fs::path staged = path.parent_path() / stagedName;
    ::unlink(staged.c_str());
    if (::link(path.c_str(), staged.c_str()) != 0) {
        const int failure = errno;
        if (!NoHardLinks(failure)) {
            error = Reason(staged, failure);
            return false;
        }
        std::string bytes;
        if (!engine::Files::ReadAll(path, bytes, error) || !engine::Files::WriteAtomic(backup, bytes, error))
            return false;
        SaveFileSteps::Done("copied as the backup", backup);
        return true;
    }
    SaveFileSteps::Done("linked for the backup", staged);
    if (::rename(staged.c_str(), backup.c_str()) != 0) {
        error = Reason(backup, errno);
        ::unlink(staged.c_str());
        return false;
    }
    // Should the two have become one file meanwhile, the rename did nothing; the staged link must
    // not outlive it (it is gone otherwise, and this finds nothing).
    ::unlink(staged.c_str());
    SaveFileSteps::Done("renamed to the backup", backup);
    return true;
}

}  // namespace curbside
