/*
 * Smooths the edges of a rendered picture, either by multisampling or by a shader pass over marked
 * tiles. Begin notes the bound framebuffer and prepares the objects for the mode and size, the
 * caller draws, and End resolves or filters the result into that framebuffer. The filter also
 * needs ClearAreas with the same size as Begin, then MarkArea for each region with edges, before
 * End. GL objects are kept between pictures and remade when the mode or size changes.
 */
#include "engine/render/AntialiasTarget.h"

#include "engine/Log.h"

#include <algorithm>
#include <string_view>

namespace engine::render {

namespace {
// The marked tiles' runs, in pixels.
constexpr std::string_view POST_VERTEX = R"(
layout(location = 0) in vec2 aPixel;
uniform vec2 uSize;
void main() {
    gl_Position = vec4(aPixel / uSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr std::string_view POST_FRAGMENT = R"(
uniform sampler2D uScene;
uniform ivec2 uLast;
layout(location = 0) out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    vec3 m = texelFetch(uScene, p, 0).rgb;
    vec3 n = texelFetch(uScene, ivec2(p.x, min(p.y + 1, uLast.y)), 0).rgb;
    vec3 s = texelFetch(uScene, ivec2(p.x, max(p.y - 1, 0)), 0).rgb;
    vec3 e = texelFetch(uScene, ivec2(min(p.x + 1, uLast.x), p.y), 0).rgb;
    vec3 w = texelFetch(uScene, ivec2(max(p.x - 1, 0), p.y), 0).rgb;
    float lm = Luma(m), ln = Luma(n), ls = Luma(s), le = Luma(e), lw = Luma(w);
    float highest = max(lm, max(max(ln, ls), max(le, lw)));
    float lowest = min(lm, min(min(ln, ls), min(le, lw)));
    float range = highest - lowest;
    // How much of the pixel the edge covers, from how far it sits from its neighbours' mean.
    float cover = clamp(abs(0.25 * (ln + ls + le + lw) - lm) / max(range, 1e-4), 0.0, 1.0);
    cover = cover * cover * (3.0 - 2.0 * cover);
    float amount = range < max(0.05, highest * 0.125) ? 0.0 : 0.6 * cover * cover;
    // Across a horizontal edge toward the row above or below; across a vertical one sideways,
    // toward the side that differs more.
    bool horizontal = abs(ln + ls - 2.0 * lm) >= abs(le + lw - 2.0 * lm);
    vec3 across = horizontal ? (abs(ln - lm) >= abs(ls - lm) ? n : s) : (abs(le - lm) >= abs(lw - lm) ? e : w);
    fragColor = vec4(mix(m, across, amount), 1.0);
}
)";
}  // namespace

// Needs a current GL context. The early return keeps a repeated call from making a second vertex
// array and buffer.
bool AntialiasTarget::Initialise(std::string& error) {
    if (post.IsBuilt()) return true;
    if (!post.Build(POST_VERTEX, POST_FRAGMENT, error)) return false;
    glGenVertexArrays(1, &spanVao);
    glBindVertexArray(spanVao);
    glGenBuffers(1, &spanBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, spanBuffer);
    glEnableVertexAttribArray(0);
    // The vertex array records this buffer and its layout of two floats per vertex, so End only
    // has to refill the buffer.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
    return true;
}

bool AntialiasTarget::MakeMultisample(int w, int h) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    const int samples = std::min(WANTED_SAMPLES, static_cast<int>(most));
    // One sample smooths nothing, so this gives up before any object is created.
    if (samples < 2) return false;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Binding the new framebuffer was only needed to attach and check it; the caller's is put back
    // here, and Begin binds the new one when it is to be drawn into.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return complete;
}

bool AntialiasTarget::MakeCopyTexture(int w, int h) {
    if (!post.IsBuilt()) return false;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // RGB: a copy may come from a buffer without alpha (a browser canvas), and the pass writes
    // opaque colour anyway.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, w, h, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete and could not be read properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

bool AntialiasTarget::Begin(Antialiasing mode, int w, int h) {
    // Cleared first, so that after an early return End has nothing to do.
    active = Antialiasing::Off;
    // Decided before the size comparison, so the fallback is remembered as Multisample and its
    // buffers are not remade for each picture.
    if (mode == Antialiasing::PostPass && !post.IsBuilt()) mode = Antialiasing::Multisample;
    if (mode == Antialiasing::Off || w <= 0 || h <= 0) return false;
    // Read before anything here binds another framebuffer: both the Make functions and End go back
    // to this one.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    if (madeFor != mode || width != w || height != h) {
        Release();
        madeFor = mode;
        width = w;
        height = h;
        failed = !(mode == Antialiasing::Multisample ? MakeMultisample(w, h) : MakeCopyTexture(w, h));
        if (failed) {
            Log::Warning("[Renderer]: No anti-aliasing target of {0} x {1} can be made; edges stay hard.", w, h);
            const Antialiasing keep = madeFor;
            Release();
            madeFor = keep;
            width = w;
            height = h;
        }
    }
    if (failed) return false;
    if (mode == Antialiasing::Multisample) glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    active = mode;
    return true;
}

// Sizes round up so that a partial tile at the right or top still has a flag: 100 x 50 pixels give
// 7 columns and 4 rows. Negative sizes count as zero and leave an empty grid.
void AntialiasTarget::ClearAreas(int w, int h) {
    areaWidth = std::max(w, 0);
    areaHeight = std::max(h, 0);
    tileColumns = (areaWidth + TILE - 1) / TILE;
    tileRows = (areaHeight + TILE - 1) / TILE;
    tiles.assign(static_cast<std::size_t>(tileColumns) * static_cast<std::size_t>(tileRows), 0);
}

void AntialiasTarget::MarkArea(float left, float bottom, float right, float top) {
    // Written as a negated conjunction so that a NaN edge, which fails its comparison, is turned
    // away before the casts to int.
    if (!(right >= 0.0f && top >= 0.0f && left < static_cast<float>(areaWidth) &&
          bottom < static_cast<float>(areaHeight)))
        return;
    // Both end tiles are included: left 10 and right 40 mark columns 0 to 2. An edge beyond the
    // picture is held to the first or last column.
    const int c0 = std::max(static_cast<int>(left) / TILE, 0),
              c1 = std::min(static_cast<int>(right) / TILE, tileColumns - 1);
    const int r0 = std::max(static_cast<int>(bottom) / TILE, 0),
              r1 = std::min(static_cast<int>(top) / TILE, tileRows - 1);
    // A rectangle with its sides reversed gives an empty row loop or a count of zero, and marks
    // nothing.
    for (int r = r0; r <= r1; ++r)
        std::fill_n(tiles.begin() + r * tileColumns + c0, std::max(c1 - c0 + 1, 0), std::uint8_t{1});
}

void AntialiasTarget::End() {
    // Taken and cleared at once, so a second End without a new Begin does nothing.
    const Antialiasing was = active;
    active = Antialiasing::Off;
    if (was == Antialiasing::Multisample) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previous));
        // Source and destination rectangles are the same size, as resolving a multisampled
        // framebuffer requires. Only colour is carried over; the depth stays behind.
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        return;
    }
    // Marks made for another picture size would land on the wrong pixels, so the pass is skipped
    // and the picture stays as drawn.
    if (was != Antialiasing::PostPass || areaWidth != width || areaHeight != height) return;
    // Each row's runs of marked tiles, as two triangles apiece.
    spanVertices.clear();
    int lowRow = tileRows, highRow = -1;
    for (int r = 0; r < tileRows; ++r) {
        const std::uint8_t* row = tiles.data() + r * tileColumns;
        for (int c = 0; c < tileColumns;) {
            if (!row[c]) {
                ++c;
                continue;
            }
            // Neighbouring marked tiles merge into one rectangle, cut at the picture's edge: in a
            // picture 70 wide, tiles 2 to 4 give x from 32 to 70, not 80.
            const int from = c;
            while (c < tileColumns && row[c]) ++c;
            const auto x0 = static_cast<float>(from * TILE), x1 = static_cast<float>(std::min(c * TILE, width));
            const auto y0 = static_cast<float>(r * TILE), y1 = static_cast<float>(std::min((r + 1) * TILE, height));
            spanVertices.insert(spanVertices.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
            lowRow = std::min(lowRow, r);
            highRow = r;
        }
    }
    if (spanVertices.empty()) return;
    // A row more on each side than is drawn, for the neighbours the pass reads.
    const int copyFrom = std::max(lowRow * TILE - 1, 0), copyTo = std::min((highRow + 1) * TILE, height - 1);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The pass cannot read the framebuffer it is writing to, hence the copy. Rows keep their own
    // height in the texture, so the shader can fetch by gl_FragCoord. With tile rows 1 and 2
    // marked in a tall enough picture, pixel rows 15 to 48 are copied.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, copyFrom, 0, copyFrom, width, copyTo - copyFrom + 1);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    // The shader has already mixed the final colour, so it must replace the pixel and not be
    // blended with it.
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    post.Use();
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(post.Uniform("uScene"), 0);
    glUniform2i(post.Uniform("uLast"), width - 1, height - 1);
    glUniform2f(post.Uniform("uSize"), static_cast<float>(width), static_cast<float>(height));
    glBindVertexArray(spanVao);
    glBindBuffer(GL_ARRAY_BUFFER, spanBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(spanVertices.size() * sizeof(float)), spanVertices.data(),
                 GL_STREAM_DRAW);
    // Two floats make a vertex, so each run's 12 floats draw 6 vertices.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(spanVertices.size() / 2));
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Depth writing and testing come back on for whatever is drawn next; blending and culling stay
    // off, and the viewport stays at the full picture.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

// Drops what depends on the size and mode, but keeps the shader and the span buffer. Madefor
// becomes Off, which Begin never compares against, so the next picture makes its objects anew.
void AntialiasTarget::Release() {
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (colour) glDeleteRenderbuffers(1, &colour);
    if (depth) glDeleteRenderbuffers(1, &depth);
    if (texture) glDeleteTextures(1, &texture);
    framebuffer = colour = depth = texture = 0;
    width = height = 0;
    madeFor = Antialiasing::Off;
    failed = false;
}

// Also run by the destructor, so the GL context must still be current when the object dies. Zeroed
// names keep a second call from deleting twice.
void AntialiasTarget::Destroy() {
    Release();
    if (spanVao) glDeleteVertexArrays(1, &spanVao);
    if (spanBuffer) glDeleteBuffers(1, &spanBuffer);
    spanVao = spanBuffer = 0;
    post.Destroy();
}

}  // namespace engine::render
