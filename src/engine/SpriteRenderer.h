#pragma once
// A flat picture: one of the built-in icons ("QuestionMark"), tinted by color, size world units
// across, in its object's local x-y plane, or turned to the camera when billboard is on.

#include "engine/Renderer.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace engine {

class SpriteRenderer : public Renderer {
public:
    std::string sprite;
    glm::vec4 color{1.0f};
    glm::vec2 size{1.0f, 1.0f};
    bool billboard = false;
};

}  // namespace engine
