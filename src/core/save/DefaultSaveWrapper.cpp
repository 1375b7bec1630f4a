/*
 * Opens, repairs and writes the save file around one WritePlan guarded by planMutex. Open reads
 * the file, chooses what to play from (the file, its backup or a fresh save) and stores the plan.
 * Recover hands lost records out of that plan and may ask for a copy of the file, and SaveEncoded
 * goes through PrepareWrite, which carries the plan out before the bytes are written. The plan
 * counts only for the file name it was made for: another name is written without a copy aside or a
 * backup. Load falls back to the backup in a similar way but leaves the plan alone.
 */
#include "core/save/DefaultSaveWrapper.h"

#include "core/save/SaveFileCodec.h"
#include "core/save/SaveFileKeeper.h"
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
    // For a target named save the first prefix is ".save.tmp-". Names must begin with a prefix, so
    // the save itself, which has no leading dot, is not matched.
    const std::string prefixes[] = {"." + name + ".tmp-", "." + name + SaveFileKeeper::BACKUP_SUFFIX + ".tmp-"};
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(target.parent_path(), ec)) {
        const std::string entryName = entry.path().filename().string();
        for (const std::string& prefix : prefixes)
            if (entryName.rfind(prefix, 0) == 0 && entry.is_regular_file(ec)) fs::remove(entry.path(), ec);
    }
}

// The backup, when it reads whole: every record included.
std::unique_ptr<GlobalSave> ReadBackup(const fs::path& path) {
    const fs::path backup = SaveFileKeeper::BackupOf(path);
    auto result = Serializer::BinaryDeserializeFromPath(backup, false);
    if (result.status != Status::Loaded) return nullptr;
    if (auto bad = DefaultSaveWrapper::FirstBadRecord(*result.save)) {
        engine::Log::Warning("[Save Controller]: The backup {0} is not used either: its record {1} does not read",
                             backup.string(), *bad);
        return nullptr;
    }
    return std::move(result.save);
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
std::unordered_map<std::int32_t, std::string> LostRecords(const GlobalSave& save, const fs::path& path) {
    std::unordered_map<std::int32_t, std::string> lost;
    auto backup = Serializer::BinaryDeserializeFromPath(SaveFileKeeper::BackupOf(path), false);
    if (backup.status != Status::Loaded) return lost;
    const auto inSave = Hashes(save);
    const auto inBackup = Hashes(*backup.save);
    // Strays are hashes that only the save has. If the save holds A' and B and the backup A and B,
    // A' is the stray, and A counts as lost when the two are one byte apart. Without strays
    // nothing is lost.
    std::vector<std::int32_t> strays;
    for (std::int32_t hash : inSave)
        if (!inBackup.contains(hash)) strays.push_back(hash);
    for (const auto& container : backup.save->saveObjects) {
        // Reads also proves that the text is there, which the dereference below relies on. When a
        // hash occurs twice in the backup, the first record that qualifies is kept.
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
    // The status is tested before the save is dereferenced. Without a good backup the result is
    // returned as it was read, a bad record included.
    if (result.status == Status::Refused || (result.status == Status::Loaded && FirstBadRecord(*result.save)))
        if (auto backup = ReadBackup(path)) return backup;
    return std::move(result.save);
}

BaseSaveWrapper::Opened DefaultSaveWrapper::Open(const std::string& fileName) {
    // A name that is not plain gets a fresh save and no plan. SaveEncoded refuses the same name,
    // so such a save is never written.
    if (!Serializer::IsPlainFileName(fileName)) return {std::make_unique<GlobalSave>(), {}};
    const fs::path path = Serializer::PathInPDP(fileName);
    auto result = Serializer::BinaryDeserializeFromPath(path, false);
    // This return comes before the clean-up and SetPlan, so the folder and any earlier plan stay
    // as they were.
    if (result.status == Status::Unreadable)
        return {nullptr, "the save " + path.string() + " cannot be read (" + result.error + ")"};
    RemoveStaleTemporaries(path);
    WritePlan next;
    next.fileName = fileName;
    std::unique_ptr<GlobalSave> save = std::move(result.save);
    std::optional<std::int32_t> bad = result.status == Status::Loaded ? FirstBadRecord(*save) : std::nullopt;
    if (bad) engine::Log::Warning("[Save Controller]: The record {0} in {1} does not read", *bad, path.string());
    bool playsFromTheFile = result.status == Status::Loaded;
    if (result.status == Status::Refused || bad) {
        // A null result has two meanings. With a bad record it means that the decoded file is
        // played from as it is; after a refusal it means that there is no backup either, and a
        // fresh save is made.
        auto chosen = OpenRefused(path, bad.has_value(), next);
        playsFromTheFile = bad && !chosen;
        if (!playsFromTheFile) save = chosen ? std::move(chosen) : std::make_unique<GlobalSave>();
    }
    // Lost records are looked for only when play goes on from the file itself. Here a backup that
    // ReadBackup turned down for one bad record can still give its readable ones.
    if (playsFromTheFile) next.lost = LostRecords(*save, path);
    // Replaces the whole plan, so lost records that were not handed out and the flags of an
    // earlier Open are gone.
    SetPlan(std::move(next));
    return {std::move(save), {}};
}

// The backup when it reads, with the refused file put aside; a file whose bytes decode but
// hold a bad record is played from when there is no good backup (null), and copied aside once
// before it is first written over.
std::unique_ptr<GlobalSave> DefaultSaveWrapper::OpenRefused(const fs::path& path, bool decoded, WritePlan& next) {
    auto backup = ReadBackup(path);
    // Returns before the move below, because this file must stay in place: it is still the save
    // being played.
    if (decoded && !backup) {
        next.copyAsideFirst = true;
        engine::Log::Warning(
            "[Save Controller]: No good backup of {0}: play goes on from it, and the whole file "
            "is kept aside before it is first written over",
            path.string());
        return nullptr;
    }
    fs::path kept;
    std::string error;
    if (SaveFileKeeper::KeepAside(path, SaveFileKeeper::Way::Move, kept, error)) {
        engine::Log::Warning("[Save Controller]: The unreadable save was kept as {0}", kept.string());
    } else {
        // Play still goes on, from the backup or a fresh save, but PrepareWrite turns down each
        // write to this name until another Open sets a new plan.
        next.blocked = true;
        engine::Log::Error(
            "[Save Controller]: The unreadable save {0} could not be kept aside ({1}); it will not "
            "be written over, so progress in this run is not saved",
            path.string(), error);
    }
    if (backup)
        engine::Log::Warning("[Save Controller]: Play goes on from the backup {0}",
                             SaveFileKeeper::BackupOf(path).string());
    return backup;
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
    Serializer::DeleteFileAtPDP(fileName);
}

// Runs on the worker, right before the bytes replace the opened file.
bool DefaultSaveWrapper::PrepareWrite(const fs::path& path, const std::string& fileName) {
    // Held during the file copies as well, so an Open or Recover that needs the plan waits until
    // they are done.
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
            // copyAsideFirst stays up after a failure, so the next write tries the copy again
            // before anything is replaced.
            return false;
        }
        engine::Log::Warning("[Save Controller]: The save with a damaged record was kept as {0}", kept.string());
        plan.copyAsideFirst = false;
        plan.keptAside = true;
    }
    // A backup that cannot be renewed costs only a warning and the write goes on, unlike the
    // failed copy above.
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
