#include "core/save/DefaultSaveWrapper.h"

#include "core/save/SaveFileCodec.h"
#include "core/save/SaveFileKeeper.h"
#include "core/save/SaveFileSteps.h"
#include "core/save/SaveJson.h"
#include "core/save/Serializer.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <system_error>
#include <unordered_set>
#include <vector>

namespace curbside {

namespace fs = std::filesystem;
using Status = Serializer::LoadResult::Status;

namespace {
// A write killed half way leaves its temporary file behind; nothing else will ever read it.
void RemoveStaleTemporaries(const fs::path& target) {
    std::error_code ec;
    const std::string name = target.filename().string();
    const std::string prefixes[] = {"." + name + ".tmp-", "." + name + SaveFileKeeper::BACKUP_SUFFIX + ".tmp-"};
    for (const auto& entry : fs::directory_iterator(target.parent_path(), ec)) {
        const std::string entryName = entry.path().filename().string();
        for (const std::string& prefix : prefixes)
            if (entryName.rfind(prefix, 0) == 0 && entry.is_regular_file(ec) && fs::remove(entry.path(), ec))
                SaveFileSteps::Done("removed a leftover", entry.path());
    }
}

// What play goes on from when the save itself does not read whole: a good backup first, then the
// save's readable records, then the backup's, else a fresh game. A missing save with a backup is
// a recovery cut short (the damaged save was put aside and nothing written yet), not a first start.
enum class Source { Save, Backup, Fresh };

Source Choose(Status save, Status backup, bool backupBad) {
    if (backup == Status::Loaded && !backupBad) return Source::Backup;
    if (save == Status::Loaded) return Source::Save;
    if (backup == Status::Loaded) return Source::Backup;
    return Source::Fresh;
}

// Differ in exactly one of their four bytes, as a hash does after one byte of it was changed.
bool OneByteApart(std::int32_t a, std::int32_t b) {
    const auto difference = static_cast<std::uint32_t>(a) ^ static_cast<std::uint32_t>(b);
    // Counts the bytes of the XOR that are not zero. 0x11223344 and 0x11FF3344 give 0x00DD0000,
    // one byte, so true; equal hashes give 0 and so false.
    int bytes = 0;
    for (int shift = 0; shift < 32; shift += 8) bytes += ((difference >> shift) & 0xFFu) != 0;
    return bytes == 1;
}

std::unordered_set<std::int32_t> Hashes(const GlobalSave& save) {
    std::unordered_set<std::int32_t> hashes;
    for (const auto& container : save.saveObjects) hashes.insert(container->hash);
    return hashes;
}

// The backup's readable records that the save lacks while the save holds, in their place, a
// record the backup lacks with a hash one byte away. Only that pair tells a damaged hash from a
// record that was never saved in the first place, or a save that was started over since the
// backup (a deleted file, a clear start): those must not bring old progress back.
std::unordered_map<std::int32_t, std::string> LostRecords(const GlobalSave& save, const GlobalSave* backup) {
    std::unordered_map<std::int32_t, std::string> lost;
    if (!backup) return lost;
    const auto inSave = Hashes(save);
    const auto inBackup = Hashes(*backup);
    std::vector<std::int32_t> strays;
    for (std::int32_t hash : inSave)
        if (!inBackup.contains(hash)) strays.push_back(hash);
    for (const auto& container : backup->saveObjects) {
        if (inSave.contains(container->hash) || lost.contains(container->hash) ||
            !DefaultSaveWrapper::Reads(container->json))
            continue;
        for (std::int32_t stray : strays)
            if (OneByteApart(stray, container->hash)) {
                lost.emplace(container->hash, *container->json);
                break;
            }
    }
    return lost;
}
}  // namespace

bool DefaultSaveWrapper::Reads(const std::optional<std::string>& json) {
    // A missing text fails at once, and the depth is tested before the parser runs, so a text
    // nested deeper than MAX_DEPTH never reaches it.
    return json && SaveJson::NestingDepth(*json, SaveJson::MAX_DEPTH) <= SaveJson::MAX_DEPTH &&
           nlohmann::json::accept(*json);
}

std::optional<std::int32_t> DefaultSaveWrapper::FirstBadRecord(const GlobalSave& save) {
    for (const auto& container : save.saveObjects)
        if (!Reads(container->json)) return container->hash;
    return std::nullopt;
}

std::unique_ptr<GlobalSave> DefaultSaveWrapper::Load(const std::string& fileName) {
    if (!Serializer::IsPlainFileName(fileName)) return std::make_unique<GlobalSave>();
    const fs::path path = Serializer::PathInPDP(fileName);
    auto result = Serializer::BinaryDeserializeFromPath(path, false);
    if (result.status == Status::Unreadable || (result.status == Status::Loaded && !FirstBadRecord(*result.save)))
        return std::move(result.save);
    auto backup = Serializer::BinaryDeserializeFromPath(SaveFileKeeper::BackupOf(path), false);
    const bool backupBad = backup.status == Status::Loaded && FirstBadRecord(*backup.save);
    switch (Choose(result.status, backup.status, backupBad)) {
        case Source::Save:
            return std::move(result.save);
        case Source::Backup:
            return std::move(backup.save);
        case Source::Fresh:
            break;
    }
    return std::make_unique<GlobalSave>();
}

BaseSaveWrapper::Opened DefaultSaveWrapper::Open(const std::string& fileName) {
    if (!Serializer::IsPlainFileName(fileName)) return {std::make_unique<GlobalSave>(), {}};
    const fs::path path = Serializer::PathInPDP(fileName);
    const fs::path backupPath = SaveFileKeeper::BackupOf(path);
    auto result = Serializer::BinaryDeserializeFromPath(path, false);
    if (result.status == Status::Unreadable)
        return {nullptr, "the save " + path.string() + " cannot be read (" + result.error + ")"};
    WritePlan next;
    next.fileName = fileName;
    const std::optional<std::int32_t> bad =
        result.status == Status::Loaded ? FirstBadRecord(*result.save) : std::nullopt;
    if (bad) engine::Log::Warning("[Save Controller]: The record {0} in {1} does not read", *bad, path.string());
    auto backup = Serializer::BinaryDeserializeFromPath(backupPath, false);
    if (result.status == Status::Loaded && !bad) {
        RemoveStaleTemporaries(path);
        next.lost = LostRecords(*result.save, backup.status == Status::Loaded ? backup.save.get() : nullptr);
        SetPlan(std::move(next));
        return {std::move(result.save), {}};
    }

    // The save is missing, refused or damaged: the backup decides, so it must be known.
    if (backup.status == Status::Unreadable) {
        if (result.status != Status::Loaded)
            return {nullptr, "the save " + path.string() +
                                 (result.status == Status::Missing ? " is missing" : " is corrupt") +
                                 " and its backup " + backupPath.string() + " cannot be read (" + backup.error + ")"};
        next.backupBlocked = true;
        engine::Log::Warning("[Save Controller]: The backup {0} cannot be read ({1}); it is left as it is",
                             backupPath.string(), backup.error);
    }
    RemoveStaleTemporaries(path);
    const std::optional<std::int32_t> backupBad =
        backup.status == Status::Loaded ? FirstBadRecord(*backup.save) : std::nullopt;
    if (backupBad)
        engine::Log::Warning("[Save Controller]: The record {0} in the backup {1} does not read", *backupBad,
                             backupPath.string());
    const Source source = Choose(result.status, backup.status, backupBad.has_value());

    // Whatever is not played from and did not read is put aside; what is played from stays
    // until a write replaces it, so that a loadable file is there at every instant.
    if (source == Source::Save) {
        next.copyAsideFirst = true;
        engine::Log::Warning(
            "[Save Controller]: No good backup of {0}: play goes on from it, and the whole file "
            "is kept aside before it is first written over",
            path.string());
    } else if (result.status != Status::Missing) {
        KeepRefusedAside(path, next.blocked);
    }
    if (source == Source::Backup && backupBad) {
        next.backupAsideFirst = true;
    } else if (backup.status == Status::Refused || backupBad) {
        KeepRefusedAside(backupPath, next.backupBlocked);
    }

    switch (source) {
        case Source::Save:
            next.lost = LostRecords(*result.save, backup.status == Status::Loaded ? backup.save.get() : nullptr);
            SetPlan(std::move(next));
            return {std::move(result.save), {}};
        case Source::Backup:
            if (result.status == Status::Missing)
                engine::Log::Warning("[Save Controller]: There is no save {0}; play goes on from the backup {1}",
                                     path.string(), backupPath.string());
            else
                engine::Log::Warning("[Save Controller]: Play goes on from the backup {0}", backupPath.string());
            if (backupBad)
                engine::Log::Warning(
                    "[Save Controller]: The backup's record {0} is not used (it starts fresh when asked for); "
                    "the whole backup is kept aside before it is first written over",
                    *backupBad);
            SetPlan(std::move(next));
            return {std::move(backup.save), {}};
        case Source::Fresh:
            break;
    }
    SetPlan(std::move(next));
    return {std::make_unique<GlobalSave>(), {}};
}

// A file whose bytes were read and refused (or hold a record that does not read) goes to a free
// name beside it; when it cannot, it stays and is never written over (blocked).
void DefaultSaveWrapper::KeepRefusedAside(const fs::path& path, bool& blocked) {
    fs::path kept;
    std::string error;
    const bool isTheBackup = path.filename().string().ends_with(SaveFileKeeper::BACKUP_SUFFIX);
    if (SaveFileKeeper::KeepAside(path, SaveFileKeeper::Way::Move, kept, error)) {
        engine::Log::Warning(isTheBackup ? "[Save Controller]: The damaged backup was kept as {0}"
                                         : "[Save Controller]: The unreadable save was kept as {0}",
                             kept.string());
        return;
    }
    blocked = true;
    if (isTheBackup)
        engine::Log::Error(
            "[Save Controller]: The damaged backup {0} could not be kept aside ({1}); it will not be "
            "written over, so no new backup is kept in this run",
            path.string(), error);
    else
        engine::Log::Error(
            "[Save Controller]: The unreadable save {0} could not be kept aside ({1}); it will not "
            "be written over, so progress in this run is not saved",
            path.string(), error);
}

std::optional<BaseSaveWrapper::Recovered> DefaultSaveWrapper::Recover(std::int32_t hash, const std::string& fileName) {
    // The worker may be in PrepareWrite at the same time, and both change the plan.
    std::lock_guard lock(planMutex);
    auto found = plan.fileName == fileName ? plan.lost.find(hash) : plan.lost.end();
    if (found == plan.lost.end()) return std::nullopt;
    const fs::path path = Serializer::PathInPDP(fileName);
    Recovered recovered{std::move(found->second), SaveFileKeeper::BackupOf(path).string(), path.string()};
    // The text was moved out above, so the entry must go; a second request for this hash then
    // finds nothing.
    plan.lost.erase(found);
    // If two records are recovered, one before and one after the write that made the copy,
    // keptAside stops the second from asking for another copy.
    if (!plan.keptAside) plan.copyAsideFirst = true;
    return recovered;
}

void DefaultSaveWrapper::SetPlan(WritePlan next) {
    std::lock_guard lock(planMutex);
    plan = std::move(next);
}

bool DefaultSaveWrapper::Save(const GlobalSave& globalSave, const std::string& fileName) {
    // Takes the same path as the worker's writes, so the plan is followed here too.
    return SaveEncoded(SaveFileCodec::Encode(globalSave), fileName);
}

void DefaultSaveWrapper::Delete(const std::string& fileName) {
    if (!Serializer::IsPlainFileName(fileName)) return;
    // A missing save is played on from its backup, so the backup goes too, and first: a kill
    // between the two leaves the save, never the older progress alone.
    Serializer::DeleteFileAtPath(SaveFileKeeper::BackupOf(Serializer::PathInPDP(fileName)));
    Serializer::DeleteFileAtPDP(fileName);
}

// Runs on the worker, right before the bytes replace the opened file.
bool DefaultSaveWrapper::PrepareWrite(const fs::path& path, const std::string& fileName) {
    std::lock_guard lock(planMutex);
    if (plan.fileName != fileName) return true;
    if (plan.blocked) {
        engine::Log::Error(
            "[Save Controller]: The save was not written: {0} is an unreadable save that could not "
            "be kept aside",
            path.string());
        return false;
    }
    std::string error;
    if (plan.copyAsideFirst) {
        fs::path kept;
        if (!SaveFileKeeper::KeepAside(path, SaveFileKeeper::Way::Copy, kept, error)) {
            engine::Log::Error("[Save Controller]: The save was not written: {0} could not be kept aside first ({1})",
                               path.string(), error);
            return false;
        }
        engine::Log::Warning("[Save Controller]: The save with a damaged record was kept as {0}", kept.string());
        plan.copyAsideFirst = false;
        plan.keptAside = true;
    }
    if (plan.backupAsideFirst) {
        fs::path kept;
        const fs::path backup = SaveFileKeeper::BackupOf(path);
        plan.backupAsideFirst = false;
        if (SaveFileKeeper::KeepAside(backup, SaveFileKeeper::Way::Copy, kept, error)) {
            engine::Log::Warning("[Save Controller]: The backup with a damaged record was kept as {0}", kept.string());
        } else {
            plan.backupBlocked = true;
            engine::Log::Error(
                "[Save Controller]: The backup {0} could not be kept aside ({1}); it is not replaced in this run",
                backup.string(), error);
        }
    }
    if (plan.backupBlocked) return true;
    if (!SaveFileKeeper::KeepBackup(path, error))
        engine::Log::Warning("[Save Controller]: The backup of {0} was not renewed: {1}", path.string(), error);
    return true;
}

bool DefaultSaveWrapper::SaveEncoded(std::string_view bytes, const std::string& fileName) {
    if (!Serializer::IsPlainFileName(fileName)) return false;
    const fs::path path = Serializer::PathInPDP(fileName);
    // The order matters: when PrepareWrite returns false, the bytes are not written and the old
    // file stays.
    return PrepareWrite(path, fileName) && Serializer::WriteBytesToPath(bytes, path);
}

}  // namespace curbside
