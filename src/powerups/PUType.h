#pragma once
// The power-up kinds. Which kind is Hint, Shuffle or Undo is the authored records' choice; the
// number is what the save name carries ("powerUp_Type_01").

#include <optional>
#include <string_view>

namespace curbside {

enum class PUType : int { Type_01 = 0, Type_02 = 1, Type_03 = 2 };

inline constexpr int PU_TYPE_COUNT = 3;

// "Type_01"; "Unknown" for a value outside the enumeration.
const char* PUTypeName(PUType type);
// By name ("Type_02"); none for anything else.
std::optional<PUType> ParsePUType(std::string_view text);

}  // namespace curbside
