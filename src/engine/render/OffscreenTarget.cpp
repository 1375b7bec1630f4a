/*
 * Keeps a framebuffer with its renderbuffers and rebuilds them when the requested size changes. A
 * picture is made by Bind, drawing, ReadPixels and then Unbind: ReadPixels is static and reads
 * whichever framebuffer is bound at that moment. All of it needs a current GL context.
 */
#include "engine/render/OffscreenTarget.h"

#include "engine/Log.h"

#include <algorithm>
#include <cstring>

namespace engine::render {

bool OffscreenTarget::Bind(int w, int h) {
    if (w <= 0 || h <= 0) return false;
    // Storage is fixed at one size, so a new size starts from nothing; the same size reuses the
    // objects with their old contents.
    if (framebuffer && (w != width || h != height)) Destroy();
    if (!framebuffer) {
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(1, &colour);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
        width = w;
        height = h;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("[Renderer]: The offscreen framebuffer of {0} x {1} is incomplete.", w, h);
        // Unbound before deletion, so that later drawing goes to the window's framebuffer.
        Unbind();
        Destroy();
        return false;
    }
    return true;
}

void OffscreenTarget::ReadPixels(int width, int height, std::vector<std::uint8_t>& rgba) {
    // Negative sides count as zero, which leaves the vector empty and skips the GL calls.
    const std::size_t row = static_cast<std::size_t>(std::max(width, 0)) * 4;
    rgba.resize(row * static_cast<std::size_t>(std::max(height, 0)));
    if (rgba.empty()) return;
    // Rows must be packed without padding to match the vector: under an alignment of 8, a row of 3
    // pixels would take 16 bytes instead of 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL's rows start at the bottom; pictures start at the top.
    std::vector<std::uint8_t> swap(row);
    // Rows are exchanged in pairs from the outside in. With a height of 5, rows 0 and 4 then 1 and
    // 3 change places, and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* a = rgba.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* b = rgba.data() + static_cast<std::size_t>(height - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
}

void OffscreenTarget::Destroy() {
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (colour) glDeleteRenderbuffers(1, &colour);
    if (depth) glDeleteRenderbuffers(1, &depth);
    // Zero marks the objects as absent, so Destroy can be repeated and the next Bind builds anew.
    framebuffer = colour = depth = 0;
    width = height = 0;
}

}  // namespace engine::render
