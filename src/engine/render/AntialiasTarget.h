#pragma once
// Smooth edges for the world's picture, in one of two ways:
// - Multisample: the world is drawn into a multisampled framebuffer of this class's own, then
//   resolved by a blit into the framebuffer that was bound (a window's back buffer, a
//   screenshot's target, a UI render texture);
// - PostPass: the world is drawn straight into the bound framebuffer; then the rows that hold
//   edges are copied into a texture and drawn back, over the tiles the caller marked as holding
//   edges (MarkArea) and nowhere else, through a short
//   edge-blending pass (a cut-down fast approximate anti-aliasing: the four neighbours' luminance
//   finds an edge and how much of the pixel it covers, and the pixel is blended toward the far
//   side by as much). No search along the edge: a software rasteriser pays for every read on
//   every pixel, and five unfiltered reads keep the pass near the cost of a plain copy. The
//   pass costs what it fills, so it skips the tiles no edge was marked in: on a busy board the
//   flat floor between the passengers is a good part of the picture.
// Off draws straight into the bound framebuffer and does nothing else.
//
// bench/render measures each mode side by side; see Renderer3D for the one chosen.

#include "engine/render/GlApi.h"
#include "engine/render/ShaderProgram.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine::render {

enum class Antialiasing { Off, Multisample, PostPass };

class AntialiasTarget {
public:
    static constexpr int WANTED_SAMPLES = 4;
    static constexpr int TILE = 16;  // pixels on a side of the post pass's squares

    AntialiasTarget() = default;
    AntialiasTarget(const AntialiasTarget&) = delete;
    AntialiasTarget& operator=(const AntialiasTarget&) = delete;
    ~AntialiasTarget() { Destroy(); }

    // Builds the post pass's program; false (with the reason) when it cannot be built, and the
    // post pass then falls back to multisampling.
    bool Initialise(std::string& error);
    // Gets ready to draw a picture of that size: remembers the bound framebuffer and, for
    // multisampling, binds this target's own (made or remade at that size). False when the mode
    // is Off or what it needs cannot be made: the world is then drawn as it is.
    bool Begin(Antialiasing mode, int width, int height);
    // Forgets the marked areas; the next picture is width x height.
    void ClearAreas(int width, int height);
    // Has the post pass smooth the tiles that rectangle of pixels (GL's, from the bottom left)
    // touches.
    void MarkArea(float left, float bottom, float right, float top);
    // Puts the smoothed picture into the framebuffer Begin found bound, and binds that one again.
    // The post pass works on the marked tiles only.
    void End();
    void Destroy();
    Antialiasing Active() const { return active; }

private:
    bool MakeMultisample(int width, int height);
    bool MakeCopyTexture(int width, int height);
    void Release();

    ShaderProgram post;
    GLuint spanVao = 0, spanBuffer = 0;
    // One flag per tile, rows from the bottom; and the marked runs of each row as triangles.
    std::vector<std::uint8_t> tiles;
    int tileColumns = 0, tileRows = 0, areaWidth = 0, areaHeight = 0;
    std::vector<float> spanVertices;
    GLuint framebuffer = 0, colour = 0, depth = 0, texture = 0;
    Antialiasing madeFor = Antialiasing::Off, active = Antialiasing::Off;
    int width = 0, height = 0;
    GLint previous = 0;
    bool failed = false;  // what this size and mode need could not be made: not tried again
};

}  // namespace engine::render
