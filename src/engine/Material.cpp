/*
 * Sends each colour name but the main one to the property block, so the block never holds a
 * "_Color" colour that could disagree with the field.
 */
#include "engine/Material.h"

namespace engine {

void Material::SetColor(std::string_view property, glm::vec4 value) {
    if (property == MAIN_COLOR) {
        color = value;
    } else {
        values.SetColor(property, value);
    }
}

glm::vec4 Material::GetColor(std::string_view property, glm::vec4 fallback) const {
    return property == MAIN_COLOR ? color : values.GetColor(property, fallback);
}

}  // namespace engine
