/*
 * Maps kinds to names and back through one table indexed by the enum's value, so its order must
 * follow the enum. PUSave builds its keys from these names.
 */
#include "powerups/PUType.h"

namespace curbside {

namespace {
constexpr const char* NAMES[PU_TYPE_COUNT] = {"Type_01", "Type_02", "Type_03"};
}

const char* PUTypeName(PUType type) {
    const int index = static_cast<int>(type);
    return index >= 0 && index < PU_TYPE_COUNT ? NAMES[index] : "Unknown";
}

std::optional<PUType> ParsePUType(std::string_view text) {
    for (int i = 0; i < PU_TYPE_COUNT; ++i)
        if (text == NAMES[i]) return static_cast<PUType>(i);
    return std::nullopt;
}

}  // namespace curbside
