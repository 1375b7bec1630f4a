#include "core/save/SaveFileCodec.h"

namespace curbside {

void SaveFileCodec::Encode(const GlobalSave&, std::string&) {}

std::string SaveFileCodec::Encode(const GlobalSave& globalSave) {
    std::string out;
    Encode(globalSave, out);
    return out;
}

std::unique_ptr<GlobalSave> SaveFileCodec::Decode(std::string_view, std::string& error) {
    error = "not written yet";
    return nullptr;
}

}  // namespace curbside
