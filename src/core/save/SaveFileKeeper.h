#pragma once
// Keeps copies of the save beside it: a corrupt file is put aside under a name that is free, so
// that no bad file ever replaces another one, and the last good file is kept as "<name>.bak"
// before each write replaces it. Every step is a rename or a hard link inside the data folder,
// so a crash at any point leaves complete files only.

#include <filesystem>
#include <string>

namespace curbside {

class SaveFileKeeper {
public:
    static constexpr const char* CORRUPT_SUFFIX = ".corrupt";
    static constexpr const char* BACKUP_SUFFIX = ".bak";
    // "<name>.corrupt", then "<name>.corrupt.1" up to this number.
    static constexpr int MAX_NUMBERED = 99;

    enum class Way { Move, Copy };

    // Puts the file at path aside as "<path>.corrupt", or the first free numbered name, never
    // replacing anything there. Move takes it away from path, Copy leaves it in place.
    static bool KeepAside(const std::filesystem::path& path, Way way, std::filesystem::path& kept, std::string& error);
    // Makes "<path>.bak" the file now at path, replacing the older backup in one rename. Nothing
    // to do (true) when there is no file at path.
    static bool KeepBackup(const std::filesystem::path& path, std::string& error);
    static std::filesystem::path BackupOf(const std::filesystem::path& path);
};

}  // namespace curbside
