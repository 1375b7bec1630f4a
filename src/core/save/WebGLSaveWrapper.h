#pragma once
// For builds without a writable data folder: every load is a fresh container, nothing is kept.

#include "core/save/BaseSaveWrapper.h"

namespace curbside {

class WebGLSaveWrapper : public BaseSaveWrapper {
public:
    std::unique_ptr<GlobalSave> Load(const std::string& fileName) override;
    bool Save(const GlobalSave& globalSave, const std::string& fileName) override;
    void Delete(const std::string& fileName) override;
};

}  // namespace curbside
