/*
 * Writes one record as its id, the name separator and the raw value, without the escaping of
 * PlayerVarText::Piece, takes such text back, and reads the value as an int or bool, falling back
 * to 0 or false.
 */
#include "publisher/Scriptable_PlayerData.h"

#include "engine/Log.h"
#include "publisher/PlayerVarText.h"

namespace curbside {

std::string Scriptable_PlayerData::GetSaveString() const {
    return GetDoubleDot() + value;
}

std::string Scriptable_PlayerData::GetDoubleDot() const {
    return dataID + std::string(PlayerVarText::NAME_SEPARATOR);
}

void Scriptable_PlayerData::SetValueFromSaveString(const std::string& text) {
    const std::string prefix = GetDoubleDot();
    if (text.find(prefix) == std::string::npos) return;
    std::string rest;
    // With dataID "a", the text "a::1a::2" splits into "", "1" and "2", so value becomes "12".
    for (std::string_view piece : PlayerVarText::Split(text, prefix)) rest.append(piece);
    value = std::move(rest);
}

std::int32_t Scriptable_PlayerData::GetValueInt() const {
    if (auto parsed = PlayerVarText::ParseInt(value)) return *parsed;
    engine::Log::Error("Error while trying to parse value of {0}", dataID);
    return 0;
}

bool Scriptable_PlayerData::GetValueBool() const {
    if (value == PlayerVarText::TRUE_TEXT) return true;
    if (value == PlayerVarText::FALSE_TEXT) return false;
    engine::Log::Error("Can't determine value of {0}", dataID);
    return false;
}

}  // namespace curbside
