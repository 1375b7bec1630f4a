/*
 * Converts one named variable between its stored text and its bool or int view; the boolean texts,
 * the integer parsing and the form of the saved piece come from PlayerVarText.
 */
#include "publisher/PlayerVar.h"

#include "publisher/PlayerVarText.h"

namespace curbside {

PlayerVar::PlayerVar(std::string name, std::optional<std::string> value)
    : varName(std::move(name)), varValue(std::move(value)) {}

bool PlayerVar::BoolValue() const {
    return varValue && *varValue == PlayerVarText::TRUE_TEXT;
}

void PlayerVar::SetBoolValue(bool value) {
    varValue = std::string(value ? PlayerVarText::TRUE_TEXT : PlayerVarText::FALSE_TEXT);
}

std::int32_t PlayerVar::IntValue() const {
    if (!varValue) return -1;
    return PlayerVarText::ParseInt(*varValue).value_or(-1);
}

void PlayerVar::SetIntValue(std::int32_t value) {
    varValue = std::to_string(value);
}

std::string PlayerVar::GetSaveString() const {
    // A null value is saved like an empty one, so reading the piece back cannot tell the two
    // apart.
    return PlayerVarText::Piece(varName, varValue.value_or(std::string()));
}

}  // namespace curbside
