#pragma once
// The save file's binary form: a GlobalSave as an MS-NRBF object graph. Encoding writes our own
// fixed layout; decoding accepts what any standard writer produces for the same classes,
// recognising them by their member lists rather than by the type names in the file.

#include "core/save/GlobalSave.h"

#include <memory>
#include <string>
#include <string_view>

namespace curbside {

class SaveFileCodec {
public:
    static constexpr const char* LIBRARY_NAME = "Curbside, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    static constexpr const char* GLOBAL_SAVE_CLASS = "Curbside.Save.GlobalSave";
    static constexpr const char* CONTAINER_CLASS = "Curbside.Save.SavedDataContainer";
    static constexpr const char* TIME_MEMBER = "<Time>k__BackingField";
    static constexpr const char* RESTORED_MEMBER = "<Restored>k__BackingField";

    // Appends the encoded graph to out. Containers shared by the array and the list are
    // written once and referenced from the list.
    static void Encode(const GlobalSave& globalSave, std::string& out);
    static std::string Encode(const GlobalSave& globalSave);
    // The container as stored (Init is not applied), or null with the reason in error.
    static std::unique_ptr<GlobalSave> Decode(std::string_view bytes, std::string& error);
};

}  // namespace curbside
