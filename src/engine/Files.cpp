/*
 * Writes, reads and keeps files through POSIX calls, and works out which folders hold the content
 * and the saved data. Failures come back as false, or as an empty path from the data-folder
 * lookup, with a message in error. A write or a kept-aside name becomes visible under its final
 * name first, then the folder is synced, and only then is the written listener told. The folder
 * lookups try their sources from the most specific to the most general and stop at the first
 * usable one.
 */
#include "engine/Files.h"

#include "engine/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace engine {

namespace fs = std::filesystem;

namespace {
// Reads errno when called, so it must run before any other call that can change errno, such as the
// close or unlink of a cleanup path.
std::string ErrnoText(const char* what, const fs::path& p) {
    return std::string(what) + " " + p.string() + ": " + std::strerror(errno);
}

// One write call may take fewer bytes than it was offered, so the loop moves on by what was taken
// until nothing is left. An interrupted call is simply repeated. Empty input succeeds without
// writing.
bool WriteFully(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// A new or renamed entry is part of the folder's own data, so syncing the file alone may not keep
// its name through a power loss. This is best effort: a folder that cannot be opened or synced is
// not reported.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
}  // namespace

void Files::SetWrittenListener(void (*listener)()) {
    writtenListener = listener;
}

void Files::NotifyWritten() {
    if (writtenListener) writtenListener();
}

bool Files::WriteAtomic(const fs::path& path, std::string_view bytes, std::string& error) {
    // A bare file name has an empty parent and means the current folder. The temporary file must
    // share the target's folder, because rename cannot cross file systems.
    fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    std::string hidden = std::string(".").append(path.filename().string()).append(".tmp-XXXXXX");
    std::string tmpl = (folder / hidden).string();
    // Fills in the six X's in place, so tmpl must be a writable buffer and names the real
    // temporary file from here on.
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0) {
        error = ErrnoText("cannot create a temporary file in", folder);
        return false;
    }
    // The data must reach the disk before the rename below; otherwise a crash could leave the
    // target's name on incomplete contents.
    bool ok = WriteFully(fd, bytes) && ::fsync(fd) == 0;
    if (!ok) error = ErrnoText("cannot write", tmpl);
    // The descriptor is closed even after a failed write, but a close error is reported only when
    // there is no earlier one to hide.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = ErrnoText("cannot close", tmpl);
    }
    if (ok && ::rename(tmpl.c_str(), path.c_str()) != 0) {
        ok = false;
        error = ErrnoText("cannot replace", path);
    }
    // On each failure that gets here the target still has its old contents; only the temporary
    // file has to go.
    if (!ok) {
        ::unlink(tmpl.c_str());
        return false;
    }
    SyncFolder(folder);
    NotifyWritten();
    return true;
}

bool Files::ReadAll(const fs::path& path, std::string& bytes, std::string& error, std::size_t maxBytes) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    if (ec) {
        error = "cannot read " + path.string() + ": " + ec.message();
        return false;
    }
    // Checked before the buffer is sized, so an oversized file costs no memory. The limit is
    // inclusive: with the default of 67,108,864 bytes, a file of exactly that size is read.
    if (size > maxBytes) {
        error = "file too large: " + path.string();
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = ErrnoText("cannot open", path);
        return false;
    }
    bytes.resize(size);
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    // Trims the buffer to what was really read, in case the file became shorter after its size was
    // taken.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return true;
}

bool Files::ReadPrefix(const fs::path& path, std::string& bytes, std::string& error, std::size_t maxBytes,
                       bool& truncated) {
    truncated = false;
    bytes.clear();
    // Without O_NONBLOCK, opening a named pipe that has no writer would hang here. O_NOCTTY keeps
    // a terminal device from becoming the controlling one.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        error = ErrnoText("cannot open", path);
        return false;
    }
    struct stat st {};
    // Asks the open descriptor rather than the path, so the answer holds for the very file that is
    // read below.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "cannot read " + path.string() + ": not a regular file";
        ::close(fd);
        return false;
    }
    // One byte more than asked tells a file that goes on from one that ends there.
    bytes.resize(maxBytes + 1);
    std::size_t got = 0;
    while (got < bytes.size()) {
        ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = ErrnoText("cannot read", path);
            ::close(fd);
            bytes.clear();
            return false;
        }
        // End of file before the buffer is full, so the file has no more than maxBytes.
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // With maxBytes 4 the buffer holds 5: a 4-byte file gives got 4 and is not truncated, while a
    // 6-byte file gives got 5, is truncated and is cut back to 4.
    truncated = got > maxBytes;
    bytes.resize(std::min(got, maxBytes));
    return true;
}

bool Files::KeepAside(const fs::path& path, const std::string& suffix, fs::path& keptAs, std::string& error) {
    const bool kept = KeepAsideUnder(path, suffix, keptAs, error);
    // Having nothing to keep is a success too, but leaves keptAs empty and notifies nobody.
    if (kept && !keptAs.empty()) NotifyWritten();
    return kept;
}

bool Files::KeepAsideUnder(const fs::path& path, const std::string& suffix, fs::path& keptAs, std::string& error) {
    keptAs.clear();
    struct stat original {};
    // lstat looks at the path itself, so a link is seen as a link and not as the file it leads to.
    if (::lstat(path.c_str(), &original) != 0) {
        if (errno == ENOENT) return true;
        error = ErrnoText("cannot inspect", path);
        return false;
    }
    if (!S_ISREG(original.st_mode)) return true;  // a link or a folder: writing at path leaves what it holds alone
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    // For "a.sav" and the suffix ".old" the names tried are "a.sav.old", "a.sav.old.1" and so on
    // to "a.sav.old.999".
    for (int i = 0; i < MAX_KEPT_ASIDE; ++i) {
        std::string name = path.string();
        name.append(suffix);
        if (i > 0) name.append(".").append(std::to_string(i));
        struct stat existing {};
        if (::lstat(name.c_str(), &existing) == 0) {
            // Equal device and inode numbers mean that both names are hard links to one file.
            if (existing.st_dev == original.st_dev && existing.st_ino == original.st_ino) {
                keptAs = name;  // kept by an earlier run that ended before it wrote a new file
                return true;
            }
            continue;
        }
        if (::link(path.c_str(), name.c_str()) == 0) {
            SyncFolder(folder);
            keptAs = name;
            return true;
        }
        // The name was taken between the lstat and the link; go on to the next one.
        if (errno == EEXIST) continue;
        // No hard links here (or none allowed): a copy, which also never writes over a name.
        std::error_code ec;
        if (fs::copy_file(path, name, fs::copy_options::none, ec)) {
            SyncFolder(folder);
            keptAs = name;
            return true;
        }
        if (ec == std::errc::file_exists) continue;
        error = "cannot keep " + path.string() + " as " + name + ": " + ec.message();
        return false;
    }
    error = "cannot keep " + path.string() + " aside: every name from " + path.filename().string() + suffix + " to " +
            path.filename().string() + suffix + "." + std::to_string(MAX_KEPT_ASIDE - 1) + " is taken";
    return false;
}

bool Files::EnsureWritableFolder(const fs::path& folder, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // ec is reused: is_directory sets it again, so the message gives a reason only when the system
    // reported one, and none when the path is merely something other than a folder.
    if (ec || !fs::is_directory(folder, ec)) {
        error = "cannot create the data folder " + folder.string() + (ec ? ": " + ec.message() : "");
        return false;
    }
    // Adding an entry to a folder needs search permission as well as write permission.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        error = ErrnoText("cannot write in the data folder", folder);
        return false;
    }
    return true;
}

fs::path ContentFolder::NextToExecutable(const fs::path& executable) {
    // Keeps an unknown program path empty; otherwise the result would be "share/curbside" relative
    // to the current folder. For "/usr/bin/game" the result is "/usr/share/curbside".
    if (executable.empty()) return {};
    return executable.parent_path().parent_path() / "share" / "curbside";
}

fs::path ContentFolder::Path() {
    if (!overridePath.empty()) return overridePath;
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("CURBSIDE_CONTENT_DIR"); env && *env) return fs::path(env);
    // An installed game carries its content beside it; the folder found is kept, as the program
    // does not move while it runs.
    static const fs::path installed = [] {
        std::error_code ec;
        fs::path candidate = NextToExecutable(fs::read_symlink("/proc/self/exe", ec));
        return !ec && !candidate.empty() && fs::is_directory(candidate, ec) ? candidate : fs::path();
    }();
    if (!installed.empty()) return installed;
    return fs::path(CURBSIDE_DEFAULT_CONTENT_DIR);
}

// Only picks the path: it neither creates the folder nor makes it the current one. The command
// line and CURBSIDE_DATA_DIR are taken as given, even when relative.
fs::path DataFolder::Resolve(const std::string& commandLineOverride, std::string& error) {
    if (!commandLineOverride.empty()) return fs::path(commandLineOverride);
    if (const char* env = std::getenv("CURBSIDE_DATA_DIR"); env && *env) return fs::path(env);
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        if (fs::path(xdg).is_absolute()) return fs::path(xdg) / "curbside";
        Log::Warning("[Files]: XDG_DATA_HOME is not an absolute path and is ignored");
    }
    const char* home = std::getenv("HOME");
    if (home && fs::path(home).is_absolute()) return fs::path(home) / ".local" / "share" / "curbside";
    // An empty HOME is reported as not set, since setting it is the remedy in both cases.
    error = std::string("no data folder: HOME is ") + (home && *home ? "not an absolute path" : "not set") +
            "; set HOME, XDG_DATA_HOME or CURBSIDE_DATA_DIR, or pass --data-dir";
    return {};
}

}  // namespace engine
