#pragma once
// Where the save goes. The wrapper in use is exchangeable: the default one keeps the file in the
// data folder and is written from a worker thread; the web one keeps nothing.

#include "core/save/GlobalSave.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace curbside {

class BaseSaveWrapper {
public:
    struct Opened {
        std::unique_ptr<GlobalSave> save;  // null: the file is there but could not be read
        std::string problem;               // then: why, naming the file
    };
    struct Recovered {
        std::string json;  // the record's stored text, known to be JSON
        std::string from;  // where it was found, and the file that lacked it
        std::string lacking;
    };

    virtual ~BaseSaveWrapper() = default;

    // A copy of what the file holds; reading never changes a file.
    virtual std::unique_ptr<GlobalSave> Load(const std::string& fileName) = 0;
    // The save to play from. Unlike Load, it may put a corrupt file aside and arrange how the
    // file is written from then on. A file that cannot be read at all gives no save: the caller
    // must then neither play on nor write.
    virtual Opened Open(const std::string& fileName) { return {Load(fileName), {}}; }
    // A record the opened file lacks, when an earlier copy of it shows that the file lost it;
    // the opened file is then kept aside before it is first written over. Each record is handed
    // out once. None by default.
    virtual std::optional<Recovered> Recover(std::int32_t /*hash*/, const std::string& /*fileName*/) {
        return std::nullopt;
    }
    // Encodes and writes at once, on the calling thread; false when nothing was written.
    virtual bool Save(const GlobalSave& globalSave, const std::string& fileName) = 0;
    virtual void Delete(const std::string& fileName) = 0;
    virtual bool UseThreads() { return false; }
    // Writes bytes already encoded on the main thread; the save worker calls this. False when
    // the file was not written (the reason is logged). The default does nothing, for wrappers
    // that keep nothing.
    virtual bool SaveEncoded(std::string_view /*bytes*/, const std::string& /*fileName*/) { return true; }

    // The wrapper in use; a DefaultSaveWrapper until another is set. Shared so that a write in
    // flight keeps its wrapper alive when it is exchanged.
    static std::shared_ptr<BaseSaveWrapper> ActiveWrapper();
    static void SetActiveWrapper(std::shared_ptr<BaseSaveWrapper> wrapper);
    static void ResetStatics();
};

}  // namespace curbside
