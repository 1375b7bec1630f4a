#pragma once
// The game scene on the shipped content, drawn by the renderer into a hidden window's context
// (SDL_VIDEODRIVER=offscreen needs no display), with helpers to read the picture at a world
// point's projected pixel. The window and the renderer live for the whole test program; each
// world has a runtime of its own.

#include "board/LevelController.h"
#include "core/init/TweenInitModule.h"
#include "engine/Camera.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/platform/SdlGlWindow.h"
#include "engine/render/Renderer3D.h"
#include "engine/render/Screenshot.h"
#include "flow/GameScene.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace curbside::test {

// The seven passenger colours, in the shipped content's order.
struct ColourFamily {
    const char* name;
    glm::vec3 rgb;
};
inline constexpr std::array<ColourFamily, 7> PASSENGER_FAMILIES = {{{"red", {0.941f, 0.204f, 0.165f}},
                                                                    {"yellow", {1.000f, 0.851f, 0.239f}},
                                                                    {"green", {0.239f, 0.667f, 0.227f}},
                                                                    {"teal", {0.039f, 0.459f, 0.439f}},
                                                                    {"blue", {0.141f, 0.255f, 0.753f}},
                                                                    {"purple", {0.290f, 0.122f, 0.549f}},
                                                                    {"pink", {1.000f, 0.588f, 0.824f}}}};

// The family a pixel belongs to: the nearest of the seven once lighting is divided out (each
// channel over the brightest), or -1 for a pale, grey or dark pixel that is none of them.
inline int FamilyOf(glm::vec3 rgb) {
    float top = std::max({rgb.r, rgb.g, rgb.b}), low = std::min({rgb.r, rgb.g, rgb.b});
    if (top < 0.15f || (top - low) / top < 0.35f) return -1;
    int best = -1;
    float bestDistance = 0.12f;  // farther than this from every family is none of them
    for (std::size_t i = 0; i < PASSENGER_FAMILIES.size(); ++i) {
        glm::vec3 f = PASSENGER_FAMILIES[i].rgb;
        glm::vec3 d = rgb / top - f / std::max({f.r, f.g, f.b});
        float distance = glm::dot(d, d);
        if (distance < bestDistance) bestDistance = distance, best = static_cast<int>(i);
    }
    return best;
}

inline int FamilyOf(glm::vec4 colour) {
    return FamilyOf(glm::vec3(colour));
}

class Picture {
public:
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    // x, y from the top-left corner.
    glm::vec3 At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return glm::vec3(-1.0f);
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        return glm::vec3(p[0], p[1], p[2]) / 255.0f;
    }
    // A world point's pixel under the camera (top-left origin).
    static glm::ivec2 Project(const engine::Camera& camera, const glm::vec3& world) {
        glm::vec3 s = camera.WorldToScreenPoint(world);
        return {static_cast<int>(std::floor(s.x)), static_cast<int>(std::floor(camera.pixelHeight() - s.y))};
    }
    // Kept when the test failed, and every time with CURBSIDE_SCREEN_TEST_KEEP=1.
    void KeepIf(bool failed, const std::string& name) const {
        const char* keep = std::getenv("CURBSIDE_SCREEN_TEST_KEEP");
        if (failed || (keep && std::string(keep) == "1")) Keep(name);
    }
    // Written only when a check fails, next to the test program (or into CURBSIDE_SCREEN_TEST_DIR).
    void Keep(const std::string& name) const {
        const char* dir = std::getenv("CURBSIDE_SCREEN_TEST_DIR");
        std::filesystem::path path = std::filesystem::path(dir ? dir : ".") / (name + ".png");
        std::string error;
        if (engine::render::Screenshot::WritePng(path, width, height, rgba, error))
            std::cerr << "the picture is at " << std::filesystem::absolute(path) << "\n";
        else
            std::cerr << "the picture could not be kept: " << error << "\n";
    }
};

class GlContext {
public:
    static GlContext& Get() {
        static GlContext context;
        return context;
    }
    bool Ready() const { return ready; }
    const std::string& Error() const { return error; }
    engine::render::Renderer3D& Renderer() { return renderer; }
    void MakeCurrent() const { window.MakeCurrent(); }

private:
    GlContext() {
        // No display is needed: the offscreen driver unless the caller chose another.
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::platform::SdlGlWindow::Options options;
        options.hidden = true;
        options.vsync = false;
        ready = window.Open(options, error) && renderer.Initialise(error);
    }
    engine::platform::SdlGlWindow window;
    engine::render::Renderer3D renderer;
    bool ready = false;
    std::string error;
};

class RenderWorld {
public:
    static constexpr int WIDTH = 540, HEIGHT = 960;
    static constexpr double FRAME = 1.0 / 60.0;

    RenderWorld() {
        engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
        std::string pattern = (std::filesystem::temp_directory_path() / "curbside-render-XXXXXX").string();
        if (::mkdtemp(pattern.data())) root = pattern;
        runtime = std::make_unique<engine::Runtime>();
        engine::ContentFolder::Set(CURBSIDE_TEST_CONTENT_DIR);
        engine::DataFolder::Set(root);
        engine::Screen::SetSize(WIDTH, HEIGHT);
    }
    ~RenderWorld() {
        runtime.reset();
        std::error_code ec;
        if (!root.empty()) std::filesystem::remove_all(root, ec);
    }

    // The shipped level at that index, or a play-test level given as its text.
    bool Launch(int levelIndex, bool dockOnly = false, const std::string& levelText = "") {
        engine::GameObject* services = engine::GameObject::Create("Initialiser");
        engine::DontDestroyOnLoad(services);
        TweenInitModule::Load().CreateComponent(services);
        GameSceneOptions options;
        options.startLevelIndex = levelIndex;
        options.dockOnly = dockOnly;
        if (!levelText.empty()) {
            options.levelFile = root / "play-test.json";
            std::ofstream(options.levelFile) << levelText;
        }
        std::string error;
        if (!BuildGameScene(options, error)) {
            ADD_FAILURE() << error;
            return false;
        }
        Step(2);
        return LevelController::IsStageLoaded() && engine::Camera::main();
    }

    void Step(int frames) { runtime->StepFrames(frames, FRAME); }
    bool StepUntil(const std::function<bool()>& predicate, int maxFrames) {
        return runtime->StepUntil(predicate, maxFrames, FRAME);
    }

    // The main camera's picture with the UI over it, at the given size.
    static Picture Render(int width = WIDTH, int height = HEIGHT) {
        Picture picture;
        picture.width = width;
        picture.height = height;
        GlContext& gl = GlContext::Get();
        gl.MakeCurrent();  // a test may have used a context of its own
        EXPECT_TRUE(gl.Renderer().RenderToPixels(*engine::Camera::main(), width, height, picture.rgba));
        return picture;
    }

    static void Tap(const glm::vec3& world) {
        glm::vec3 s = engine::Camera::main()->WorldToScreenPoint(world);
        engine::Input::QueueTap({s.x, s.y});
    }

private:
    std::filesystem::path root;
    std::unique_ptr<engine::Runtime> runtime;
};

}  // namespace curbside::test
