#pragma once
// Named float and colour values ("_OutlineWidth", "_Color") that override a material's for one
// renderer. Kept in small flat arrays: setting a name already there, and every lookup, touches
// no heap.

#include <glm/vec4.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class MaterialPropertyBlock {
public:
    struct FloatProperty {
        std::string name;
        float value;
    };
    struct ColorProperty {
        std::string name;
        glm::vec4 value;
    };

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    bool HasFloat(std::string_view name) const { return FindFloat(name) != nullptr; }
    void SetColor(std::string_view name, glm::vec4 value);
    glm::vec4 GetColor(std::string_view name, glm::vec4 fallback) const;
    bool HasColor(std::string_view name) const { return FindColor(name) != nullptr; }

    void Clear();  // keeps the arrays' room for the next values
    bool isEmpty() const { return floats.empty() && colors.empty(); }

    // In the order first set; for the renderer.
    const std::vector<FloatProperty>& Floats() const { return floats; }
    const std::vector<ColorProperty>& Colors() const { return colors; }

private:
    const FloatProperty* FindFloat(std::string_view name) const;
    const ColorProperty* FindColor(std::string_view name) const;

    std::vector<FloatProperty> floats;
    std::vector<ColorProperty> colors;
};

}  // namespace engine
