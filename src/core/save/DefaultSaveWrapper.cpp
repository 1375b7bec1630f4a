#include "core/save/DefaultSaveWrapper.h"

#include "core/save/SaveFileCodec.h"
#include "core/save/Serializer.h"
#include "engine/Log.h"

#include <filesystem>
#include <system_error>

namespace curbside {

namespace fs = std::filesystem;

namespace {
// A write killed half way leaves its temporary file behind; nothing else will ever read it.
void RemoveStaleTemporaries(const fs::path& target) {
    std::error_code ec;
    std::string prefix = ".";
    prefix += target.filename().string();
    prefix += ".tmp-";
    for (const auto& entry : fs::directory_iterator(target.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && entry.is_regular_file(ec)) fs::remove(entry.path(), ec);
    }
}

void KeepUnreadable(const fs::path& path) {
    fs::path kept = path;
    kept += DefaultSaveWrapper::CORRUPT_SUFFIX;
    std::error_code ec;
    fs::rename(path, kept, ec);
    if (ec)
        engine::Log::Error("[Save Controller]: The unreadable save could not be kept as {0}: {1}", kept.string(),
                           ec.message());
    else
        engine::Log::Warning("[Save Controller]: The unreadable save was kept as {0}", kept.string());
}
}  // namespace

std::unique_ptr<GlobalSave> DefaultSaveWrapper::Load(const std::string& fileName) {
    if (!Serializer::IsPlainFileName(fileName)) return std::make_unique<GlobalSave>();
    const fs::path path = Serializer::PathInPDP(fileName);
    RemoveStaleTemporaries(path);
    auto result = Serializer::BinaryDeserializeFromPath(path, false);
    if (result.status == Serializer::LoadResult::Status::Unreadable) KeepUnreadable(path);
    return std::move(result.save);
}

void DefaultSaveWrapper::Save(const GlobalSave& globalSave, const std::string& fileName) {
    SaveEncoded(SaveFileCodec::Encode(globalSave), fileName);
}

void DefaultSaveWrapper::Delete(const std::string& fileName) {
    Serializer::DeleteFileAtPDP(fileName);
}

bool DefaultSaveWrapper::SaveEncoded(std::string_view bytes, const std::string& fileName) {
    if (!Serializer::IsPlainFileName(fileName)) return false;
    return Serializer::WriteBytesToPath(bytes, Serializer::PathInPDP(fileName));
}

}  // namespace curbside
