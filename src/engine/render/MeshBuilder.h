#pragma once
// The built-in meshes, made in code: each fits the unit cube centred on the origin (a quad lies
// in the x-y plane), so that a renderer's meshScale is its size. Vertices carry a position and
// a normal; every triangle is wound so that its edges' cross product points out of the surface.

#include <glm/vec3.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::render {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
};

class MeshBuilder {
public:
    static MeshData Box();
    static MeshData RoundedBox(float radius = 0.14f);
    static MeshData Capsule();
    static MeshData Cylinder();
    static MeshData Sphere();
    static MeshData Quad();
    // One of MeshRenderer::BUILT_IN_MESHES; an unknown name gives an empty mesh.
    static MeshData ByName(std::string_view name);
};

}  // namespace engine::render
