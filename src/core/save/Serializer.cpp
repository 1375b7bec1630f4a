/*
 * Turns a file name into a path under the data folder, then loads, writes, checks or deletes the
 * file there. A load goes through the form and name checks, the joined path, a size-checked read
 * of the whole file and SaveFileCodec, and each way it can fail ends in a status beside a fresh
 * GlobalSave. A save runs the other way: encode, then an atomic write. The folder prefix is the
 * one piece of shared state, guarded by a mutex, and Initialise has to set it before names resolve
 * into the data folder.
 */
#include "core/save/Serializer.h"

#include "core/save/SaveFileCodec.h"
#include "core/save/SaveFileSteps.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Statics.h"

#include <mutex>
#include <system_error>

namespace curbside {

namespace fs = std::filesystem;

namespace {
// The worker thread joins paths too, while the main thread may initialise again.
struct PathState {
    std::mutex mutex;
    std::string persistentDataPath;
};
PathState& Paths() {
    static PathState state;
    return state;
}

// Pairs a failure status with an empty save, so that callers can use the result's save without a
// null check.
Serializer::LoadResult Fresh(Serializer::LoadResult::Status status, std::string error = {}) {
    return {status, std::make_unique<GlobalSave>(), std::move(error)};
}

bool SupportedForm(Serializer::SerializeType type, const std::string& secureKey) {
    if (type == Serializer::SerializeType::Binary && secureKey.empty()) return true;
    engine::Log::Error("[Serializer]: Only the binary form without a key is supported");
    return false;
}
}  // namespace

ENGINE_REGISTER_STATICS(Serializer);

void Serializer::Initialise() {
    std::string path = engine::DataFolder::Path().string();
    // PathInPDP joins by plain string concatenation, so the prefix must end in a slash: "/data"
    // becomes "/data/", and "a.sav" then gives "/data/a.sav". An empty path stays empty rather
    // than turning into the root.
    if (!path.empty() && path.back() != '/') path += '/';
    std::lock_guard lock(Paths().mutex);
    Paths().persistentDataPath = std::move(path);
}

std::string Serializer::PersistentDataPath() {
    std::lock_guard lock(Paths().mutex);
    // The copy is made while the lock is held; a reference would outlive the lock and could be
    // read during a later Initialise.
    return Paths().persistentDataPath;
}

void Serializer::ResetStatics() {
    std::lock_guard lock(Paths().mutex);
    Paths().persistentDataPath.clear();
}

fs::path Serializer::PathInPDP(const std::string& fileName) {
    std::lock_guard lock(Paths().mutex);
    return fs::path(Paths().persistentDataPath + fileName);
}

bool Serializer::IsPlainFileName(std::string_view fileName) {
    const bool plain = !fileName.empty() && fileName != "." && fileName != ".." &&
                       fileName.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
    if (!plain) engine::Log::Error("[Serializer]: \"{0}\" is not a plain file name", fileName);
    return plain;
}

Serializer::LoadResult Serializer::DeserializeFromPDP(const std::string& fileName, SerializeType type,
                                                      const std::string& secureKey, bool logIfFileNotExists) {
    if (!SupportedForm(type, secureKey)) return Fresh(LoadResult::Status::Unreadable, "unsupported form");
    // A name that is not plain is reported as Missing, the same status as a file that is not
    // there.
    if (!IsPlainFileName(fileName)) return Fresh(LoadResult::Status::Missing);
    return BinaryDeserializeFromPath(PathInPDP(fileName), logIfFileNotExists);
}

bool Serializer::SerializeToPDP(const GlobalSave& globalSave, const std::string& fileName, SerializeType type,
                                const std::string& secureKey) {
    if (!SupportedForm(type, secureKey) || !IsPlainFileName(fileName)) return false;
    return BinarySerializeToPath(globalSave, PathInPDP(fileName));
}

Serializer::LoadResult Serializer::BinaryDeserializeFromPath(const fs::path& path, bool logIfFileNotExists) {
    std::error_code ec;
    // A query that fails for a reason other than absence does not give not_found, so it goes on to
    // ReadWhole, which reports Unreadable instead of Missing.
    const fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found) {
        if (logIfFileNotExists) engine::Log::Warning("File at path : \"{0}\" does not exist.", path.string());
        return Fresh(LoadResult::Status::Missing);
    }
    std::string bytes, error;
    // Despite its name, this holds Loaded after a good read. A null save below therefore means
    // either the read's own status or Refused from decoding, never Loaded.
    LoadResult::Status failure = ReadWhole(path, status, bytes, error);
    std::unique_ptr<GlobalSave> save;
    if (failure == LoadResult::Status::Loaded) {
        save = SaveFileCodec::Decode(bytes, error);
        if (!save) failure = LoadResult::Status::Refused;
    }
    if (!save) {
        engine::Log::Error("[Save Controller]: {0} could not be read: {1}", path.string(), error);
        return Fresh(failure, error);
    }
    return {LoadResult::Status::Loaded, std::move(save), {}};
}

Serializer::LoadResult::Status Serializer::ReadWhole(const fs::path& path, const fs::file_status& status,
                                                     std::string& bytes, std::string& error) {
    using Status = LoadResult::Status;
    if (status.type() != fs::file_type::regular) {
        error = "it is not a file";
        return Status::Unreadable;
    }
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) {
        error = ec.message();
        return Status::Unreadable;
    }
    // Our own limit, decided without reading: such a file is refused, not unreadable.
    if (size > MAX_FILE_BYTES) {
        // The limit is inclusive: a file of exactly 16777216 bytes is still read.
        error = "the file is larger than " + std::to_string(MAX_FILE_BYTES) + " bytes";
        return Status::Refused;
    }
    if (!engine::Files::ReadAll(path, bytes, error, MAX_FILE_BYTES)) return Status::Unreadable;
    // A read cut short by an I/O error says nothing about the bytes on the disk.
    if (bytes.size() != size) {
        error = "only " + std::to_string(bytes.size()) + " of its " + std::to_string(size) + " bytes could be read";
        return Status::Unreadable;
    }
    return Status::Loaded;
}

bool Serializer::BinarySerializeToPath(const GlobalSave& globalSave, const fs::path& path) {
    // The encoded temporary lives until the call returns, which covers the whole synchronous
    // write.
    return WriteBytesToPath(SaveFileCodec::Encode(globalSave), path);
}

bool Serializer::WriteBytesToPath(std::string_view bytes, const fs::path& path) {
    std::string error;
    if (engine::Files::WriteAtomic(path, bytes, error)) {
        SaveFileSteps::Done("written", path);
        return true;
    }
    engine::Log::Error("[Save Controller]: The save was not written: {0}", error);
    return false;
}

bool Serializer::FileExistsAtPDP(const std::string& fileName) {
    return IsPlainFileName(fileName) && FileExistsAtPath(PathInPDP(fileName));
}

bool Serializer::FileExistsAtPath(const fs::path& path) {
    // With an error code the query does not throw; a path that cannot be examined counts as not
    // existing, as does a directory.
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool Serializer::FileExistsAtPath(const std::string& folder, const std::string& fileName) {
    return FileExistsAtPath(fs::path(folder + "/" + fileName));
}

bool Serializer::DeleteFileAtPDP(const std::string& fileName) {
    return IsPlainFileName(fileName) && DeleteFileAtPath(PathInPDP(fileName));
}

bool Serializer::DeleteFileAtPath(const fs::path& path) {
    std::error_code ec;
    // Removing a file that is not there returns false without setting ec, so that case logs
    // nothing; a real failure returns false and is logged.
    bool removed = fs::remove(path, ec);
    if (removed) SaveFileSteps::Done("removed", path);
    if (ec) engine::Log::Error("[Serializer]: {0} could not be deleted: {1}", path.string(), ec.message());
    return removed;
}

bool Serializer::DeleteFileAtPath(const std::string& folder, const std::string& fileName) {
    return DeleteFileAtPath(fs::path(folder + "/" + fileName));
}

std::string Serializer::LoadTextFileAtPath(const fs::path& path) {
    std::string text, error;
    if (!engine::Files::ReadAll(path, text, error, MAX_FILE_BYTES)) {
        engine::Log::Error("[Serializer]: {0}", error);
        return {};
    }
    return text;
}

}  // namespace curbside
