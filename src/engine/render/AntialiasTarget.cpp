#include "engine/render/AntialiasTarget.h"

#include "engine/Log.h"

#include <algorithm>
#include <string_view>

namespace engine::render {

namespace {
// One triangle over the whole viewport, from the vertex index alone.
constexpr std::string_view POST_VERTEX = R"(
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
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

bool AntialiasTarget::Initialise(std::string& error) {
    if (post.IsBuilt()) return true;
    if (!post.Build(POST_VERTEX, POST_FRAGMENT, error)) return false;
    glGenVertexArrays(1, &emptyVao);
    return true;
}

bool AntialiasTarget::MakeMultisample(int w, int h) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    const int samples = std::min(WANTED_SAMPLES, static_cast<int>(most));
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
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return complete;
}

bool AntialiasTarget::MakeCopyTexture(int w, int h) {
    if (!post.IsBuilt()) return false;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

bool AntialiasTarget::Begin(Antialiasing mode, int w, int h) {
    active = Antialiasing::Off;
    if (mode == Antialiasing::PostPass && !post.IsBuilt()) mode = Antialiasing::Multisample;
    if (mode == Antialiasing::Off || w <= 0 || h <= 0) return false;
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

void AntialiasTarget::End(int firstRow, int lastRow) {
    const Antialiasing was = active;
    active = Antialiasing::Off;
    if (was == Antialiasing::Multisample) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(previous));
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        return;
    }
    if (was != Antialiasing::PostPass) return;
    firstRow = std::clamp(firstRow, 0, height - 1);
    lastRow = std::clamp(lastRow, firstRow, height - 1);
    // A row more on each side than is drawn, for the neighbours the pass reads.
    const int copyFrom = std::max(firstRow - 1, 0), copyTo = std::min(lastRow + 1, height - 1);
    glBindTexture(GL_TEXTURE_2D, texture);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, copyFrom, 0, copyFrom, width, copyTo - copyFrom + 1);
    glViewport(0, 0, width, height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, firstRow, width, lastRow - firstRow + 1);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    post.Use();
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(post.Uniform("uScene"), 0);
    glUniform2i(post.Uniform("uLast"), width - 1, height - 1);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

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

void AntialiasTarget::Destroy() {
    Release();
    if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
    emptyVao = 0;
    post.Destroy();
}

}  // namespace engine::render
