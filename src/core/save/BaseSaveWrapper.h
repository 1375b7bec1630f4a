#pragma once
// Where the save goes. The wrapper in use is exchangeable: the default one keeps the file in the
// data folder and is written from a worker thread; the web one keeps nothing.

#include "core/save/GlobalSave.h"

#include <memory>
#include <string>
#include <string_view>

namespace curbside {

class BaseSaveWrapper {
public:
    virtual ~BaseSaveWrapper() = default;

    virtual std::unique_ptr<GlobalSave> Load(const std::string& fileName) = 0;
    // Encodes and writes at once, on the calling thread.
    virtual void Save(const GlobalSave& globalSave, const std::string& fileName) = 0;
    virtual void Delete(const std::string& fileName) = 0;
    virtual bool UseThreads() { return false; }
    // Writes bytes already encoded on the main thread; the save worker calls this. The
    // default does nothing, for wrappers that keep nothing.
    virtual bool SaveEncoded(std::string_view /*bytes*/, const std::string& /*fileName*/) { return true; }

    // The wrapper in use; a DefaultSaveWrapper until another is set. Shared so that a write in
    // flight keeps its wrapper alive when it is exchanged.
    static std::shared_ptr<BaseSaveWrapper> ActiveWrapper();
    static void SetActiveWrapper(std::shared_ptr<BaseSaveWrapper> wrapper);
    static void ResetStatics();
};

}  // namespace curbside
