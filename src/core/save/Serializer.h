#pragma once
// File operations of the save: the binary form of a GlobalSave in the data folder. Decoding is
// done by SaveFileCodec; everything here is about paths and files.

#include "core/save/GlobalSave.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace curbside {

class Serializer {
public:
    enum class SerializeType { Binary = 0 };

    struct LoadResult {
        // Unreadable: the file is there but its bytes could not be read (permissions, an I/O
        // error, not a plain file); nothing is known about them. Refused: the bytes were read
        // and do not decode, so the file is corrupt.
        enum class Status { Loaded, Missing, Unreadable, Refused };
        Status status = Status::Missing;
        std::unique_ptr<GlobalSave> save;  // never null: a fresh container unless Loaded
        std::string error;                 // why an existing file was not loaded
    };

    // A save file larger than this is not read; ours are a few kilobytes.
    static constexpr std::size_t MAX_FILE_BYTES = 16u << 20;

    static void Initialise();
    // The data folder followed by "/"; empty before Initialise.
    static std::string PersistentDataPath();

    // Names inside the data folder must be plain file names: no folder part, not "." or "..".
    static bool IsPlainFileName(std::string_view fileName);

    static LoadResult DeserializeFromPDP(const std::string& fileName, SerializeType type = SerializeType::Binary,
                                         const std::string& secureKey = "", bool logIfFileNotExists = false);
    static bool SerializeToPDP(const GlobalSave& globalSave, const std::string& fileName,
                               SerializeType type = SerializeType::Binary, const std::string& secureKey = "");
    static LoadResult BinaryDeserializeFromPath(const std::filesystem::path& path, bool logIfFileNotExists);
    static bool BinarySerializeToPath(const GlobalSave& globalSave, const std::filesystem::path& path);
    // Replaces the file atomically: a crash mid-write leaves the old file or the new one.
    static bool WriteBytesToPath(std::string_view bytes, const std::filesystem::path& path);

    static bool FileExistsAtPDP(const std::string& fileName);
    static bool FileExistsAtPath(const std::filesystem::path& path);
    static bool FileExistsAtPath(const std::string& folder, const std::string& fileName);
    static bool DeleteFileAtPDP(const std::string& fileName);
    static bool DeleteFileAtPath(const std::filesystem::path& path);
    static bool DeleteFileAtPath(const std::string& folder, const std::string& fileName);
    // The whole file as text; empty (and a log line) when it cannot be read.
    static std::string LoadTextFileAtPath(const std::filesystem::path& path);

    static std::filesystem::path PathInPDP(const std::string& fileName);
    static void ResetStatics();

private:
    // Loaded when all of the file's bytes are in bytes; otherwise why not, in error.
    static LoadResult::Status ReadWhole(const std::filesystem::path& path, const std::filesystem::file_status& status,
                                        std::string& bytes, std::string& error);
};

}  // namespace curbside
