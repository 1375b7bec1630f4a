#include "engine/render/Renderer3D.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/Shader.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MipChain.h"
#include "engine/render/Screenshot.h"
#include "engine/render/ShaderSources.h"

#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine::render {

namespace {
constexpr glm::vec4 OUTLINE_COLOUR{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 DARK_MARK{0.169f, 0.176f, 0.259f, 1.0f};  // the HUD's ink
// Under a dark colour the mark sits on a light disc, so that its shape reads as clearly as on a
// light one.
constexpr glm::vec4 MARK_BACKING{0.96f, 0.96f, 0.96f, 1.0f};
constexpr float MARK_BACKING_LUMINANCE = 0.6f;  // colours darker than this get the disc
constexpr float MARK_FRACTION = 0.86f;          // of a decal's mesh's smaller side
constexpr float BADGE_FRACTION = 1.1f;          // of a head's diameter
constexpr float BADGE_LIFT = 1.02f;             // off the head's centre toward the camera, in radii
constexpr float BACKING_FRACTION = 1.0f;        // of the mark's side (the disc fills 0.9 of its square)
constexpr float BEND_START_VIEWPORT_Y = 0.7f;
constexpr float CHECKER_STEP = 0.25f;  // cell centres sit on whole or half units
constexpr std::string_view CHECKER_COLOUR = "_CheckerColor";
constexpr std::string_view OUTLINE_WIDTH = "_OutlineWidth";
constexpr std::string_view SHADE = "_Shade";

// Capsule, Sphere, RoundedBox, Cylinder, Box, Quad (indices into MeshRenderer::BUILT_IN_MESHES).
constexpr std::array<std::size_t, 6> DRAW_ORDER = {2, 4, 1, 3, 0, 5};
constexpr int SPHERE = 4;

// The index serves as the mesh kind throughout: it selects the entry in meshes, solid and
// outlined. An unknown name gives -1, and GatherMesh then skips the renderer.
int MeshIndex(std::string_view name) {
    for (std::size_t i = 0; i < MeshRenderer::BUILT_IN_MESHES.size(); ++i)
        if (MeshRenderer::BUILT_IN_MESHES[i] == name) return static_cast<int>(i);
    return -1;
}

bool IsSoftwareRasteriser(std::string_view device) {
    for (std::string_view name : {"llvmpipe", "softpipe", "SwiftShader", "swrast"})
        if (device.find(name) != std::string_view::npos) return true;
    return false;
}

// Weighted brightness, used to choose a mark's ink: pure yellow gives 0.886 and gets the dark ink,
// pure blue gives 0.114 and gets white.
float Luminance(const glm::vec4& c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

// The depth along the camera's forward of the ground (y = 0) seen at that height of the view.
float GroundDepth(const Camera& camera, float viewportY) {
    Ray ray = camera.ViewportPointToRay({0.5f, viewportY});
    glm::vec3 forward = camera.transform()->forward();
    // A ray that is level, rising or barely falling has no useful meeting point with the ground,
    // so the far plane stands in. This also keeps the division below away from zero.
    if (ray.direction.y > -1e-3f) return camera.farClipPlane;
    // Solves origin.y + t * direction.y = 0: from a height of 10 with a direction.y of -0.5, t is
    // 20.
    float t = -ray.origin.y / ray.direction.y;
    glm::vec3 hit = ray.origin + ray.direction * t;
    // Projected onto the forward axis, because the bend is given a view depth and not the distance
    // along a slanted ray.
    return glm::dot(hit - camera.transform()->position(), forward);
}

// Points the instance attributes of the bound vertex array at the instance numbered first. The
// offset is built into the pointers, since neither GL 3.3 nor ES 3.0 has a base instance argument
// for draws. Locations 0 and 1 belong to the mesh's position and normal, so instance data starts
// at 2.
void SetInstanceAttributes(GLuint buffer, std::size_t first, GLsizei stride) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const std::size_t base = first * static_cast<std::size_t>(stride);
    // The model matrix, the colour and the extra value as six vec4s, then the normal matrix.
    for (GLuint k = 0; k < 6; ++k) {
        glEnableVertexAttribArray(2 + k);
        glVertexAttribPointer(2 + k, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + k * sizeof(glm::vec4)));
        // A divisor of 1 advances the attribute once an instance instead of once a vertex.
        glVertexAttribDivisor(2 + k, 1);
    }
    for (GLuint k = 0; k < 3; ++k) {
        glEnableVertexAttribArray(8 + k);
        glVertexAttribPointer(8 + k, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + 6 * sizeof(glm::vec4) + k * sizeof(glm::vec3)));
        glVertexAttribDivisor(8 + k, 1);
    }
}
}  // namespace

bool Renderer3D::Initialise(std::string& error) {
    if (initialised) return true;
    const std::string inputs(fetchedInstances ? shaders::LIT_VERTEX_INPUTS_FETCHED : shaders::LIT_VERTEX_INPUTS);
    std::string litVertex = inputs + std::string(shaders::BEND) + std::string(shaders::LIT_VERTEX);
    std::string quadVertex = inputs + std::string(shaders::BEND) + std::string(shaders::QUAD_VERTEX);
    std::string shadowVertex = inputs + std::string(shaders::BEND) + std::string(shaders::SHADOW_VERTEX);
    if (!lit.Build(litVertex, shaders::LIT_FRAGMENT, error) || !quad.Build(quadVertex, shaders::QUAD_FRAGMENT, error) ||
        !shadow.Build(shadowVertex, shaders::SHADOW_FRAGMENT, error)) {
        error = "the renderer's shaders do not build: " + error;
        Shutdown();
        return false;
    }
    std::string postError;
    if (!antialiasTarget.Initialise(postError))
        Log::Warning("[Renderer]: The anti-aliasing pass does not build ({0}); multisampling instead.", postError);
    // A software rasteriser pays for every sample (4x multisampling more than doubled the
    // busiest level's frame on two cores), a graphics card hardly at all.
    const char* device = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    softwareRasteriser = IsSoftwareRasteriser(device ? device : "");
    antialiasing = softwareRasteriser ? Antialiasing::PostPass : Antialiasing::Multisample;
    if (!BuildMeshes()) {
        error = "the renderer's meshes cannot be made";
        Shutdown();
        return false;
    }
    std::string fontError;
    if (!glyphs.Load(fontError)) Log::Warning("[Renderer]: {0}; world text is left out.", fontError);
    atlas.Build(glyphs);
    atlas.IconRect("Dot", dotRect);
    atlas.IconRect("QuestionMark", questionRect);
    for (std::size_t i = 0; i < markRects.size(); ++i) atlas.IconRect(SpriteAtlas::COLOUR_MARKS[i], markRects[i]);
    BuildAtlasTexture();
    glGenBuffers(1, &instanceBuffer);
    if (fetchedInstances) {
        glGenTextures(1, &instanceTexture);
        glBindTexture(GL_TEXTURE_2D, instanceTexture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);
        for (const ShaderProgram* program : {&lit, &quad, &shadow}) {
            program->Use();
            glUniform1i(program->Uniform("uInstances"), 1);
        }
        glUseProgram(0);
    }
    initialised = true;
    return true;
}

const Renderer3D::GpuMesh& Renderer3D::Copies(std::size_t batch, std::size_t count) {
    GpuMesh& mesh = copies[batch];
    if (static_cast<std::size_t>(copyCount[batch]) >= count) return mesh;
    int wanted = std::max(copyCount[batch], 16);
    while (static_cast<std::size_t>(wanted) < count) wanted *= 2;
    wanted = std::min(wanted, MAX_COPIES);
    const std::string_view name = MeshRenderer::BUILT_IN_MESHES[batch / DETAILS];
    const MeshData data = MeshBuilder::ByName(name, static_cast<int>(batch % DETAILS));
    struct CopyVertex {
        glm::vec3 position, normal;
        float copy;
    };
    std::vector<CopyVertex> vertices;
    std::vector<std::uint32_t> indices;
    vertices.reserve(data.vertices.size() * static_cast<std::size_t>(wanted));
    indices.reserve(data.indices.size() * static_cast<std::size_t>(wanted));
    for (int c = 0; c < wanted; ++c) {
        const auto base = static_cast<std::uint32_t>(vertices.size());
        for (const MeshVertex& v : data.vertices) vertices.push_back({v.position, v.normal, static_cast<float>(c)});
        for (std::uint16_t i : data.indices) indices.push_back(base + i);
    }
    if (!mesh.vao) {
        glGenVertexArrays(1, &mesh.vao);
        glGenBuffers(1, &mesh.vertices);
        glGenBuffers(1, &mesh.indices);
    }
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(CopyVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(CopyVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(CopyVertex),
                          reinterpret_cast<const void*>(offsetof(CopyVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(CopyVertex),
                          reinterpret_cast<const void*>(offsetof(CopyVertex, copy)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    mesh.indexCount = static_cast<GLsizei>(data.indices.size());  // of one copy
    copyCount[batch] = wanted;
    return mesh;
}

void Renderer3D::UploadFetched() {
    const std::size_t rows = (upload.size() + FETCHED_PER_ROW - 1) / FETCHED_PER_ROW;
    const std::size_t rowTexels = static_cast<std::size_t>(FETCHED_PER_ROW) * FETCHED_TEXELS;
    fetchedTexels.resize(std::max<std::size_t>(rows, 1) * rowTexels);
    for (std::size_t i = 0; i < upload.size(); ++i) {
        const Instance& in = upload[i];
        glm::vec4* t = &fetchedTexels[i * FETCHED_TEXELS];
        for (int k = 0; k < 4; ++k) t[k] = in.model[k];
        t[4] = in.colour;
        t[5] = in.extra;
        for (int k = 0; k < 3; ++k) t[6 + k] = glm::vec4(in.normal[k], 0.0f);
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, instanceTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (static_cast<int>(rows) > instanceTextureRows) {
        instanceTextureRows = std::max(static_cast<int>(rows), instanceTextureRows * 2);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, static_cast<GLsizei>(rowTexels), instanceTextureRows, 0, GL_RGBA,
                     GL_FLOAT, nullptr);
    }
    if (rows > 0)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(rowTexels), static_cast<GLsizei>(rows), GL_RGBA,
                        GL_FLOAT, fetchedTexels.data());
    glActiveTexture(GL_TEXTURE0);
}

bool Renderer3D::BuildMeshes() {
    for (int i = 0; i < BATCHES; ++i) {
        const std::string_view name = MeshRenderer::BUILT_IN_MESHES[static_cast<std::size_t>(i / DETAILS)];
        MeshData data = MeshBuilder::ByName(name, i % DETAILS);
        if (data.indices.empty()) return false;
        GpuMesh& mesh = meshes[static_cast<std::size_t>(i)];
        glGenVertexArrays(1, &mesh.vao);
        glBindVertexArray(mesh.vao);
        glGenBuffers(1, &mesh.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        glGenBuffers(1, &mesh.indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        mesh.indexCount = static_cast<GLsizei>(data.indices.size());
    }
    glBindVertexArray(0);
    return true;
}

void Renderer3D::BuildAtlasTexture() {
    glGenTextures(1, &atlasTexture);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, SpriteAtlas::WIDTH, SpriteAtlas::HEIGHT, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 atlas.Pixels().data());
    // Mip levels made here: the driver's glGenerateMipmap is the slowest step of a software
    // renderer's start-up.
    int level = 1;
    for (const MipChain::Level& mip : MipChain::Below(atlas.Pixels().data(), SpriteAtlas::WIDTH, SpriteAtlas::HEIGHT))
        glTexImage2D(GL_TEXTURE_2D, level++, GL_RGBA8, mip.width, mip.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     mip.rgba.data());
    // Nearest mip level: trilinear filtering costs a software rasteriser dearly for no visible gain.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void Renderer3D::Shutdown() {
    if (!initialised && !lit.IsBuilt() && !quad.IsBuilt() && !shadow.IsBuilt() && !meshes[0].vao) return;
    for (GpuMesh& mesh : meshes) {
        if (mesh.vao) glDeleteVertexArrays(1, &mesh.vao);
        if (mesh.vertices) glDeleteBuffers(1, &mesh.vertices);
        if (mesh.indices) glDeleteBuffers(1, &mesh.indices);
        mesh = GpuMesh{};
    }
    if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
    for (GpuMesh& mesh : copies) {
        if (mesh.vao) glDeleteVertexArrays(1, &mesh.vao);
        if (mesh.vertices) glDeleteBuffers(1, &mesh.vertices);
        if (mesh.indices) glDeleteBuffers(1, &mesh.indices);
        mesh = GpuMesh{};
    }
    copyCount = {};
    if (instanceTexture) glDeleteTextures(1, &instanceTexture);
    instanceTexture = 0;
    instanceTextureRows = 0;
    activeProgram = nullptr;
    if (atlasTexture) glDeleteTextures(1, &atlasTexture);
    instanceBuffer = atlasTexture = 0;
    instanceCapacity = 0;
    offscreen.Destroy();
    antialiasTarget.Destroy();
    lit.Destroy();
    quad.Destroy();
    shadow.Destroy();
    initialised = false;
}

Renderer3D::View Renderer3D::MakeView(const Camera& camera, int width, int height) const {
    View v;
    v.view = camera.worldToCameraMatrix();
    v.projection = camera.projectionMatrix();
    v.cameraBasis = glm::mat4_cast(camera.transform()->rotation());
    float offset = Shader::GetGlobalFloat("_CurveOffset"), power = Shader::GetGlobalFloat("_CurvePower");
    float start = GroundDepth(camera, BEND_START_VIEWPORT_Y) + 0.1f * offset;
    v.curve = {start, std::max(power, 0.0f) * BEND_STRENGTH};
    v.outlineScale = OUTLINE_PIXELS_PER_UNIT * static_cast<float>(height) / OUTLINE_REFERENCE_HEIGHT;
    v.background = camera.backgroundColor;
    v.width = static_cast<float>(width);
    v.height = static_cast<float>(height);
    v.pixelsPerUnitAtUnitDepth = 0.5f * static_cast<float>(height) * std::fabs(v.projection[1][1]);
    v.eye = camera.transform()->position();
    // The far plane, and room for the largest mesh whose centre lies beyond it.
    v.cullDistance = camera.farClipPlane + CULL_MARGIN;
    return v;
}

void Renderer3D::GatherMesh(const MeshRenderer& renderer, const View& view) {
    int kind = MeshIndex(renderer.mesh);
    if (kind < 0) return;
    const MaterialPtr& material = renderer.sharedMaterial();
    const MaterialPropertyBlock& block = renderer.PropertyBlock();
    glm::vec4 colour = material ? material->color : glm::vec4(1.0f);
    colour = block.GetColor(Material::MAIN_COLOR, colour);
    const glm::mat4 object = renderer.transform()->localToWorldMatrix();
    if (glm::distance(glm::vec3(object[3]), view.eye) > view.cullDistance) return;
    glm::mat4 model = glm::scale(glm::translate(object, renderer.meshOffset), renderer.meshScale);
    const bool floorTile = material && material->HasColor(CHECKER_COLOUR);
    if (floorTile) {
        // Floor tiles alternate between the two tones by their place on the grid.
        glm::vec3 p(model[3]);
        auto parity =
            static_cast<long>(std::floor(p.x + CHECKER_STEP)) + static_cast<long>(std::floor(p.z + CHECKER_STEP));
        if (parity % 2 != 0) colour = material->GetColor(CHECKER_COLOUR, colour);
    }
    float outline = material ? material->GetFloat(OUTLINE_WIDTH, 0.0f) : 0.0f;
    outline = block.GetFloat(OUTLINE_WIDTH, outline) * view.outlineScale;
    // A shade darkens whatever material the renderer wears (a crate's too).
    const float shade = block.GetFloat(SHADE, 1.0f);
    const glm::vec4 shaded(glm::vec3(colour) * shade, colour.a);
    const float side = std::max(
        {glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
    // extra.w marks the ground's long boxes, drawn after everything standing on them so that the
    // depth test spares the pixels hidden under the board.
    const float backdrop = side < BAND_OBJECT_SIDE ? 0.0f : 1.0f;
    Instance instance{model, shaded, glm::vec4(outline, 0.0f, 0.0f, backdrop), glm::inverseTranspose(glm::mat3(model))};
    const float depth = std::max(std::fabs((view.view * model[3]).z), 1e-3f);
    const float pixels = side * view.pixelsPerUnitAtUnitDepth / depth;
    const int detail = pixels < TINY_BELOW_PIXELS ? 2 : pixels < COARSE_BELOW_PIXELS ? 1 : 0;
    // The edges to smooth: around what stands on the board, and the border pieces that frame it.
    // The floor's tiles are left out: their tops meet in tones too close to need it.
    if (side < BAND_OBJECT_SIDE && !floorTile) MarkEdges(model, outline, view);
    const auto batch = static_cast<std::size_t>(DETAILS * kind + detail);
    solid[batch].push_back(instance);
    if (outline > 0.0f) outlined[batch].push_back(instance);
    if (colourMarks && renderer.colourMark >= 0 && renderer.colourMark < static_cast<int>(markRects.size()))
        AddColourMark(renderer, kind, object, colour, shade, view);
}

void Renderer3D::MarkEdges(const glm::mat4& model, float outline, const View& view) {
    // The screen rectangle of the mesh's box (every built-in mesh fits in the unit cube), bent
    // as the vertex stage bends it.
    glm::vec2 low(view.width, view.height), high(0.0f);
    // The corners in view space from the box's centre and half axes, one product for all eight.
    const glm::mat4 inView = view.view * model;
    const glm::vec4 half[3] = {0.5f * inView[0], 0.5f * inView[1], 0.5f * inView[2]};
    for (int corner = 0; corner < 8; ++corner) {
        glm::vec4 bent = inView[3];
        for (int axis = 0; axis < 3; ++axis) bent += (corner & (1 << axis)) ? half[axis] : -half[axis];
        const float beyond = std::max(bent.z - view.curve.x, 0.0f);
        bent.y -= view.curve.y * beyond * beyond;
        const glm::vec4 clip = view.projection * bent;
        if (clip.w < 1e-3f) return;  // reaching behind the eye: not a board piece
        const glm::vec2 at = (0.5f + 0.5f * glm::vec2(clip) / clip.w) * glm::vec2(view.width, view.height);
        low = glm::min(low, at);
        high = glm::max(high, at);
    }
    // The outline, and the pixel beyond it that the pass blends toward.
    const float reach = outline + EDGE_MARGIN_PIXELS;
    antialiasTarget.MarkArea(low.x - reach, low.y - reach, high.x + reach, high.y + reach);
}

void Renderer3D::AddColourMark(const MeshRenderer& renderer, int kind, const glm::mat4& object, const glm::vec4& colour,
                               float shade, const View& view) {
    const glm::vec3 s = renderer.meshScale;
    glm::mat4 mark;
    float side;
    if (kind == SPHERE) {
        // A badge on the face of a head, turned to the camera: seen from above at a slant a
        // decal on top would shrink to a sliver on the smallest boards.
        const glm::vec3 centre(object * glm::vec4(renderer.meshOffset, 1.0f));
        const glm::vec3 lossy = renderer.transform()->lossyScale();
        // A hopping head is stretched: the badge stands clear of its longest radius.
        const glm::vec3 radii = 0.5f * s * lossy;
        mark = view.cameraBasis;
        mark[3] = glm::vec4(
            centre - glm::vec3(view.cameraBasis[2]) * (std::max({radii.x, radii.y, radii.z}) * BADGE_LIFT), 1.0f);
        side = 2.0f * std::min({radii.x, radii.y, radii.z}) * BADGE_FRACTION;
    } else {
        // A decal on the top of the mesh, facing up, its top toward the far side.
        mark = glm::translate(object, renderer.meshOffset + glm::vec3(0.0f, 0.5f * s.y + 0.01f, 0.0f));
        mark = glm::rotate(mark, glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
        side = MARK_FRACTION * std::min(s.x, s.z);
    }
    // The ink follows the colour as authored, so that a mark does not change with its
    // passenger's shade; the disc is shaded with it.
    if (Luminance(colour) < MARK_BACKING_LUMINANCE) {
        // The disc goes first: among quads at one depth the later one is drawn on top.
        const float disc = side * BACKING_FRACTION;
        AddQuad(glm::scale(mark, glm::vec3(disc, disc, 1.0f)), MARK_BACKING * glm::vec4(shade, shade, shade, 1.0f),
                dotRect, view);
    }
    AddQuad(glm::scale(mark, glm::vec3(side, side, 1.0f)), DARK_MARK,
            markRects[static_cast<std::size_t>(renderer.colourMark)], view);
}

void Renderer3D::AddQuad(const glm::mat4& model, const glm::vec4& colour, const glm::vec4& rect, const View& view,
                         int order, bool shadow) {
    if (colour.a <= 0.0f) return;
    float depth = (view.view * model[3]).z;
    quads.push_back({{model, colour, rect, glm::mat3(1.0f)}, depth, order, shadow});
}

void Renderer3D::GatherSprite(const SpriteRenderer& renderer, const View& view) {
    glm::vec4 rect;
    SpriteAtlas::ShadowShape shape;
    const bool isShadow = SpriteAtlas::ShadowShapeOf(renderer.sprite, shape);
    if (isShadow)
        rect = glm::vec4(shape.corner, shape.fade, 0.0f, 0.0f);
    else if (!atlas.IconRect(renderer.sprite, rect))
        return;
    const Transform* t = renderer.transform();
    glm::mat4 model;
    if (renderer.billboard) {
        model = view.cameraBasis;
        model[3] = glm::vec4(t->position(), 1.0f);
        glm::vec3 scale = t->lossyScale();
        model = glm::scale(model, glm::vec3(renderer.size.x * scale.x, renderer.size.y * scale.y, 1.0f));
    } else {
        model = glm::scale(t->localToWorldMatrix(), glm::vec3(renderer.size, 1.0f));
    }
    AddQuad(model, renderer.color, rect, view, renderer.sortingOrder, isShadow);
}

// Lays each text out in pixels of the baked font and turns every glyph with an area into one quad.
void Renderer3D::GatherText(const View& view) {
    if (!glyphs.IsLoaded()) return;
    const float lineHeight = glyphs.Ascent() - glyphs.Descent();
    for (const TextMesh* text : TextMesh::All()) {
        if (!text->isVisible() || text->text.empty() || !(text->characterSize > 0.0f)) continue;
        const Transform* t = text->transform();
        // A billboard takes the camera's unit axes and ignores the object's scale; other text
        // follows the object's axes and scale.
        glm::vec3 right = text->billboard ? glm::vec3(view.cameraBasis[0]) : t->right() * t->lossyScale().x;
        glm::vec3 up = text->billboard ? glm::vec3(view.cameraBasis[1]) : t->up() * t->lossyScale().y;
        glm::vec3 normal = glm::cross(right, up);
        // Makes one line exactly characterSize world units high.
        const float s = text->characterSize / lineHeight;  // world units a pixel of the baked font
        int lines = 1 + static_cast<int>(std::count(text->text.begin(), text->text.end(), '\n'));
        float block = static_cast<float>(lines) * lineHeight;
        // The top edge is measured from the anchor. Two lines of 44 pixels make a block of 88, so
        // the top lies at 44 for the middle anchor, 88 for the lower one and 0 otherwise.
        float top = text->anchor == TextMesh::Anchor::MiddleCenter  ? block * 0.5f
                    : text->anchor == TextMesh::Anchor::LowerCenter ? block
                                                                    : 0.0f;
        std::size_t start = 0;
        // A trailing newline counts as a further, empty line: it draws nothing but still shifts
        // the anchored block.
        for (int line = 0; line < lines; ++line) {
            std::size_t end = text->text.find('\n', start);
            std::string_view row(text->text.data() + start,
                                 (end == std::string::npos ? text->text.size() : end) - start);
            float width = 0;
            for (char c : row) width += glyphs.GlyphFor(c).advance;
            // Each line is centred on its own width, and baselines step downward by one line
            // height.
            float pen = -0.5f * width, baseline = top - glyphs.Ascent() - static_cast<float>(line) * lineHeight;
            for (char c : row) {
                const GlyphAtlas::Glyph& g = glyphs.GlyphFor(c);
                float w = static_cast<float>(g.box.z - g.box.x), h = static_cast<float>(g.box.w - g.box.y);
                if (w > 0 && h > 0) {
                    // Glyph offsets run downward while the layout runs upward, hence the minus
                    // signs. With a baseline of 0, an offset.y of -30 and a height of 30, the
                    // centre lies at 15.
                    float cx = pen + g.offset.x + 0.5f * w, cy = baseline - g.offset.y - 0.5f * h;
                    glm::mat4 model(glm::vec4(right * (w * s), 0.0f), glm::vec4(up * (h * s), 0.0f),
                                    glm::vec4(normal, 0.0f),
                                    glm::vec4(t->position() + right * (cx * s) + up * (cy * s), 1.0f));
                    AddQuad(model, text->color, atlas.GlyphRect(g), view);
                }
                // The pen also moves for glyphs without an area, which is how a space makes its
                // gap.
                pen += g.advance;
            }
            start = end == std::string::npos ? text->text.size() : end + 1;
        }
    }
}

void Renderer3D::GatherParticles(const View& view) {
    for (const ParticleSystem* system : ParticleSystem::Active()) {
        const GameObject* object = system->gameObject();
        if (!object || !object->activeInHierarchy()) continue;
        for (const ParticleSystem::Particle& p : system->Particles()) {
            if (!(p.size > 0.0f)) continue;
            glm::mat4 model = view.cameraBasis;
            model[3] = glm::vec4(system->WorldPosition(p), 1.0f);
            model = glm::scale(model, glm::vec3(p.size, p.size, 1.0f));
            AddQuad(model, p.color, dotRect, view);
        }
    }
}

void Renderer3D::Gather(const View& view) {
    for (auto& list : solid) list.clear();
    for (auto& list : outlined) list.clear();
    quads.clear();
    antialiasTarget.ClearAreas(static_cast<int>(view.width), static_cast<int>(view.height));
    for (const Renderer* renderer : Renderer::All()) {
        if (!renderer->isVisible()) continue;
        if (const auto* mesh = dynamic_cast<const MeshRenderer*>(renderer))
            GatherMesh(*mesh, view);
        else if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(renderer))
            GatherSprite(*sprite, view);
    }
    GatherText(view);
    GatherParticles(view);
    // Solids near to far, the ground last, so that the depth test spares the rasteriser what is
    // hidden.
    const glm::vec4 depthRow = glm::row(view.view, 2);
    for (std::size_t b = 0; b < BATCHES; ++b) {
        std::vector<SortKey>& order = solidOrder[b];
        order.clear();
        for (std::size_t i = 0; i < solid[b].size(); ++i) {
            const Instance& instance = solid[b][i];
            order.push_back({instance.extra.w, glm::dot(depthRow, instance.model[3]), static_cast<std::uint32_t>(i)});
        }
        std::sort(order.begin(), order.end());
    }
    // By sorting order, then far to near; among equals (a pad's overlay over its pad) the later
    // one stays on top.
    quadOrder.clear();
    for (std::size_t i = 0; i < quads.size(); ++i)
        quadOrder.push_back({static_cast<float>(quads[i].order), -quads[i].depth, static_cast<std::uint32_t>(i)});
    std::sort(quadOrder.begin(), quadOrder.end());
}

void Renderer3D::Upload() {
    upload.clear();
    solidFirst.assign(BATCHES, 0);
    outlinedFirst.assign(BATCHES, 0);
    for (std::size_t k = 0; k < BATCHES; ++k) {
        solidFirst[k] = upload.size();
        for (const SortKey& key : solidOrder[k]) upload.push_back(solid[k][key.index]);
        outlinedFirst[k] = upload.size();
        upload.insert(upload.end(), outlined[k].begin(), outlined[k].end());
    }
    quadFirst = upload.size();
    for (const SortKey& key : quadOrder) upload.push_back(quads[key.index].instance);
    if (fetchedInstances) {
        UploadFetched();
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const std::size_t bytes = upload.size() * sizeof(Instance);
    if (bytes > instanceCapacity) {
        instanceCapacity = std::max(bytes, instanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_STREAM_DRAW);
    } else {
        // A fresh store each frame, so that the driver need not wait for the last frame's draws.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), upload.data());
}

void Renderer3D::DrawBatch(const GpuMesh& mesh, std::size_t first, std::size_t count) {
    if (count == 0) return;
    if (fetchedInstances) {
        const auto batch = static_cast<std::size_t>(&mesh - meshes.data());
        const GpuMesh& copied = Copies(batch, count);
        glBindVertexArray(copied.vao);
        const GLint firstLocation = activeProgram ? activeProgram->Uniform("uFirstInstance") : -1;
        for (std::size_t start = 0; start < count; start += static_cast<std::size_t>(copyCount[batch])) {
            const std::size_t n = std::min(count - start, static_cast<std::size_t>(copyCount[batch]));
            glUniform1i(firstLocation, static_cast<GLint>(first + start));
            glDrawElements(GL_TRIANGLES, copied.indexCount * static_cast<GLsizei>(n), GL_UNSIGNED_INT, nullptr);
            ++drawCalls;
        }
        return;
    }
    glBindVertexArray(mesh.vao);
    static_assert(sizeof(Instance) == 6 * sizeof(glm::vec4) + sizeof(glm::mat3), "instances are packed");
    SetInstanceAttributes(instanceBuffer, first, static_cast<GLsizei>(sizeof(Instance)));
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(count));
    ++drawCalls;
}

void Renderer3D::SetViewUniforms(const ShaderProgram& program, const View& view, int width, int height) const {
    program.Use();
    activeProgram = &program;
    glUniformMatrix4fv(program.Uniform("uView"), 1, GL_FALSE, glm::value_ptr(view.view));
    glUniformMatrix4fv(program.Uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(view.projection));
    glUniform2f(program.Uniform("uCurve"), view.curve.x, view.curve.y);
    glUniform2f(program.Uniform("uViewport"), static_cast<float>(width), static_cast<float>(height));
}

void Renderer3D::DrawOutlines() {
    bool any = false;
    for (const auto& list : outlined) any = any || !list.empty();
    if (!any) return;
    // An outlined object is made of parts (a head on a body), and the camera looks down on
    // them: the shell behind an upper part would show across the lower one. So the outlined
    // parts first mark where they show, and the shells are drawn only outside those marks,
    // around the object's silhouette as a whole.
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    for (std::size_t b = 0; b < BATCHES; ++b) DrawBatch(meshes[b], outlinedFirst[b], outlined[b].size());
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthFunc(GL_LESS);
    glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glUniform1f(lit.Uniform("uOutlinePass"), 1.0f);
    glCullFace(GL_FRONT);
    for (std::size_t b = 0; b < BATCHES; ++b) DrawBatch(meshes[b], outlinedFirst[b], outlined[b].size());
    glCullFace(GL_BACK);
    glUniform1f(lit.Uniform("uOutlinePass"), 0.0f);
    glDisable(GL_STENCIL_TEST);
}

void Renderer3D::Render(const Camera& camera, int width, int height) {
    drawCalls = 0;
    if (!initialised || width <= 0 || height <= 0 || !camera.transform()) return;
    const View view = MakeView(camera, width, height);
    Gather(view);
    Upload();
    const bool smooth = antialiasTarget.Begin(antialiasing, width, height);
    RenderWorld(view, width, height);
    if (smooth) antialiasTarget.End();
}

void Renderer3D::RenderWorld(const View& view, int width, int height) {
    glViewport(0, 0, width, height);
    const glm::vec4 sky = view.background;
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    // Our triangles turn counter-clockwise about their outward normal in a left-handed world,
    // which shows them clockwise on the screen.
    glFrontFace(GL_CW);

    SetViewUniforms(lit, view, width, height);
    const glm::vec3 light = glm::normalize(glm::vec3(0.35f, 1.0f, -0.5f));
    glUniform3f(lit.Uniform("uLightDirection"), light.x, light.y, light.z);
    glUniform4fv(lit.Uniform("uOutlineColor"), 1, glm::value_ptr(OUTLINE_COLOUR));
    glUniform1f(lit.Uniform("uOutlinePass"), 0.0f);
    glCullFace(GL_BACK);
    // The passengers stand in front of most of the ground: their batches go first.
    for (std::size_t k : DRAW_ORDER) {
        for (std::size_t b = DETAILS * k; b < DETAILS * (k + 1); ++b)
            DrawBatch(meshes[b], solidFirst[b], solid[b].size());
        // A software rasteriser starts on what it was given only when told to: the bodies go to
        // its threads while this one sets up the rest of the frame (on full boards it otherwise
        // waits for it all, one core idle).
        if (softwareRasteriser && k == DRAW_ORDER[0]) glFlush();
    }
    DrawOutlines();

    if (!quads.empty()) DrawQuads(view, width, height);
    glBindVertexArray(0);
}

void Renderer3D::DrawQuads(const View& view, int width, int height) {
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    // The destination keeps its alpha, so that a picture read back stays opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    const GpuMesh& mesh = meshes[static_cast<std::size_t>(DETAILS * MeshIndex("Quad"))];
    // In their order, each run of shadows or of other quads in one draw.
    const ShaderProgram* current = nullptr;
    for (std::size_t first = 0; first < quads.size();) {
        const bool shadows = quads[quadOrder[first].index].shadow;
        std::size_t end = first + 1;
        while (end < quads.size() && quads[quadOrder[end].index].shadow == shadows) ++end;
        const ShaderProgram& program = shadows ? shadow : quad;
        if (current != &program) {
            SetViewUniforms(program, view, width, height);
            if (!shadows) glUniform1i(quad.Uniform("uAtlas"), 0);
            current = &program;
        }
        DrawBatch(mesh, quadFirst + first, end - first);
        first = end;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void Renderer3D::MeshModels(std::vector<glm::mat4>& out) const {
    out.clear();
    for (const auto& list : solid)
        for (const Instance& instance : list) out.push_back(instance.model);
}

bool Renderer3D::RenderToPixels(const Camera& camera, int width, int height, std::vector<std::uint8_t>& rgba) {
    if (!initialised || !offscreen.Bind(width, height)) return false;
    Render(camera, width, height);
    // The overlay draws over the finished scene while the offscreen target is still bound, so it
    // appears in the pixels read next.
    if (overlay) overlay(width, height);
    OffscreenTarget::ReadPixels(width, height, rgba);
    OffscreenTarget::Unbind();
    return true;
}

bool Renderer3D::RenderToPng(const Camera* camera, const std::filesystem::path& path, int width, int height,
                             std::string& error) {
    // A null camera means the main one. The size is checked before any rendering, so an oversized
    // request allocates neither a framebuffer nor a pixel buffer.
    if (!camera) camera = Camera::main();
    if (!camera) {
        error = "there is no main camera to render";
        return false;
    }
    if (width <= 0 || height <= 0 || width > Screenshot::MAX_SIDE || height > Screenshot::MAX_SIDE) {
        error = "a picture of " + std::to_string(width) + " x " + std::to_string(height) + " cannot be made";
        return false;
    }
    std::vector<std::uint8_t> rgba;
    if (!RenderToPixels(*camera, width, height, rgba)) {
        error = "the scene cannot be rendered (no GL context, or no framebuffer of that size)";
        return false;
    }
    return Screenshot::WritePng(path, width, height, rgba, error);
}

}  // namespace engine::render
