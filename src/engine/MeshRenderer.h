#pragma once
// A renderer of one of the built-in meshes (made in code), placed by meshOffset and meshScale
// inside its object's local space.

#include "engine/Renderer.h"

#include <glm/vec3.hpp>

#include <array>
#include <string>
#include <string_view>

namespace engine {

class MeshRenderer : public Renderer {
public:
    static constexpr std::array<std::string_view, 6> BUILT_IN_MESHES = {"Box",      "RoundedBox", "Capsule",
                                                                        "Cylinder", "Sphere",     "Quad"};

    std::string mesh = "Box";  // one of BUILT_IN_MESHES
    glm::vec3 meshOffset{0.0f};
    glm::vec3 meshScale{1.0f};
    // A colour mark (0..6: circle, triangle, square, diamond, star, cross, ring) drawn on the
    // mesh's top when the player asked for colour marks; -1 for none.
    int colourMark = -1;

    static bool IsBuiltInMesh(std::string_view name);
};

}  // namespace engine
