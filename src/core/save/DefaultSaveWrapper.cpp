#include "core/save/DefaultSaveWrapper.h"

#include "core/save/SaveFileCodec.h"
#include "core/save/SaveFileKeeper.h"
#include "core/save/SaveJson.h"
#include "core/save/Serializer.h"
#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <system_error>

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
}  // namespace

std::optional<std::int32_t> DefaultSaveWrapper::FirstBadRecord(const GlobalSave& save) {
    for (const auto& container : save.saveObjects) {
        const auto& json = container->json;
        if (!json || SaveJson::NestingDepth(*json, SaveJson::MAX_DEPTH) > SaveJson::MAX_DEPTH ||
            !nlohmann::json::accept(*json))
            return container->hash;
    }
    return std::nullopt;
}

std::unique_ptr<GlobalSave> DefaultSaveWrapper::Load(const std::string& fileName) {
    if (!Serializer::IsPlainFileName(fileName)) return std::make_unique<GlobalSave>();
    const fs::path path = Serializer::PathInPDP(fileName);
    auto result = Serializer::BinaryDeserializeFromPath(path, false);
    if (result.status == Status::Refused || (result.status == Status::Loaded && FirstBadRecord(*result.save)))
        if (auto backup = ReadBackup(path)) return backup;
    return std::move(result.save);
}

BaseSaveWrapper::Opened DefaultSaveWrapper::Open(const std::string& fileName) {
    if (!Serializer::IsPlainFileName(fileName)) return {std::make_unique<GlobalSave>(), {}};
    const fs::path path = Serializer::PathInPDP(fileName);
    auto result = Serializer::BinaryDeserializeFromPath(path, false);
    if (result.status == Status::Unreadable)
        return {nullptr, "the save " + path.string() + " cannot be read (" + result.error + ")"};
    RemoveStaleTemporaries(path);
    WritePlan next{fileName};
    std::unique_ptr<GlobalSave> save = std::move(result.save);
    std::optional<std::int32_t> bad = result.status == Status::Loaded ? FirstBadRecord(*save) : std::nullopt;
    if (bad) engine::Log::Warning("[Save Controller]: The record {0} in {1} does not read", *bad, path.string());
    if (result.status == Status::Refused || bad) {
        auto chosen = OpenRefused(path, bad.has_value(), next);
        if (chosen || !bad) save = chosen ? std::move(chosen) : std::make_unique<GlobalSave>();
    }
    SetPlan(std::move(next));
    return {std::move(save), {}};
}

// The backup when it reads, with the refused file put aside; a file whose bytes decode but
// hold a bad record is played from when there is no good backup (null), and copied aside once
// before it is first written over.
std::unique_ptr<GlobalSave> DefaultSaveWrapper::OpenRefused(const fs::path& path, bool decoded, WritePlan& next) {
    auto backup = ReadBackup(path);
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

void DefaultSaveWrapper::SetPlan(WritePlan next) {
    std::lock_guard lock(planMutex);
    plan = std::move(next);
}

bool DefaultSaveWrapper::Save(const GlobalSave& globalSave, const std::string& fileName) {
    return SaveEncoded(SaveFileCodec::Encode(globalSave), fileName);
}

void DefaultSaveWrapper::Delete(const std::string& fileName) {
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
        engine::Log::Warning("[Save Controller]: The save with a record that does not read was kept as {0}",
                             kept.string());
        plan.copyAsideFirst = false;
    }
    if (!SaveFileKeeper::KeepBackup(path, error))
        engine::Log::Warning("[Save Controller]: The backup of {0} was not renewed: {1}", path.string(), error);
    return true;
}

bool DefaultSaveWrapper::SaveEncoded(std::string_view bytes, const std::string& fileName) {
    if (!Serializer::IsPlainFileName(fileName)) return false;
    const fs::path path = Serializer::PathInPDP(fileName);
    return PrepareWrite(path, fileName) && Serializer::WriteBytesToPath(bytes, path);
}

}  // namespace curbside
