#pragma once
// What covers an element: Hidden puts a passenger's colour under a crate until the crate opens.
// Reached as LevelData::SpecialEffectType.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace curbside {

enum class SpecialEffectType : std::int32_t { None = 0, Hidden = 1 };

inline constexpr std::array<std::string_view, 2> SPECIAL_EFFECT_NAMES = {"None", "Hidden"};

inline bool IsValidSpecialEffect(std::int64_t value) {
    return value >= 0 && value < static_cast<std::int64_t>(SPECIAL_EFFECT_NAMES.size());
}

inline std::string_view SpecialEffectName(SpecialEffectType effect) {
    auto value = static_cast<std::int64_t>(effect);
    return IsValidSpecialEffect(value) ? SPECIAL_EFFECT_NAMES[static_cast<std::size_t>(value)] : std::string_view("?");
}

inline std::optional<SpecialEffectType> ParseSpecialEffectName(std::string_view name) {
    for (std::size_t i = 0; i < SPECIAL_EFFECT_NAMES.size(); ++i)
        if (SPECIAL_EFFECT_NAMES[i] == name) return static_cast<SpecialEffectType>(i);
    return std::nullopt;
}

}  // namespace curbside
