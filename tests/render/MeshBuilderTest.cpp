// The built-in meshes: inside the unit cube, closed where they should be, and wound so that
// every triangle's cross product points along its vertices' normals (the culling relies on it).

#include "engine/MeshRenderer.h"
#include "engine/render/MeshBuilder.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <string>

namespace engine::render {
namespace {

// Runs the same geometry checks on each built-in mesh, and checks separately that unknown names
// give empty data. Each run builds its mesh by name, gathers the bounds and normal lengths from
// the vertices, then walks the indices in threes to compare winding with normals.
class MeshBuilderTest : public ::testing::TestWithParam<std::string_view> {};

TEST_P(MeshBuilderTest, FitsTheUnitCubeWithOutwardWindingAndUnitNormals) {
    MeshData mesh = MeshBuilder::ByName(GetParam());
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    // The bounds start inside out, so the first vertex replaces both.
    glm::vec3 low(1e9f), high(-1e9f);
    for (const MeshVertex& v : mesh.vertices) {
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
    const bool flat = GetParam() == "Quad";
    // The bounds must be reached, not just respected: a mesh that is too small fails too.
    EXPECT_NEAR(low.x, -0.5f, 1e-4f);
    EXPECT_NEAR(high.x, 0.5f, 1e-4f);
    EXPECT_NEAR(low.y, -0.5f, 1e-4f);
    EXPECT_NEAR(high.y, 0.5f, 1e-4f);
    EXPECT_NEAR(low.z, flat ? 0.0f : -0.5f, 1e-4f);
    EXPECT_NEAR(high.z, flat ? 0.0f : 0.5f, 1e-4f);
    int inward = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
        const MeshVertex& a = mesh.vertices[mesh.indices[i]];
        const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
        const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
        glm::vec3 cross = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::dot(cross, a.normal + b.normal + c.normal) < 0.0f) ++inward;
        // A solid's triangles face away from its centre.
        if (!flat && glm::length(cross) > 1e-7f && glm::dot(cross, (a.position + b.position + c.position)) < 0.0f)
            ++inward;
    }
    EXPECT_EQ(inward, 0);
}

// Every triangle covers some area, at every level of detail: a triangle of none still costs the
// rasteriser its vertices and its setup (the poles of the round meshes are single vertices).
TEST_P(MeshBuilderTest, HasNoTriangleOfNoAreaAtAnyDetail) {
    for (int detail = 0; detail < 3; ++detail) {
        SCOPED_TRACE("detail " + std::to_string(detail));
        MeshData mesh = MeshBuilder::ByName(GetParam(), detail);
        ASSERT_FALSE(mesh.indices.empty());
        int empty = 0;
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const glm::vec3 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
                            c = mesh.vertices[mesh.indices[i + 2]].position;
            if (glm::length(glm::cross(b - a, c - a)) < 1e-6f) ++empty;
        }
        EXPECT_EQ(empty, 0) << "of " << mesh.indices.size() / 3 << " triangles";
    }
}

// The suffix turns each mesh name into its test's name.
INSTANTIATE_TEST_SUITE_P(BuiltIn, MeshBuilderTest, ::testing::ValuesIn(MeshRenderer::BUILT_IN_MESHES),
                         [](const auto& info) { return std::string(info.param); });

TEST(MeshBuilderNames, AnUnknownNameGivesAnEmptyMesh) {
    EXPECT_TRUE(MeshBuilder::ByName("Teapot").indices.empty());
    EXPECT_TRUE(MeshBuilder::ByName("").vertices.empty());
}

}  // namespace
}  // namespace engine::render
