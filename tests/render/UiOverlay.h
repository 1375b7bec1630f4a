#pragma once
// The UI drawn over the world in the screen tests: one UI renderer for the test program, put in
// as the shared renderer's overlay by a fixture's SetUp and taken out again by its TearDown.

#include "RenderWorld.h"
#include "engine/render/UiRenderer.h"

#include <gtest/gtest.h>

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
};

}  // namespace curbside::test
