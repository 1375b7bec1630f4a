#pragma once
// The UI drawn over the world in the screen tests: one UI renderer for the test program, put in
// as the shared renderer's overlay by a fixture's SetUp and taken out again by its TearDown.

#include "RenderWorld.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/UiRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace curbside::test {

class UiOverlay {
public:
    // Made on first use, after the shared context, so gone before it.
    static engine::render::UiRenderer& Renderer() {
        static engine::render::UiRenderer ui;
        return ui;
    }
    // A fatal failure when there is no GL context or the UI renderer cannot start.
    static void Install() {
        GlContext& gl = GlContext::Get();
        ASSERT_TRUE(gl.Ready()) << gl.Error();
        gl.MakeCurrent();
        std::string error;
        ASSERT_TRUE(Renderer().Initialise(error)) << error;
        gl.Renderer().SetOverlay([&gl](int w, int h) { Renderer().Render(w, h, &gl.Renderer()); });
    }
    static void Remove() { GlContext::Get().Renderer().SetOverlay(nullptr); }

    // The frame as the window draws it (RenderFrame: no world under a UI that covers the
    // screen), read back; RenderWorld::Render draws the world and then the UI, always.
    static Picture Frame(int width = RenderWorld::WIDTH, int height = RenderWorld::HEIGHT) {
        Picture picture;
        picture.width = width;
        picture.height = height;
        GlContext& gl = GlContext::Get();
        gl.MakeCurrent();
        engine::render::OffscreenTarget target;
        EXPECT_TRUE(target.Bind(width, height));
        Renderer().RenderFrame(gl.Renderer(), engine::Camera::main(), width, height);
        engine::render::OffscreenTarget::ReadPixels(width, height, picture.rgba);
        engine::render::OffscreenTarget::Unbind();
        return picture;
    }
    // Pixels whose colour channels differ by more than a rounding step; -1 for pictures of
    // different sizes.
    static int Differing(const Picture& a, const Picture& b) {
        if (a.rgba.size() != b.rgba.size()) return -1;
        int differing = 0;
        for (std::size_t i = 0; i + 3 < a.rgba.size(); i += 4)
            for (std::size_t c = 0; c < 3; ++c)
                if (std::abs(a.rgba[i + c] - b.rgba[i + c]) > 1) {
                    ++differing;
                    break;
                }
        return differing;
    }
};

}  // namespace curbside::test
