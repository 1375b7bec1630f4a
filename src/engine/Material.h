#pragma once
// What a renderer is drawn with: a shader name, the main colour and named values. Materials are
// shared between renderers through MaterialPtr; Clone makes one to change on its own.
// "_Color" is the main colour: SetColor and GetColor under that name read and write `color`.

#include "engine/MaterialPropertyBlock.h"

#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Material {
public:
    static constexpr std::string_view MAIN_COLOR = "_Color";

    std::string name;
    std::string shader = "Lit";
    glm::vec4 color{1.0f};

    void SetFloat(std::string_view property, float value) { values.SetFloat(property, value); }
    float GetFloat(std::string_view property, float fallback = 0.0f) const {
        return values.GetFloat(property, fallback);
    }
    bool HasFloat(std::string_view property) const { return values.HasFloat(property); }
    void SetColor(std::string_view property, glm::vec4 value);
    glm::vec4 GetColor(std::string_view property, glm::vec4 fallback) const;
    bool HasColor(std::string_view property) const { return property == MAIN_COLOR || values.HasColor(property); }

    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    // The named values other than the main colour; for the renderer.
    const MaterialPropertyBlock& Values() const { return values; }

private:
    MaterialPropertyBlock values;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
