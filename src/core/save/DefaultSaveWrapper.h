#pragma once
// The file "save" in the data folder, in the binary form, written atomically from the worker.
// An existing file that does not decode is kept as "<name>.corrupt" before play goes on with a
// fresh container, so that the progress in it can still be recovered by hand.

#include "core/save/BaseSaveWrapper.h"

namespace curbside {

class DefaultSaveWrapper : public BaseSaveWrapper {
public:
    static constexpr const char* CORRUPT_SUFFIX = ".corrupt";

    std::unique_ptr<GlobalSave> Load(const std::string& fileName) override;
    void Save(const GlobalSave& globalSave, const std::string& fileName) override;
    void Delete(const std::string& fileName) override;
    bool UseThreads() override { return true; }
    bool SaveEncoded(std::string_view bytes, const std::string& fileName) override;
};

}  // namespace curbside
