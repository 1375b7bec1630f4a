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
    // Detail 0 is the full mesh; 1 has about a third of its triangles, for bodies a few dozen
    // pixels tall; 2 about a sixth, for bodies smaller still.
    static MeshData RoundedBox(float radius = 0.14f, int detail = 0);
    static MeshData Capsule(int detail = 0);
    static MeshData Cylinder();
    static MeshData Sphere(int detail = 0);
    static MeshData Quad();
    // One of MeshRenderer::BUILT_IN_MESHES; an unknown name gives an empty mesh.
    // Meshes without coarser levels come out the same at every detail.
    static MeshData ByName(std::string_view name, int detail = 0);
};

}  // namespace engine::render
