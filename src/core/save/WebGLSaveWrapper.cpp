#include "core/save/WebGLSaveWrapper.h"

namespace curbside {

std::unique_ptr<GlobalSave> WebGLSaveWrapper::Load(const std::string&) {
    return std::make_unique<GlobalSave>();
}

bool WebGLSaveWrapper::Save(const GlobalSave&, const std::string&) {
    return true;  // keeping nothing is what this wrapper is for
}

void WebGLSaveWrapper::Delete(const std::string&) {}

}  // namespace curbside
