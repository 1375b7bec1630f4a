#include "core/save/WebGLSaveWrapper.h"

namespace curbside {

std::unique_ptr<GlobalSave> WebGLSaveWrapper::Load(const std::string&) {
    return std::make_unique<GlobalSave>();
}

void WebGLSaveWrapper::Save(const GlobalSave&, const std::string&) {}

void WebGLSaveWrapper::Delete(const std::string&) {}

}  // namespace curbside
