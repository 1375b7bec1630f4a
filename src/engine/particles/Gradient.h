#pragma once
// A colour that changes over 0..1: colour keys and alpha keys, each linearly interpolated and
// held beyond the first and last key. No keys: opaque white.

#include <nlohmann/json_fwd.hpp>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace engine {

class Gradient {
public:
    static constexpr std::size_t MAX_KEYS = 16;

    struct ColorKey {
        float time = 0;
        glm::vec3 color{1.0f};
    };
    struct AlphaKey {
        float time = 0;
        float alpha = 1;
    };

    Gradient() = default;
    Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys);  // sorted by time
    static Gradient Constant(const glm::vec4& color);
    static Gradient Between(const glm::vec4& from, const glm::vec4& to);

    glm::vec4 Evaluate(float time) const;
    const std::vector<ColorKey>& colorKeys() const { return colors; }
    const std::vector<AlphaKey>& alphaKeys() const { return alphas; }

    // {"colorKeys": [{"time": 0, "color": [r, g, b]}], "alphaKeys": [{"time": 0, "alpha": 1}]},
    // components in 0..1. False with the field in error for a bad document; out is untouched.
    static bool FromJson(const nlohmann::json& json, Gradient& out, std::string& error);

private:
    std::vector<ColorKey> colors;
    std::vector<AlphaKey> alphas;
};

}  // namespace engine
