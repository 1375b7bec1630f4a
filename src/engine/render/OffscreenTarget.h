#pragma once
// A framebuffer of its own (RGBA8 colour, depth and stencil renderbuffers) for pictures made
// without a window's back buffer: screenshots and screen tests.

#include "engine/render/GlApi.h"

#include <cstdint>
#include <vector>

namespace engine::render {

class OffscreenTarget {
public:
    OffscreenTarget() = default;
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;
    ~OffscreenTarget() { Destroy(); }

    // Makes (or remakes at a new size) the framebuffer and binds it; false when incomplete.
    bool Bind(int width, int height);
    static void Unbind() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }
    // The bound framebuffer's pixels, RGBA8, top row first.
    static void ReadPixels(int width, int height, std::vector<std::uint8_t>& rgba);
    void Destroy();

private:
    GLuint framebuffer = 0, colour = 0, depth = 0;
    int width = 0, height = 0;
};

}  // namespace engine::render
