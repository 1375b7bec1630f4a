#pragma once
// The authored custom easing curves, looked up by name through Ease::GetCustomEasingFunction.

#include "core/tween/CustomEasingFunction.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace curbside {

class EasingSettings {
public:
    static constexpr std::size_t MAX_CUSTOM_EASINGS = 256;
    static constexpr std::size_t MAX_NAME_LENGTH = 128;

    std::vector<CustomEasingFunction> customEasingFunctions;
    const std::vector<CustomEasingFunction>& CustomEasingFunctions() const { return customEasingFunctions; }

    // Reads {"customEasingFunctions": [{"name": ..., "easingCurve": {"keys": [...]}}, ...]}.
    // A bad entry is skipped and described in errors; the good ones are kept.
    static EasingSettings FromJson(const nlohmann::json& json, std::vector<std::string>& errors);
};

}  // namespace curbside
