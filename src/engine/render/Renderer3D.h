#pragma once
// Draws what the scene's data components hold, through OpenGL 3.3 core (within what OpenGL ES
// 3.0 also has): every visible MeshRenderer, lit by one soft directional light, instanced by
// mesh (colour, outline width and the model matrix travel per instance, so a busy board costs a
// handful of draw calls); the white outlines of renderers whose "_OutlineWidth" is positive, as
// back faces pushed out by that many pixels (scaled with the picture's height); then, blended
// and far to near, sprites, world text, particles and the optional colour marks, in one draw
// but for the soft shadows, which have a program of their own (each run of them one draw).
// The world bends down in the vertex stage, by "_CurvePower", beyond the depth of the ground seen
// 70 % up the picture (pushed out by a tenth of "_CurveOffset"): the road's far side and what
// lies beyond sink away while the board and the dock, where taps land, stay exactly where the
// camera's arithmetic puts them.
//
// Needs a current GL context from Initialise until Shutdown (or destruction) on this thread.

#include "engine/render/AntialiasTarget.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SpriteAtlas.h"

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include "engine/render/GlApi.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Camera;
class MeshRenderer;
class SpriteRenderer;
}  // namespace engine

namespace engine::render {

class Renderer3D {
public:
    static constexpr int MESH_KINDS = 6;  // MeshRenderer::BUILT_IN_MESHES
    // Each kind in three levels of detail, by how many pixels an instance's larger side spans:
    // the full mesh from COARSE_BELOW_PIXELS up, the coarse one down to TINY_BELOW_PIXELS, the
    // tiny one below (a full board's passengers).
    static constexpr int DETAILS = 3;
    static constexpr int BATCHES = DETAILS * MESH_KINDS;
    static constexpr float COARSE_BELOW_PIXELS = 30.0f;
    static constexpr float TINY_BELOW_PIXELS = 16.0f;
    // An outline width of 1 is this many pixels of a picture OUTLINE_REFERENCE_HEIGHT tall;
    // other heights scale it.
    static constexpr float OUTLINE_PIXELS_PER_UNIT = 1.4f;
    static constexpr float CULL_MARGIN = 100.0f;  // world units past the far plane
    static constexpr float OUTLINE_REFERENCE_HEIGHT = 960.0f;
    // How much further the bend sinks a point, per unit of "_CurvePower", per squared unit of
    // depth beyond its start.
    static constexpr float BEND_STRENGTH = 0.04f;

    Renderer3D() = default;
    Renderer3D(const Renderer3D&) = delete;
    Renderer3D& operator=(const Renderer3D&) = delete;
    ~Renderer3D() { Shutdown(); }

    // Compiles the shaders, makes the meshes and the atlas. False (with the reason) when the GL
    // context cannot do it; text is left out, with a warning, when no font is found.
    bool Initialise(std::string& error);
    void Shutdown();
    bool IsInitialised() const { return initialised; }

    // Draws the scene as the camera sees it into the bound framebuffer, whose size is given.
    // The camera's projection follows engine::Screen, so keep Screen's size equal to it.
    void Render(const Camera& camera, int width, int height);
    // Renders into a framebuffer of its own and reads it back, RGBA8, top row first.
    bool RenderToPixels(const Camera& camera, int width, int height, std::vector<std::uint8_t>& rgba);
    // The same, written as a PNG; the main camera when camera is null.
    bool RenderToPng(const Camera* camera, const std::filesystem::path& path, int width, int height,
                     std::string& error);

    // Draws each passenger's and bus's shape mark (the player's "colour_marks" preference).
    void SetColourMarks(bool on) { colourMarks = on; }
    bool ColourMarks() const { return colourMarks; }

    // Smooth edges for the world (the UI draws its own): Initialise picks multisampling on a
    // graphics card and the post pass on a software rasteriser.
    void SetAntialiasing(Antialiasing mode) { antialiasing = mode; }
    // Instances read from a float texture by plain draws of many copies of a mesh, instead of
    // instanced draws: for a rasteriser that spends as much on each instance of an instanced
    // draw as on a draw of its own (the browser's SwiftShader: a thousand small instances cost
    // four times their plain draw). Set before Initialise; the picture is the same.
    void UseFetchedInstances(bool on) { fetchedInstances = on; }
    bool UsesFetchedInstances() const { return fetchedInstances; }
    static constexpr int FETCHED_PER_ROW = 256;  // instances a texture row holds (as the shader reads them)
    static constexpr int FETCHED_TEXELS = 9;     // texels an instance takes
    static constexpr int MAX_COPIES = 1024;      // copies of a mesh one plain draw takes
    Antialiasing GetAntialiasing() const { return antialiasing; }

    int DrawCallCount() const { return drawCalls; }  // in the last Render
    // The model matrices of the last Render's solid mesh instances (a benchmark's floor draws as
    // many plain cubes at the same places).
    void MeshModels(std::vector<glm::mat4>& out) const;

    // Drawn over the scene by RenderToPixels (and so RenderToPng) before the picture is read
    // back: the UI. Render alone leaves it out; a window's loop draws the UI after it.
    using Overlay = std::function<void(int width, int height)>;
    void SetOverlay(Overlay draw) { overlay = std::move(draw); }

private:
    struct Instance {
        glm::mat4 model;
        glm::vec4 colour;
        glm::vec4 extra;   // meshes: x = outline pixels; quads: the atlas rectangle
        glm::mat3 normal;  // the model's inverse transpose, once per instance instead of per vertex
    };
    struct Quad {
        Instance instance;
        float depth;
        int order;    // a sprite's sortingOrder; text, particles and marks 0
        bool shadow;  // instance.extra holds its SpriteAtlas::ShadowShape, not an atlas rectangle
    };
    struct GpuMesh {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };
    struct View {
        glm::mat4 view, projection, cameraBasis;
        glm::vec2 curve;
        float outlineScale;
        float pixelsPerUnitAtUnitDepth;
        glm::vec4 background;
        float width, height;
        // Meshes farther than this from the eye are left out before they cost anything: a
        // preview's small scene far from the board and the board itself never meet.
        glm::vec3 eye;
        float cullDistance;
    };

    bool BuildMeshes();
    void BuildAtlasTexture();
    View MakeView(const Camera& camera, int width, int height) const;
    void Gather(const View& view);
    void GatherMesh(const MeshRenderer& renderer, const View& view);
    // The shape mark of a coloured mesh: a badge facing the camera on a sphere (a head), a
    // decal on the top of anything else (a roof).
    void AddColourMark(const MeshRenderer& renderer, int kind, const glm::mat4& object, const glm::vec4& colour,
                       float shade, const View& view);
    void RenderWorld(const View& view, int width, int height);
    void GatherSprite(const SpriteRenderer& renderer, const View& view);
    void GatherText(const View& view);
    void GatherParticles(const View& view);
    void MarkEdges(const glm::mat4& model, float outline, const View& view);
    void AddQuad(const glm::mat4& model, const glm::vec4& colour, const glm::vec4& rect, const View& view,
                 int order = 0, bool shadow = false);
    void DrawQuads(const View& view, int width, int height);
    void Upload();
    void DrawBatch(const GpuMesh& mesh, std::size_t first, std::size_t count);
    // The fetched path: the batch's mesh as at least count copies (built on first need).
    const GpuMesh& Copies(std::size_t batch, std::size_t count);
    void UploadFetched();
    void DrawOutlines();  // with the lit program in use
    void SetViewUniforms(const ShaderProgram& program, const View& view, int width, int height) const;

    bool initialised = false;
    bool softwareRasteriser = false;
    bool colourMarks = false;
    int drawCalls = 0;
    Overlay overlay;
    ShaderProgram lit, quad, shadow;
    Antialiasing antialiasing = Antialiasing::PostPass;
    AntialiasTarget antialiasTarget;
    std::array<GpuMesh, BATCHES> meshes{};  // kind * DETAILS + detail
    GLuint instanceBuffer = 0;
    std::size_t instanceCapacity = 0;
    bool fetchedInstances = false;
    mutable const ShaderProgram* activeProgram = nullptr;  // the program DrawBatch draws with
    GLuint instanceTexture = 0;
    int instanceTextureRows = 0;
    std::vector<glm::vec4> fetchedTexels;  // the frame's instances as the texture holds them
    std::array<GpuMesh, BATCHES> copies{};
    std::array<int, BATCHES> copyCount{};
    GLuint atlasTexture = 0;
    GlyphAtlas glyphs;
    SpriteAtlas atlas;
    OffscreenTarget offscreen;

    // Where an instance goes in its list's drawing order; sorting these rather than the
    // instances themselves moves a few bytes apiece instead of a hundred and more.
    struct SortKey {
        float first, second;
        std::uint32_t index;
        bool operator<(const SortKey& other) const {
            if (first != other.first) return first < other.first;
            if (second != other.second) return second < other.second;
            return index < other.index;
        }
    };
    // The frame's instances: per mesh the solid ones and the outlined ones, then the quads, each
    // with its drawing order.
    std::array<std::vector<Instance>, BATCHES> solid, outlined;
    std::array<std::vector<SortKey>, BATCHES> solidOrder;
    std::vector<Quad> quads;
    std::vector<SortKey> quadOrder;
    std::vector<Instance> upload;
    std::vector<std::size_t> solidFirst, outlinedFirst;
    std::size_t quadFirst = 0;
    // Objects up to BAND_OBJECT_SIDE long have their edges smoothed, over their box's rectangle on
    // the screen widened by their outline and EDGE_MARGIN_PIXELS. The ground's long boxes are
    // left out.
    static constexpr float BAND_OBJECT_SIDE = 8.0f;
    static constexpr float EDGE_MARGIN_PIXELS = 2.0f;
    glm::vec4 dotRect{0}, questionRect{0};
    std::array<glm::vec4, 7> markRects{};
};

}  // namespace engine::render
