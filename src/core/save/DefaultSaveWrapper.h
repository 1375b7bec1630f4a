#pragma once
// The file "save" in the data folder, in the binary form, written atomically from the worker.
// Before each write the file it replaces is kept as "save.bak". A file whose bytes were read and
// refused is put aside as "save.corrupt" (or the first free "save.corrupt.N"), a refused backup
// likewise as "save.bak.corrupt", and play goes on from "save.bak" when that reads, else from a
// fresh container; what cannot be put aside is never written over. A missing save with a backup
// beside it plays on from the backup: that is what a recovery cut short by a kill leaves, so a
// loadable file is there at every step of one. A file that cannot be read at all (the save, or
// the backup when it is needed) is left alone and not played from.
// A record whose name hash was damaged is missing from a file that reads: it is handed out from
// "save.bak" instead (read once, when the file is opened) and the file is kept aside.

#include "core/save/BaseSaveWrapper.h"

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace curbside {

class DefaultSaveWrapper : public BaseSaveWrapper {
public:
    static constexpr const char* CORRUPT_SUFFIX = ".corrupt";
    static constexpr const char* BACKUP_SUFFIX = ".bak";

    std::unique_ptr<GlobalSave> Load(const std::string& fileName) override;
    Opened Open(const std::string& fileName) override;
    std::optional<Recovered> Recover(std::int32_t hash, const std::string& fileName) override;
    bool Save(const GlobalSave& globalSave, const std::string& fileName) override;
    void Delete(const std::string& fileName) override;
    bool UseThreads() override { return true; }
    bool SaveEncoded(std::string_view bytes, const std::string& fileName) override;

    // The hash of the first record whose stored text does not read as JSON.
    static std::optional<std::int32_t> FirstBadRecord(const GlobalSave& save);
    // True when a stored text is there, not too deep and JSON.
    static bool Reads(const std::optional<std::string>& json);

private:
    // How the file that was opened is written; the worker reads it, Open sets it.
    struct WritePlan {
        std::string fileName;
        bool copyAsideFirst = false;    // it holds a bad record: keep the whole file before replacing it
        bool blocked = false;           // a refused file that could not be put aside stays where it is
        bool keptAside = false;         // it has been kept aside once already
        bool backupAsideFirst = false;  // play goes on from a backup with a bad record: copy it aside first
        bool backupBlocked = false;     // the backup is a damaged or unreadable file left in place: never replaced
        // Texts from the backup of records the file lost, by hash; handed out once each.
        std::unordered_map<std::int32_t, std::string> lost;
    };

    static void KeepRefusedAside(const std::filesystem::path& path, bool& blocked);
    void SetPlan(WritePlan plan);
    bool PrepareWrite(const std::filesystem::path& path, const std::string& fileName);

    std::mutex planMutex;
    WritePlan plan;
};

}  // namespace curbside
