#pragma once
// File helpers that keep data safe: a write goes to a temporary file in the same folder, is
// flushed and fsynced, then renamed over the target, so a crash mid-write leaves either the old
// file or the new one, never a torn one.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Files {
public:
    // On failure returns false and sets error to a message naming the path.
    static bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes, std::string& error);
    static bool ReadAll(const std::filesystem::path& path, std::string& bytes, std::string& error,
                        std::size_t maxBytes = 64u << 20);
    // At most maxBytes of a regular file (following links); truncated tells whether more follows.
    static bool ReadPrefix(const std::filesystem::path& path, std::string& bytes, std::string& error,
                           std::size_t maxBytes, bool& truncated);
    // Keeps the regular file at path under the first free name of path + suffix, path + suffix +
    // ".1", ".2" …, as a hard link (a copy where the file system has none), so that the file
    // stays at path too and can be replaced there. Never writes over a name in use; a file that
    // is already kept under one of those names is not kept again. keptAs: the name, or empty when
    // there is nothing at path to keep (missing, or not a regular file). False (error names the
    // path) when it cannot be kept.
    static bool KeepAside(const std::filesystem::path& path, const std::string& suffix, std::filesystem::path& keptAs,
                          std::string& error);
    static constexpr int MAX_KEPT_ASIDE = 1000;
    // Creates the folder and its parents, and checks that a file can be written in it.
    static bool EnsureWritableFolder(const std::filesystem::path& folder, std::string& error);
    // Told after every file these helpers have written or kept aside: where the files live in
    // memory first (a browser page), the platform copies them to lasting storage then. Null: none.
    static void SetWrittenListener(void (*listener)());

private:
    static bool KeepAsideUnder(const std::filesystem::path& path, const std::string& suffix,
                               std::filesystem::path& keptAs, std::string& error);
    static void NotifyWritten();
    static inline void (*writtenListener)() = nullptr;
};

// The persistent data folder: --data-dir, else CURBSIDE_DATA_DIR, else $XDG_DATA_HOME/curbside,
// else ~/.local/share/curbside. A relative XDG_DATA_HOME is ignored, as the XDG base-directory rules
// ask; without any of them and without an absolute HOME there is no folder to use: the result is
// empty and error says what to set, rather than a folder relative to wherever the game was started.
class DataFolder {
public:
    static std::filesystem::path Resolve(const std::string& commandLineOverride, std::string& error);
    static const std::filesystem::path& Path() { return current; }
    static void Set(std::filesystem::path folder) { current = std::move(folder); }

private:
    static inline std::filesystem::path current;
};

// The authored content (levels, tuning records): $CURBSIDE_CONTENT_DIR when set, else the
// installed content next to the program (<folder of the executable>/../share/curbside, as
// `cmake --install` lays it out) when that folder exists, else the content folder of the source
// tree the program was built from.
class ContentFolder {
public:
    static std::filesystem::path Path();
    // Where an installed program at that path keeps its content.
    static std::filesystem::path NextToExecutable(const std::filesystem::path& executable);
    static void Set(std::filesystem::path folder) { overridePath = std::move(folder); }
    static void ResetStatics() { overridePath.clear(); }

private:
    static inline std::filesystem::path overridePath;
};

}  // namespace engine
